// The x of a chart row: the day-cached form must give the full decoding's
// value bit for bit.
#include "udre/chart_x_value.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace udre {
namespace {

using rtl::EncodeDateTime;
using rtl::TDateTime;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ChartXValue, DayCachedFormMatchesFullDecodingOnATable) {
  const struct {
    TDateTime time;
    double x;
  } cases[] = {
      {EncodeDateTime(2023, 1, 1, 12, 0, 0, 0), 1.5},
      {EncodeDateTime(2023, 2, 2, 6, 30, 0, 0), 33.0 + 6.5 / 24.0},
      {EncodeDateTime(2023, 1, 1, 12, 0, 0, 600), 1.5},  // milliseconds dropped
      {EncodeDateTime(2024, 12, 31, 23, 59, 59, 999), 366.0 + (23.0 + 59.0 / 60.0 + 59.0 / 3600.0) / 24.0},
      {EncodeDateTime(2024, 1, 1, 0, 0, 0, 0), 1.0},
      {EncodeDateTime(2023, 12, 31, 23, 0, 0, 0), 365.0 + 23.0 / 24.0},
      {EncodeDateTime(2024, 2, 29, 0, 0, 1, 0), 60.0 + (1.0 / 3600.0) / 24.0},
      // 0.4 ms before midnight rounds up into the next day, as the run-time does
      {EncodeDateTime(2024, 3, 1, 0, 0, 0, 0) - 0.4 / rtl::kMSecsPerDay, 61.0},
      {EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), 363.25},  // before day 0: time subtracted
  };
  DayOfYearWithTimeClock clock;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_DOUBLE_EQ(DayOfYearWithTime(c.time), c.x);
    EXPECT_TRUE(SameBits(clock(c.time), DayOfYearWithTime(c.time)));
  }
}

TEST(ChartXValue, DayCachedFormMatchesFullDecodingOverDaysOfStamps) {
  // Stamps of odd steps across a year boundary and back, so the cache both
  // keeps and changes its day.
  DayOfYearWithTimeClock clock;
  const TDateTime start = EncodeDateTime(2023, 12, 30, 22, 0, 0, 0);
  for (int step = 0; step < 200'000; ++step) {
    const TDateTime t = start + step * (1.37 / 86'400.0);
    ASSERT_TRUE(SameBits(clock(t), DayOfYearWithTime(t))) << step;
  }
  for (int step = 0; step < 1'000; ++step) {
    const TDateTime t = start + (step % 7) * 0.61;
    ASSERT_TRUE(SameBits(clock(t), DayOfYearWithTime(t))) << step;
  }
}

// Runs of rows as a month gives them (one day for hundreds of rows), across
// midnight and the end of a year, and rows the vector path must leave to the
// row-by-row form: before 1899, far in the future, not a number.
TEST(ChartXValue, RunFormMatchesFullDecoding) {
  std::vector<TDateTime> times;
  const TDateTime start = EncodeDateTime(2023, 12, 31, 23, 50, 0, 0);
  for (int step = 0; step < 3'000; ++step) times.push_back(start + step * (1.0 / 86'400.0));
  for (int step = 0; step < 600; ++step)
    times.push_back(start + step * (0.9999 / 86'400.0) + 0.4 / 86'400'000.0);
  times.push_back(EncodeDateTime(2024, 3, 1, 0, 0, 0, 0) - 0.5 / rtl::kMSecsPerDay);
  times.push_back(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0));
  times.push_back(-0.0);
  times.push_back(999'999.99999);
  times.push_back(2'000'000.25);
  for (int step = 0; step < 300; ++step) times.push_back(start + step % 3);
  const std::size_t checked = times.size();
  for (std::size_t extra = 0; extra < 2; ++extra) {
    // Offsets that start the pieces at other rows.
    std::vector<double> xs(checked - extra);
    DayOfYearWithTimeClock clock;
    clock.Fill(times.data() + extra, xs.size(), xs.data());
    for (std::size_t i = 0; i < xs.size(); ++i)
      ASSERT_TRUE(SameBits(xs[i], DayOfYearWithTime(times[extra + i]))) << extra << " " << i;
  }
}

}  // namespace
}  // namespace udre
