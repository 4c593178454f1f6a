// Field reads of the correction messages, done on machine words.
//
// They give exactly what joining IntToBin4(HexDigitToInt(digit)) texts and
// cutting them would give, malformed digits included: an upper-case
// hexadecimal digit adds its four bits to the joined bits, any other
// character, and a digit position past the end of the payload, adds eight
// 1-bits (the bit text of BadHexDigit). Decoding runs once per log line, so
// it must not build a text per digit.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace udre {

namespace detail {

// Value of each character as an upper-case hexadecimal digit, -1 otherwise.
inline constexpr std::array<std::int8_t, 256> kHexDigitValue = [] {
  std::array<std::int8_t, 256> table{};
  table.fill(-1);
  for (int c = '0'; c <= '9'; ++c) table[c] = static_cast<std::int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) table[c] = static_cast<std::int8_t>(c - 'A' + 10);
  return table;
}();

struct JoinedBits {
  std::uint64_t bits = 0;  // the last `length` bits, character 1 the most significant
  int length = 0;
};

// Joins the bits of `count` (at most 8) payload digits from 1-based position `first`.
inline JoinedBits JoinDigits(std::string_view payload, std::size_t first, int count) {
  JoinedBits joined;
  for (int k = 0; k < count; ++k) {
    const std::size_t at = first + static_cast<std::size_t>(k);
    const int value = at <= payload.size() ? kHexDigitValue[static_cast<unsigned char>(payload[at - 1])] : -1;
    if (value >= 0) {
      joined.bits = joined.bits << 4 | static_cast<std::uint64_t>(value);
      joined.length += 4;
    } else {
      joined.bits = joined.bits << 8 | 0xFF;
      joined.length += 8;
    }
  }
  return joined;
}

// Characters `from` to `to` (1-based, inclusive) of the joined bit text.
inline std::uint32_t TakeBits(JoinedBits joined, int from, int to) {
  const int width = to - from + 1;
  return static_cast<std::uint32_t>(joined.bits >> (joined.length - to)) & ((1u << width) - 1u);
}

}  // namespace detail

// Metres per unit of a fast correction.
inline constexpr double FastCorrectionScale = 0.125;

// The 12-bit two's-complement fast correction in characters 3 to 14 of the
// joined bits of payload digits q..q+3, in metres (-256.0 .. +255.875).
inline double ReadFastCorrection(std::string_view payload, std::size_t q) {
  const std::uint32_t field = detail::TakeBits(detail::JoinDigits(payload, q, 4), 3, 14);
  const std::int32_t value =
      (field & 0x800u) ? static_cast<std::int32_t>(field) - 4096 : static_cast<std::int32_t>(field);
  return value * FastCorrectionScale;
}

// The 4-bit UDREI in characters 3 to 6 of the joined bits of payload digits q, q+1.
inline std::int32_t ReadUdrei(std::string_view payload, std::size_t q) {
  return static_cast<std::int32_t>(detail::TakeBits(detail::JoinDigits(payload, q, 2), 3, 6));
}

}  // namespace udre
