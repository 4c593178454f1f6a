// One SBAS message as 256 bits: the 250 broadcast bits, bit 0 first, and six pad bits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace loggen {

inline constexpr int kMessageBitCount = 250;
inline constexpr int kCrcFirstBit = 226;  // bits 0-225 are covered by the CRC
inline constexpr int kCrcBitCount = 24;
inline constexpr int kHexDigitCount = 64;  // 256 bits written as upper-case hex

class MessageBits {
 public:
  // Writes the low `width` bits of `value` (1..32) to bits first .. first + width - 1,
  // most significant bit first.
  void Set(int first, int width, uint32_t value);
  // Reads `width` bits (1..32) from `first`, most significant bit first.
  uint32_t Get(int first, int width) const;
  // Two's-complement field of `width` bits.
  void SetSigned(int first, int width, int32_t value);

  std::string ToHex() const;  // 64 upper-case hex digits
  // Parses exactly 64 hex digits (either case); nothing on any other text.
  static std::optional<MessageBits> FromHex(std::string_view hex);

  const std::array<uint8_t, 32>& Bytes() const { return bytes_; }

  friend bool operator==(const MessageBits&, const MessageBits&) = default;

 private:
  std::array<uint8_t, 32> bytes_{};
};

}  // namespace loggen
