// The renderer on extreme values: NaN, infinities, the largest and the
// denormal doubles, series of one point or of equal points, fixed axis ends
// anywhere and close together, bars, legends and image sizes down to one
// pixel.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "chart_renderer.h"
#include "fuzz_support.h"

namespace {

using chartrender::Axis;
using chartrender::BarSeries;
using chartrender::Chart;
using chartrender::LineSeries;

// Choice runs from 0 to 15. Values 0 to 12 pick one of the thirteen fixed extremes, 13 an integer
// in -300..300, 14 a value within 4 of 1e16, where doubles are 2 apart so odd offsets round to a
// neighbour, and 15 any 64-bit pattern, which can be another NaN or a denormal. Once the input
// runs out, FuzzedDataProvider returns the low end of each range, so choice 0, NaN.
double ExtremeValue(FuzzedDataProvider& input) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kValues[] = {std::numeric_limits<double>::quiet_NaN(),
                                kInf,
                                -kInf,
                                1e308,
                                -1e308,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                0.0,
                                -0.0,
                                1e16,
                                1e-300};
  const int choice = input.ConsumeIntegralInRange<int>(0, std::size(kValues) + 2);
  if (choice < static_cast<int>(std::size(kValues))) return kValues[choice];
  if (choice == static_cast<int>(std::size(kValues))) return input.ConsumeIntegralInRange<int>(-300, 300);
  if (choice == static_cast<int>(std::size(kValues)) + 1)
    return 1e16 + input.ConsumeIntegralInRange<int>(-4, 4);
  return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
}

std::vector<double> Values(FuzzedDataProvider& input, std::size_t count) {
  std::vector<double> values(count);
  const bool all_equal = input.ConsumeBool();
  // With all_equal, each element after the first, found by its address, copies element 0, so the
  // series is one value repeated, possibly NaN; the first element still draws a fresh extreme. A
  // count of 0 runs no iteration, so values[0] is never read.
  for (double& value : values) value = all_equal && &value != values.data() ? values[0] : ExtremeValue(input);
  return values;
}

void ChooseEnds(FuzzedDataProvider& input, Axis& axis) {
  axis.automatic_minimum = input.ConsumeBool();
  axis.automatic_maximum = input.ConsumeBool();
  // A minimum equal to the largest double makes the next step up infinity, and a NaN minimum stays
  // NaN, so the one-step branch can still give a maximum that is not finite.
  axis.minimum = ExtremeValue(input);
  // Ends a step of one double apart, or anywhere.
  axis.maximum = input.ConsumeBool() ? std::nextafter(axis.minimum, std::numeric_limits<double>::infinity())
                                     : ExtremeValue(input);
  axis.grid = input.ConsumeBool();
  axis.title = input.ConsumeRandomLengthString(12);
}

// The case in which RenderChart is expected to throw invalid_argument: an end that is fixed and is
// NaN or infinite. Automatic ends may hold any value without a refusal.
bool HasFixedEndNotFinite(const Axis& axis) {
  return (!axis.automatic_minimum && !std::isfinite(axis.minimum)) ||
         (!axis.automatic_maximum && !std::isfinite(axis.maximum));
}

chartrender::Rgb Color(FuzzedDataProvider& input) {
  return {input.ConsumeProbability<double>(), input.ConsumeProbability<double>(),
          input.ConsumeProbability<double>()};
}

LineSeries Line(FuzzedDataProvider& input) {
  LineSeries series;
  const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 24);
  series.x = Values(input, count);
  series.y = Values(input, count);
  // Ascending x is the caller's promise, and only finite x may be sorted.
  if (input.ConsumeBool() &&
      std::all_of(series.x.begin(), series.x.end(), [](double x) { return std::isfinite(x); })) {
    // Only x is sorted, so its pairing with y changes; y keeps the order it was drawn in.
    std::sort(series.x.begin(), series.x.end());
    series.x_ascending = true;
  }
  series.color = Color(input);
  series.line = static_cast<chartrender::LineStyle>(input.ConsumeIntegralInRange<int>(0, 4));
  series.marker = static_cast<chartrender::MarkerShape>(input.ConsumeIntegralInRange<int>(0, 8));
  series.line_width_px = input.ConsumeFloatingPointInRange<double>(0, 8);
  series.marker_size_px = input.ConsumeFloatingPointInRange<double>(0, 16);
  series.legend_label = input.ConsumeRandomLengthString(12);
  return series;
}

BarSeries Bars(FuzzedDataProvider& input) {
  BarSeries series;
  const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 20);
  series.x = Values(input, count);
  series.y = Values(input, count);
  series.color = Color(input);
  // Anywhere from no per-point colour up to one per bar.
  series.point_colors.resize(input.ConsumeIntegralInRange<std::size_t>(0, count));
  for (auto& color : series.point_colors) color = Color(input);
  series.legend_label = input.ConsumeRandomLengthString(12);
  return series;
}

}  // namespace

extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";  // pango and fontconfig keep caches for the life of the process
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // Sizes start at one pixel, so even the smallest image has three bytes.
  const int width = input.ConsumeIntegralInRange<int>(1, 400);
  const int height = input.ConsumeIntegralInRange<int>(1, 300);
  Chart chart;
  chart.title_lines.resize(input.ConsumeIntegralInRange<std::size_t>(0, 2));
  for (auto& line : chart.title_lines) line = input.ConsumeRandomLengthString(16);
  ChooseEnds(input, chart.bottom);
  ChooseEnds(input, chart.left);
  chart.show_legend = input.ConsumeBool();
  chart.show_grid = input.ConsumeBool();
  chart.back_wall_filled = input.ConsumeBool();
  chart.lines.resize(input.ConsumeIntegralInRange<std::size_t>(0, 3));
  for (auto& series : chart.lines) series = Line(input);
  chart.bars.resize(input.ConsumeIntegralInRange<std::size_t>(0, 2));
  for (auto& series : chart.bars) series = Bars(input);

  // Decided from the axes as built, before rendering.
  const bool refused = HasFixedEndNotFinite(chart.bottom) || HasFixedEndNotFinite(chart.left);
  chartrender::Image image;
  try {
    // Any exception other than invalid_argument is not caught and ends the run as a crash, so the
    // input is kept.
    image = chartrender::RenderChart(chart, width, height);
  } catch (const std::invalid_argument&) {
    fuzz::Require(refused, "only a fixed axis end that is not finite is refused");
    return 0;
  }
  // Together with the catch above, both directions are checked: a refusal without a bad fixed end
  // fails there, and a render despite one fails here.
  fuzz::Require(!refused, "a fixed axis end that is not finite is refused");
  fuzz::Require(image.width == width && image.height == height, "the image has the size asked for");
  // The product is taken in size_t; at the largest size, 400 by 300, it is 360,000 bytes.
  fuzz::Require(image.rgb.size() == static_cast<std::size_t>(width) * height * 3, "three bytes per pixel");
  return 0;
}
