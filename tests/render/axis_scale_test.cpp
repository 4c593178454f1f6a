#include "axis_scale.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace chartrender;

TEST(NiceSteps, SmallestOneTwoFiveStepNotBelowTheRawStep) {
  const std::vector<std::pair<double, double>> cases = {{1, 1},   {1.2, 2},   {2, 2},       {2.1, 5},
                                                        {4.9, 5}, {5.01, 10}, {0.3, 0.5},   {0.012, 0.02},
                                                        {7, 10},  {150, 200}, {1e-7, 1e-7}, {3e6, 5e6}};
  for (const auto& [raw, step] : cases) {
    EXPECT_NEAR(NiceStepAtLeast(raw), step, step * 1e-12) << raw;
  }
}

TEST(NiceSteps, LabelsCarryTheStepsDecimals) {
  struct Case {
    double value, step;
    const char* text;
  };
  const Case cases[] = {{120, 2, "120"},      {0.5, 0.5, "0.5"},    {-0.2, 0.1, "-0.2"}, {1e-17, 0.1, "0.0"},
                        {-1e-17, 0.1, "0.0"}, {0.25, 0.05, "0.25"}, {-3, 1, "-3"},       {1000, 200, "1000"}};
  for (const Case& c : cases) EXPECT_EQ(FormatTick(c.value, c.step), c.text);
}

namespace {
ScaleRequest Request(double low, double high, double length_px) {
  ScaleRequest r;
  r.data_low = low;
  r.data_high = high;
  r.length_px = length_px;
  r.label_extent_px = [](const std::string& label) { return 7.0 * label.size(); };  // 7 px a character
  r.label_gap_px = 16;
  r.min_tick_spacing_px = 40;
  return r;
}

void ExpectLabelsApart(const AxisScale& s, const ScaleRequest& r) {
  const double px_per_step = r.length_px * s.step / (s.maximum - s.minimum);
  for (const std::string& label : s.labels) EXPECT_GE(px_per_step, r.label_extent_px(label) + r.label_gap_px);
  EXPECT_GE(px_per_step, r.min_tick_spacing_px);
}
}  // namespace

TEST(AxisScales, AutomaticEndsRoundOutToTheChosenStep) {
  struct Case {
    double low, high, length;
    double minimum, maximum, step;
  };
  const Case cases[] = {
      {120.2, 150.9, 800, 120, 152, 2},           // a month of days of year
      {0, 1003, 500, 0, 1100, 100},               // counts
      {-3.25, 13.5, 500, -4, 14, 2},              // corrections and indicators
      {5, 5, 500, 4.5, 5.5, 0.1},                 // one value
      {0.001, 0.0042, 300, 0.001, 0.005, 0.001},  // labels too wide for 0.0005
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.low);
    const ScaleRequest r = Request(c.low, c.high, c.length);
    const AxisScale s = ChooseScale(r);
    EXPECT_NEAR(s.minimum, c.minimum, 1e-9);
    EXPECT_NEAR(s.maximum, c.maximum, 1e-9);
    EXPECT_NEAR(s.step, c.step, 1e-12);
    ExpectLabelsApart(s, r);
    ASSERT_FALSE(s.ticks.empty());
    EXPECT_NEAR(s.ticks.front(), s.minimum, 1e-9);
    EXPECT_NEAR(s.ticks.back(), s.maximum, 1e-9);
  }
}

TEST(AxisScales, FixedEndsAreKeptExactlyWithTicksInside) {
  ScaleRequest r = Request(0, 0, 500);
  r.automatic_minimum = r.automatic_maximum = false;
  r.fixed_minimum = -3.375;
  r.fixed_maximum = 14.5;
  const AxisScale s = ChooseScale(r);
  EXPECT_EQ(s.minimum, -3.375);
  EXPECT_EQ(s.maximum, 14.5);
  EXPECT_EQ(s.ticks.front(), -2);
  EXPECT_EQ(s.ticks.back(), 14);
  ExpectLabelsApart(s, r);
}

TEST(AxisScales, TightAxisKeepsTheDataExtent) {
  ScaleRequest r = Request(-0.6, 15.6, 800);
  r.tight = true;
  const AxisScale s = ChooseScale(r);
  EXPECT_EQ(s.minimum, -0.6);
  EXPECT_EQ(s.maximum, 15.6);
  EXPECT_EQ(s.step, 1);
  EXPECT_EQ(s.ticks.size(), 16u);
}

TEST(AxisScales, NarrowAxesGetFewerTicksWideLabelsCoarserSteps) {
  const AxisScale wide = ChooseScale(Request(0, 100, 1000));
  const AxisScale narrow = ChooseScale(Request(0, 100, 120));
  EXPECT_LT(narrow.ticks.size(), wide.ticks.size());
  EXPECT_GE(narrow.ticks.size(), 2u);

  ScaleRequest long_labels = Request(1e6, 2e6, 400);
  const AxisScale s = ChooseScale(long_labels);
  ExpectLabelsApart(s, long_labels);
}

TEST(AxisScales, DegenerateRequestsStillGiveAUsableScale) {
  ScaleRequest r = Request(NAN, INFINITY, 400);
  AxisScale s = ChooseScale(r);
  EXPECT_LT(s.minimum, s.maximum);
  r = Request(0, 0, 400);
  r.automatic_minimum = r.automatic_maximum = false;  // both ends fixed at 0
  s = ChooseScale(r);
  EXPECT_LT(s.minimum, s.maximum);
}
