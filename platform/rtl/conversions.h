// Text-to-number and number-to-text conversions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

// The whole text must be one decimal integer in the signed 32-bit range:
// leading blanks, then at most one '+' or '-', then digits. Anything else
// (empty text, blanks only, a trailing blank, any other character) raises
// EConvertError.
std::int32_t StrToInt(std::string_view text);

// Decimal text without leading zeros.
std::string IntToStr(std::int64_t value);

// At least `min_digits` digits, zero-padded on the left, like "%.3d" for 3.
std::string FormatMinDigits(std::int32_t value, int min_digits);

}  // namespace rtl
