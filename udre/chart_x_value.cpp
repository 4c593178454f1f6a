#include "udre/chart_x_value.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace udre {

namespace {

constexpr long long kMSecsPerDayInt = 86'400'000;
constexpr int kSecondsPerDay = 86'400;

// x = day + DayFraction(...), written out once so that both forms evaluate
// it in the same order.
double DayFraction(int hour, int minute, int second) {
  return ((hour + minute / 60.0) + second / 3600.0) / 24.0;
}

// DayFraction of every second of the day, computed once.
const std::array<double, kSecondsPerDay>& DayFractions() {
  static const std::array<double, kSecondsPerDay> fractions = [] {
    std::array<double, kSecondsPerDay> f{};
    for (int s = 0; s < kSecondsPerDay; ++s) f[s] = DayFraction(s / 3600, s / 60 % 60, s % 60);
    return f;
  }();
  return fractions;
}

// std::llround without the library call, which cost more than the rest of a
// row's x. For |v| < 2^52, v + 0.5 is exact or rounds to an integer from
// above, so truncating it rounds half away from zero like llround.
long long RoundHalfAway(double v) {
  const double magnitude = std::fabs(v);
  if (!(magnitude < 4503599627370496.0)) return std::llround(v);  // 2^52; also NaN
  const auto rounded = static_cast<long long>(magnitude + 0.5);
  return v < 0 ? -rounded : rounded;
}

}  // namespace

double DayOfYearWithTime(rtl::TDateTime t) {
  const rtl::TimeParts time = rtl::DecodeTime(t);
  return rtl::DayOfTheYear(t) + DayFraction(time.hour, time.minute, time.second);
}

double DayOfYearWithTimeClock::operator()(rtl::TDateTime t) {
  // The run-time's own split: round to the millisecond, whole days toward
  // zero, the time of day from the magnitude.
  const long long total = RoundHalfAway(t * rtl::kMSecsPerDay);
  const long long day = total / kMSecsPerDayInt;
  const long long ms = std::llabs(total) % kMSecsPerDayInt;
  if (!known_ || day != day_) {
    day_ = day;
    day_of_year_ = rtl::DayOfTheYear(t);
    known_ = true;
  }
  return day_of_year_ + DayFractions()[static_cast<std::size_t>(ms / 1000)];
}

void DayOfYearWithTimeClock::Fill(const rtl::TDateTime* times, std::size_t count, double* xs) {
  const auto& fractions = DayFractions();
  for (std::size_t i = 0; i < count;) {
    if (known_ && day_ >= 0) {
      // For 0 <= v < 2^52 the rounding half away from zero is v + 0.5
      // truncated, and a count inside the known day gives its time of day
      // by a subtraction; the loop stays on the day until a row leaves it.
      const std::uint64_t day_start = static_cast<std::uint64_t>(day_) * kMSecsPerDayInt;
      const double day_of_year = day_of_year_;
      for (; i < count; ++i) {
        const double v = times[i] * rtl::kMSecsPerDay;
        if (!(v >= 0 && v < 4503599627370496.0)) break;
        const std::uint64_t ms = static_cast<std::uint64_t>(v + 0.5) - day_start;
        if (ms >= kMSecsPerDayInt) break;
        xs[i] = day_of_year + fractions[static_cast<std::uint32_t>(ms) / 1000];
      }
      if (i == count) break;
    }
    xs[i] = (*this)(times[i]);
    ++i;
  }
}

}  // namespace udre
