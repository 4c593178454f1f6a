/*
 * Checks the axis scale chooser. NiceStepAtLeast rounds a raw step up to the 1, 2, 5 series, and
 * FormatTick prints a tick label with only the decimals its step needs. ChooseScale turns a
 * ScaleRequest (data range, axis length in pixels, a label measure, a gap, a minimum tick spacing,
 * and automatic, fixed or tight ends) into an AxisScale holding minimum, maximum, step, ticks and
 * labels. Every request here is built by Request with one fixed label measure. ExpectLabelsApart
 * checks the spacing rule that each chosen scale must meet.
 */
#include "axis_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace chartrender;

TEST(NiceSteps, SmallestOneTwoFiveStepNotBelowTheRawStep) {
  // Each pair is raw step and expected step, taken within its decade. 2.1 is just above 2, so it
  // goes to 5; 5.01 goes to 10; 0.012 is 1.2 in the 0.01 decade, so it becomes 0.02. The tolerance
  // is relative to the step because decimal steps such as 0.02 are not exact in binary.
  const std::vector<std::pair<double, double>> cases = {{1, 1},   {1.2, 2},   {2, 2},       {2.1, 5},
                                                        {4.9, 5}, {5.01, 10}, {0.3, 0.5},   {0.012, 0.02},
                                                        {7, 10},  {150, 200}, {1e-7, 1e-7}, {3e6, 5e6}};
  for (const auto& [raw, step] : cases) {
    EXPECT_NEAR(NiceStepAtLeast(raw), step, step * 1e-12) << raw;
  }
}

TEST(NiceSteps, LabelsCarryNoMoreDecimalsThanTheStepNeeds) {
  struct Case {
    double value, step;
    const char* text;
  };
  // Residues like ±1e-17 on a 0.1 step must print as a bare "0". Whole values on a half step, such
  // as 119, carry no trailing decimals. 1e16 must come out in full digits, while a step of 1e-20
  // gives exponent form.
  const Case cases[] = {{120, 2, "120"},
                        {0.5, 0.5, "0.5"},
                        {-0.2, 0.1, "-0.2"},
                        {1e-17, 0.1, "0"},
                        {-1e-17, 0.1, "0"},
                        {0.25, 0.05, "0.25"},
                        {-3, 1, "-3"},
                        {1000, 200, "1000"},
                        {119, 0.5, "119"},
                        {1, 0.5, "1"},
                        {0.3, 0.1, "0.3"},
                        {-0.5, 0.5, "-0.5"},
                        {1e16, 0.5, "10000000000000000"},
                        {2e-20, 1e-20, "2e-20"}};
  for (const Case& c : cases) EXPECT_EQ(FormatTick(c.value, c.step), c.text) << c.value;
}

namespace {
// Each character counts as 7 px, so "1200" measures 28 px. With the 16 px gap it needs 44 px per
// step, which is above the 40 px floor.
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
  // This is the width of one step on screen. For example, 800 px over 120..155 with step 5 gives
  // 800 * 5 / 35 ≈ 114 px.
  const double px_per_step = r.length_px * s.step / (s.maximum - s.minimum);
  // Every label plus the gap must fit within one step's pixels, and so must the minimum tick
  // spacing.
  for (const std::string& label : s.labels) EXPECT_GE(px_per_step, r.label_extent_px(label) + r.label_gap_px);
  EXPECT_GE(px_per_step, r.min_tick_spacing_px);
}
}  // namespace

// Automatic ends lie on the ticks that enclose the data most tightly, with
// about 5 to 10 ticks; more only where short labels leave room.
TEST(AxisScales, AutomaticEndsRoundOutToTheChosenStep) {
  struct Case {
    double low, high, length;
    double minimum, maximum, step;
  };
  // A worked case is 0..1003 on 500 px. Step 200 rounds out to 0..1200 with 6 intervals, about 83
  // px each, which is more than the 44 px "1200" needs. In the 0.001..0.0042 case, step 0.0005
  // would give 7 intervals of about 43 px on 300 px, but a label like "0.0045" needs 42 + 16 = 58
  // px. So step 0.001 is expected: 4 intervals of 75 px.
  const Case cases[] = {
      {120.2, 150.9, 800, 120, 155, 5},           // a month of days of year
      {1, 365.9583, 1100, 0, 400, 50},            // a year of days
      {61, 63.75, 1100, 61, 64, 0.5},             // a few days
      {0, 1003, 500, 0, 1200, 200},               // counts
      {0, 302, 800, 0, 350, 50},                  // gaps, on a tall axis
      {0, 7, 800, 0, 7, 1},                       // small whole counts
      {-3.25, 13.5, 500, -4, 14, 2},              // corrections and indicators
      {5, 5, 500, 4.4, 5.6, 0.2},                 // one value
      {0.001, 0.0042, 300, 0.001, 0.005, 0.001},  // labels too wide for 0.0005
      {0, 12, 1200, 0, 12, 1},                    // short labels on a long axis: more ticks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
    const ScaleRequest r = Request(c.low, c.high, c.length);
    const AxisScale s = ChooseScale(r);
    EXPECT_NEAR(s.minimum, c.minimum, 1e-9);
    EXPECT_NEAR(s.maximum, c.maximum, 1e-9);
    EXPECT_NEAR(s.step, c.step, 1e-12);
    ExpectLabelsApart(s, r);
    // ASSERT ends the test on an empty vector, so front() and back() below are never called on no
    // ticks.
    ASSERT_FALSE(s.ticks.empty());
    EXPECT_NEAR(s.ticks.front(), s.minimum, 1e-9);
    EXPECT_NEAR(s.ticks.back(), s.maximum, 1e-9);
  }
}

TEST(AxisScales, FixedEndsAreKeptExactlyWithTicksInside) {
  // The data range is irrelevant here because both ends are fixed.
  ScaleRequest r = Request(0, 0, 500);
  r.automatic_minimum = r.automatic_maximum = false;
  r.fixed_minimum = -3.375;
  r.fixed_maximum = 14.5;
  const AxisScale s = ChooseScale(r);
  EXPECT_EQ(s.minimum, -3.375);
  EXPECT_EQ(s.maximum, 14.5);
  // The ticks start at a round value inside the fixed ends (-2, not -3.375), and the last one
  // stays at or below 14.5.
  EXPECT_EQ(s.ticks.front(), -2);
  EXPECT_EQ(s.ticks.back(), 14);
  ExpectLabelsApart(s, r);
}

TEST(AxisScales, TightAxisKeepsTheDataExtent) {
  // With tight ends the minimum and maximum stay at the data extent. Step 1 then puts ticks at 0,
  // 1, …, 15, which is 16 of them.
  ScaleRequest r = Request(-0.6, 15.6, 800);
  r.tight = true;
  const AxisScale s = ChooseScale(r);
  EXPECT_EQ(s.minimum, -0.6);
  EXPECT_EQ(s.maximum, 15.6);
  EXPECT_EQ(s.step, 1);
  EXPECT_EQ(s.ticks.size(), 16u);
}

TEST(AxisScales, NarrowAxesGetFewerTicksWideLabelsCoarserSteps) {
  // On 120 px the spacing floor allows fewer ticks, but at least two must remain.
  const AxisScale wide = ChooseScale(Request(0, 100, 1000));
  const AxisScale narrow = ChooseScale(Request(0, 100, 120));
  EXPECT_LT(narrow.ticks.size(), wide.ticks.size());
  EXPECT_GE(narrow.ticks.size(), 2u);

  // Seven-digit labels such as "1000000" need 49 + 16 = 65 px per step, which forces a coarser
  // step on 400 px.
  ScaleRequest long_labels = Request(1e6, 2e6, 400);
  const AxisScale s = ChooseScale(long_labels);
  ExpectLabelsApart(s, long_labels);
}

TEST(AxisScales, DegenerateRequestsStillGiveAUsableScale) {
  // Non-finite data is not refused here, unlike non-finite fixed ends further below. It must still
  // produce an ordered range.
  ScaleRequest r = Request(NAN, INFINITY, 400);
  AxisScale s = ChooseScale(r);
  EXPECT_LT(s.minimum, s.maximum);
  r = Request(0, 0, 400);
  r.automatic_minimum = r.automatic_maximum = false;  // both ends fixed at 0
  s = ChooseScale(r);
  EXPECT_LT(s.minimum, s.maximum);
}

// Fixed ends far from 0, so close that adding 1 changes nothing, or as far
// apart as doubles go: the choice ends, keeps the ends and gives ascending
// ticks between them.
TEST(AxisScales, AnyFiniteFixedEndsGiveAScale) {
  const double near_1e300 = 1e300;
  // The cases are ends a few units apart near 1e16 and -5e15, adjacent doubles near 1e300, the
  // full double range, subnormal spans, and equal ends at the largest double.
  const std::pair<double, double> ends[] = {
      {1e16, 1e16 + 2},
      {near_1e300, std::nextafter(near_1e300, INFINITY)},
      {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
      {0, std::numeric_limits<double>::denorm_min()},
      {-1e-310, 1e-310},
      {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
      {-5e15, -5e15 + 1},
  };
  for (const auto& [low, high] : ends) {
    SCOPED_TRACE(testing::Message() << low << " to " << high);
    ScaleRequest r = Request(0, 0, 600);
    r.automatic_minimum = r.automatic_maximum = false;
    r.fixed_minimum = low;
    r.fixed_maximum = high;
    const AxisScale s = ChooseScale(r);
    EXPECT_LT(s.minimum, s.maximum);
    EXPECT_TRUE(std::isfinite(s.minimum) && std::isfinite(s.maximum));
    // Ends that are equal, or closer than 1e-300, may be moved. For those, only finiteness and
    // order are required.
    if (low < high && high - low > 1e-300) {  // ends that can be mapped are kept
      EXPECT_EQ(s.minimum, low);
      EXPECT_EQ(s.maximum, high);
    }
    EXPECT_EQ(s.labels.size(), s.ticks.size());
    // Even the span of all doubles must yield at most 1000 ticks, each with one label.
    EXPECT_LE(s.ticks.size(), 1000u);
    for (std::size_t i = 0; i < s.ticks.size(); ++i) {
      EXPECT_GE(s.ticks[i], s.minimum);
      EXPECT_LE(s.ticks[i], s.maximum);
      if (i > 0) {
        EXPECT_GT(s.ticks[i], s.ticks[i - 1]);
      }
    }
  }
}

TEST(AxisScales, RefusesFixedEndsThatAreNotFinite) {
  // Each non-finite value is tried on each end separately. A fresh Request keeps the other end
  // automatic.
  for (const double end : {NAN, INFINITY, -INFINITY}) {
    ScaleRequest r = Request(0, 1, 400);
    r.automatic_minimum = false;
    r.fixed_minimum = end;
    EXPECT_THROW(ChooseScale(r), std::invalid_argument);
    r = Request(0, 1, 400);
    r.automatic_maximum = false;
    r.fixed_maximum = end;
    EXPECT_THROW(ChooseScale(r), std::invalid_argument);
  }
}
