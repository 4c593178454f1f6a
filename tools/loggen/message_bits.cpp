#include "loggen/message_bits.h"

#include <cassert>

namespace loggen {

void MessageBits::Set(int first, int width, uint32_t value) {
  assert(width >= 1 && width <= 32 && first >= 0 && first + width <= 256);
  for (int i = 0; i < width; ++i) {
    const int bit = first + i;
    const uint8_t mask = static_cast<uint8_t>(0x80u >> (bit % 8));
    if ((value >> (width - 1 - i)) & 1u)
      bytes_[bit / 8] |= mask;
    else
      bytes_[bit / 8] &= static_cast<uint8_t>(~mask);
  }
}

uint32_t MessageBits::Get(int first, int width) const {
  assert(width >= 1 && width <= 32 && first >= 0 && first + width <= 256);
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) {
    const int bit = first + i;
    value = (value << 1) | ((bytes_[bit / 8] >> (7 - bit % 8)) & 1u);
  }
  return value;
}

void MessageBits::SetSigned(int first, int width, int32_t value) {
  Set(first, width, static_cast<uint32_t>(value));  // low bits are the two's complement
}

std::string MessageBits::ToHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex(kHexDigitCount, '0');
  for (int i = 0; i < 32; ++i) {
    hex[2 * i] = kDigits[bytes_[i] >> 4];
    hex[2 * i + 1] = kDigits[bytes_[i] & 0x0F];
  }
  return hex;
}

std::optional<MessageBits> MessageBits::FromHex(std::string_view hex) {
  if (hex.size() != kHexDigitCount) return std::nullopt;
  MessageBits bits;
  for (int i = 0; i < kHexDigitCount; ++i) {
    const char c = hex[i];
    int v;
    if (c >= '0' && c <= '9')
      v = c - '0';
    else if (c >= 'A' && c <= 'F')
      v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      v = c - 'a' + 10;
    else
      return std::nullopt;
    bits.bytes_[i / 2] |= static_cast<uint8_t>(i % 2 == 0 ? v << 4 : v);
  }
  return bits;
}

}  // namespace loggen
