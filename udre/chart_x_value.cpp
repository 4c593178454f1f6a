#include "udre/chart_x_value.h"

#include <cmath>
#include <cstdlib>

namespace udre {

namespace {

constexpr long long kMSecsPerDayInt = 86'400'000;

// Written out once so that both forms evaluate it in the same order.
double XValue(int day, int hour, int minute, int second) {
  return day + (((hour + minute / 60.0) + second / 3600.0) / 24.0);
}

}  // namespace

double DayOfYearWithTime(rtl::TDateTime t) {
  const rtl::TimeParts time = rtl::DecodeTime(t);
  return XValue(rtl::DayOfTheYear(t), time.hour, time.minute, time.second);
}

double DayOfYearWithTimeClock::operator()(rtl::TDateTime t) {
  // The run-time's own split: round to the millisecond, whole days toward
  // zero, the time of day from the magnitude.
  const long long total = std::llround(t * rtl::kMSecsPerDay);
  const long long day = total / kMSecsPerDayInt;
  const long long ms = std::llabs(total) % kMSecsPerDayInt;
  if (!known_ || day != day_) {
    day_ = day;
    day_of_year_ = rtl::DayOfTheYear(t);
    known_ = true;
  }
  const int seconds = static_cast<int>(ms / 1000);
  return XValue(day_of_year_, seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace udre
