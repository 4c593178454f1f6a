/*
 * Encodes and decodes day-count date-times by turning civil dates into day numbers and shifting
 * them by the day number of 30 December 1899. Encoding checks every field first. Decoding rounds
 * the value to whole milliseconds through Split and takes both the day and the time of day from
 * that one total, so the three decoders round alike.
 */
#include "rtl/date_time.h"

#include <cmath>
#include <cstdlib>

#include "rtl/exceptions.h"

namespace rtl {

namespace {

constexpr std::int64_t kMSecsPerDayInt = 86'400'000;

// Days from 1 January 1970 in the proleptic Gregorian calendar.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  // Floor division for negative years: y = -1 gives era -1 and yoe 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Months count from March so the leap day comes last; 1 January gives (153 * 10 + 2) / 5 = 306.
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr DateParts CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
  return {year, month, day};
}

// Equals -25569, so EncodeDate maps 30 December 1899 to 0 and 1 January 1970 to 25569.
constexpr std::int64_t kDayZero = DaysFromCivil(1899, 12, 30);

[[noreturn]] void RaiseInvalidEncode() { throw EConvertError("Invalid argument to date encode"); }

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

TDateTime EncodeDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month)) RaiseInvalidEncode();
  return static_cast<double>(DaysFromCivil(year, month, day) - kDayZero);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    RaiseInvalidEncode();
  const std::int64_t ms = hour * 3'600'000LL + minute * 60'000LL + second * 1'000LL + millisecond;
  return static_cast<double>(ms) / kMSecsPerDay;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const TDateTime date = EncodeDate(year, month, day);
  const TDateTime time = EncodeTime(hour, minute, second, millisecond);
  // Before day 0 the time is subtracted: 29 December 1899 at 06:00 gives -1 - 0.25 = -1.25.
  return date >= 0 ? date + time : date - time;
}

namespace {

struct SplitValue {
  std::int64_t days;  // whole days from 30 December 1899
  std::int64_t ms_of_day;
};

SplitValue Split(TDateTime value) {
  const std::int64_t total = std::llround(value * kMSecsPerDay);
  // Division truncates toward zero and the remainder is taken from the magnitude. For -1.25 the
  // total is -108,000,000, which gives days -1 and ms_of_day 21,600,000, that is 06:00.
  return {total / kMSecsPerDayInt, std::llabs(total) % kMSecsPerDayInt};
}

}  // namespace

DateParts DecodeDate(TDateTime value) { return CivilFromDays(Split(value).days + kDayZero); }

TimeParts DecodeTime(TDateTime value) {
  const std::int64_t ms = Split(value).ms_of_day;
  return {static_cast<int>(ms / 3'600'000), static_cast<int>(ms / 60'000 % 60),
          static_cast<int>(ms / 1'000 % 60), static_cast<int>(ms % 1'000)};
}

int DayOfTheYear(TDateTime value) {
  const std::int64_t days = Split(value).days + kDayZero;
  const DateParts date = CivilFromDays(days);
  // Counts days since 1 January of the decoded year, plus one; 1 February gives 31 + 1 = 32.
  return static_cast<int>(days - DaysFromCivil(date.year, 1, 1) + 1);
}

}  // namespace rtl
