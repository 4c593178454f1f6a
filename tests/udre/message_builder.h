// Builds message-log lines from field values, so tests state which bits
// they set instead of carrying opaque hex.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace udre_test {

// A 256-bit message (250 bits and 6 pad bits), bit 0 the first preamble bit.
class MessageBits {
 public:
  MessageBits() : bits_(256, false) {}

  // Writes `value` into `width` bits from message bit `first`, most significant first.
  MessageBits& Set(int first, int width, std::uint32_t value) {
    for (int i = 0; i < width; ++i) bits_[first + i] = (value >> (width - 1 - i)) & 1u;
    return *this;
  }
  // Fast correction in metres (a multiple of 0.125) as 12-bit two's complement.
  MessageBits& SetPrc(int first, double metres) {
    const auto units = static_cast<std::int32_t>(metres * 8);
    return Set(first, 12, static_cast<std::uint32_t>(units) & 0xFFFu);
  }
  // The 64 upper-case hexadecimal digits.
  std::string Hex() const {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (int d = 0; d < 64; ++d) {
      int v = 0;
      for (int i = 0; i < 4; ++i) v = v * 2 + (bits_[4 * d + i] ? 1 : 0);
      hex += kDigits[v];
    }
    return hex;
  }

 private:
  std::vector<bool> bits_;
};

// Mask message with the given PRNs (PRN p is message bit 13 + p).
inline MessageBits MaskMessage(const std::vector<int>& prns) {
  MessageBits m;
  for (const int prn : prns) m.Set(13 + prn, 1, 1);
  return m;
}

inline std::vector<int> PrnRange(int first, int last) {
  std::vector<int> prns;
  for (int p = first; p <= last; ++p) prns.push_back(p);
  return prns;
}

// "130 yy mm dd hh mm ss type payload"; the time fields are two digits each.
inline std::string LogLine(int type, const std::string& payload, int second = 0, int minute = 0, int hour = 2,
                           int day = 4, int month = 11, int yy = 23) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "130 %02d %02d %02d %02d %02d %02d ", yy, month, day, hour, minute,
                second);
  return stamp + std::to_string(type) + " " + payload;
}

}  // namespace udre_test
