/*
 * Converts between decimal text and integers. StrToInt scans blanks, one sign and digits by hand,
 * adds them up in 64 bits and raises EConvertError quoting an excerpt of the input at the first
 * fault. The formatting functions wrap std::to_string and snprintf.
 */
#include "rtl/conversions.h"

#include <cstdio>

#include "rtl/diagnostic_text.h"
#include "rtl/exceptions.h"

namespace rtl {

namespace {

[[noreturn]] void RaiseNotAnInteger(std::string_view text) {
  throw EConvertError("'" + DiagnosticExcerpt(text) + "' is not a valid integer value");
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == n) RaiseNotAnInteger(text);
  std::int64_t magnitude = 0;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') RaiseNotAnInteger(text);
    magnitude = magnitude * 10 + (c - '0');
    // Stopping at 2^31 keeps the product from overflowing and still lets -2147483648 through;
    // +2147483648 passes here and is caught once the sign is applied.
    if (magnitude > 2147483648LL) RaiseNotAnInteger(text);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) RaiseNotAnInteger(text);
  return static_cast<std::int32_t>(value);
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::string FormatMinDigits(std::int32_t value, int min_digits) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*d", min_digits, static_cast<int>(value));
  return buffer;
}

}  // namespace rtl
