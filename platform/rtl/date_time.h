// Date-times as day counts: the whole part counts days from 30 December
// 1899, the fraction is the time of day. Before that day the whole part is
// negative and the time of day is subtracted, so the fraction's magnitude
// is still the time of day.
#pragma once

#include <cstdint>

namespace rtl {

using TDateTime = double;

constexpr double kMSecsPerDay = 86'400'000.0;

bool IsLeapYear(int year);             // Gregorian rules
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

// These raise EConvertError unless the values form a valid Gregorian date
// (year 1..9999) and a valid time of day (h 0..23, min 0..59, s 0..59, ms 0..999).
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond);

// Decoding rounds the date-time to the nearest millisecond first, so a value
// that was encoded from whole seconds decodes to the same fields.
struct DateParts {
  int year, month, day;
};
struct TimeParts {
  int hour, minute, second, millisecond;
};
DateParts DecodeDate(TDateTime value);
TimeParts DecodeTime(TDateTime value);

// Day of the year, 1 for 1 January.
int DayOfTheYear(TDateTime value);

}  // namespace rtl
