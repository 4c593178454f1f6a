#include "rtl/diagnostic_text.h"

namespace rtl {

namespace {

bool IsPrintable(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

// Appends the bytes of text as they are shown, as long as out stays within
// limit; returns how many bytes were taken.
std::size_t AppendShown(std::string& out, std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::size_t taken = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (out.size() + (IsPrintable(byte) ? 1 : 4) > limit) break;
    if (IsPrintable(byte)) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
    ++taken;
  }
  return taken;
}

}  // namespace

std::string DiagnosticExcerpt(std::string_view text) {
  std::string out;
  if (AppendShown(out, text, kDiagnosticExcerptLength) == text.size()) return out;
  const std::string ending = "... (" + std::to_string(text.size()) + " bytes)";
  out.clear();
  AppendShown(out, text, kDiagnosticExcerptLength - ending.size());
  return out + ending;
}

}  // namespace rtl
