/*
 * Converts between text and numbers for the message decoding: one hex digit to 0..15, a value to
 * four bit characters, bit texts to integers and to their complements, and a log line's type field
 * to an integer. rtl::Copy and rtl::CopyFrom are used with 1-based positions.
 */
#include "udre/brennholm_functions.h"

#include "rtl/conversions.h"
#include "rtl/text_cut.h"

namespace udre {

std::int32_t HexDigitToInt(std::string_view text) {
  if (text.size() != 1) return BadHexDigit;
  const char c = text[0];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return BadHexDigit;
}

std::string IntToBin4(std::int32_t value) {
  std::string result = "0000";
  std::int64_t k = 4;
  // Fills the bits from the right. For value 6: 6 is even, so bit 4 stays 0; 3 is odd and sets bit
  // 3; 1 sets bit 2, which gives "0110".
  while (value != 0) {
    if (value % 2 == 1) {
      std::string next(rtl::Copy(result, 1, k - 1));
      next += '1';
      next += rtl::Copy(result, k + 1, 4 - k);
      result = std::move(next);
      value -= 1;
    }
    value /= 2;
    k -= 1;
  }
  return result;
}

std::int32_t IntPow(std::int32_t base, std::int32_t exponent) {
  std::uint32_t result = 1;
  for (std::int32_t i = 0; i < exponent; ++i) result *= static_cast<std::uint32_t>(base);
  return static_cast<std::int32_t>(result);
}

std::int32_t BinToInt(std::string_view bits) {
  const auto length = static_cast<std::int64_t>(bits.size());
  std::uint32_t sum = 0;
  // Walks from the last character, which has weight 2^0, so "101" sums 1 + 0 + 4 = 5.
  for (std::int64_t i = length; i >= 1; --i) {
    const std::int32_t digit = rtl::StrToInt(rtl::Copy(bits, i, 1));
    const auto weight = static_cast<std::uint32_t>(IntPow(2, static_cast<std::int32_t>(length - i)));
    sum += static_cast<std::uint32_t>(digit) * weight;
  }
  return static_cast<std::int32_t>(sum);
}

std::string ComplementBits(std::string_view bits) {
  std::string result;
  result.reserve(bits.size());
  for (const char c : bits) result += c == '0' ? '1' : '0';
  return result;
}

std::int32_t GetMessageType(std::string_view line) {
  // Drops the first 22 characters, so the type runs from character 23 up to the next blank.
  const std::string_view rest = rtl::CopyFrom(line, 23);
  const std::int64_t blank = rtl::Pos(' ', rest);
  return rtl::StrToInt(rtl::Copy(rest, 1, blank - 1));
}

}  // namespace udre
