/*
 * Checks the rtl date functions. EncodeDate accepts only real Gregorian dates, and EncodeTime only
 * hours, minutes and seconds in range; bad fields raise EConvertError. A date-time is the number
 * of days from 30 December 1899, with the time of day as the fraction. Decoding gives back the
 * fields and the day of the year.
 */
#include <gtest/gtest.h>

#include "rtl/date_time.h"
#include "rtl/exceptions.h"

namespace {

struct DateCase {
  int year, month, day;
  bool valid;
};

// The cases test the leap rules: 2000 is a leap year, 1900 and 2100 are not, and year 0 is
// refused.
TEST(EncodeDate, GregorianValidity) {
  const DateCase cases[] = {
      {2004, 2, 29, true},  {2003, 2, 29, false}, {2000, 2, 29, true},  {1900, 2, 29, false},
      {2100, 2, 29, false}, {2023, 2, 30, false}, {2023, 13, 1, false}, {2023, 0, 1, false},
      {2023, 1, 0, false},  {2023, 4, 31, false}, {2023, 12, 31, true}, {2023, 1, 32, false},
      {0, 1, 1, false},     {1991, 1, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    if (c.valid) {
      EXPECT_NO_THROW(rtl::EncodeDate(c.year, c.month, c.day));
    } else {
      EXPECT_THROW(rtl::EncodeDate(c.year, c.month, c.day), rtl::EConvertError);
    }
  }
}

TEST(EncodeTime, RefusesFieldsOutOfRange) {
  EXPECT_NO_THROW(rtl::EncodeTime(23, 59, 59, 999));
  EXPECT_THROW(rtl::EncodeTime(24, 0, 0, 0), rtl::EConvertError);
  EXPECT_THROW(rtl::EncodeTime(0, 60, 0, 0), rtl::EConvertError);
  EXPECT_THROW(rtl::EncodeTime(0, 0, 60, 0), rtl::EConvertError);
  EXPECT_THROW(rtl::EncodeTime(-1, 0, 0, 0), rtl::EConvertError);
}

TEST(EncodeDateTime, CountsDaysFrom30December1899) {
  EXPECT_EQ(rtl::EncodeDate(1899, 12, 30), 0.0);
  // Day 0 is 30 December, and 31 December is day 1, so 1 January 1900 is day 2.
  EXPECT_EQ(rtl::EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(rtl::EncodeDate(2000, 1, 1), 36526.0);
  EXPECT_EQ(rtl::EncodeDateTime(2000, 1, 1, 12, 0, 0, 0), 36526.5);
  // 6:30 is 6.5 / 24 = 0.2708333 of a day.
  EXPECT_DOUBLE_EQ(rtl::EncodeTime(6, 30, 0, 0), 0.2708333333333333);
}

TEST(DecodeDateTime, GivesBackEncodedFields) {
  struct Case {
    int y, mo, d, h, mi, s;
    int day_of_year;
  } const cases[] = {
      {2023, 11, 4, 2, 59, 59, 308}, {2004, 12, 31, 23, 59, 59, 366}, {2003, 1, 1, 0, 0, 0, 1},
      {2000, 2, 29, 12, 0, 1, 60},   {2011, 3, 29, 15, 15, 0, 88},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
    const rtl::TDateTime t = rtl::EncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, 0);
    const auto date = rtl::DecodeDate(t);
    const auto time = rtl::DecodeTime(t);
    EXPECT_EQ(date.year, c.y);
    EXPECT_EQ(date.month, c.mo);
    EXPECT_EQ(date.day, c.d);
    EXPECT_EQ(time.hour, c.h);
    EXPECT_EQ(time.minute, c.mi);
    EXPECT_EQ(time.second, c.s);
    EXPECT_EQ(time.millisecond, 0);
    EXPECT_EQ(rtl::DayOfTheYear(t), c.day_of_year);
  }
}

TEST(DecodeDateTime, EveryDayOfSeveralYearsRoundTrips) {
  // This covers 1999 to 2004, including the leap years 2000 and 2004. The 0.75 added each day is
  // 18:00, which must not carry the decoded date into the next day.
  for (rtl::TDateTime t = rtl::EncodeDate(1999, 1, 1); t < rtl::EncodeDate(2005, 1, 1); t += 1) {
    const auto date = rtl::DecodeDate(t + 0.75);
    ASSERT_EQ(rtl::EncodeDate(date.year, date.month, date.day), t);
    ASSERT_EQ(rtl::DecodeTime(t + 0.75).hour, 18);
  }
}

}  // namespace
