// Round ("nice") axis ranges and tick positions in steps of 1, 2 or 5 times a
// power of ten: about 5 to 10 ticks an axis, more only where the labels are
// short and the axis long, and never so many that the labels overlap.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace chartrender {

// The smallest step of the 1-2-5 sequence that is >= raw (raw > 0).
double NiceStepAtLeast(double raw);

// Digits after the decimal point that labels of this step need.
int DecimalsForStep(double step);

// A tick label: the value with at most the step's decimals, trailing zeros
// dropped ("119", "0.5"), never "-0".
std::string FormatTick(double value, double step);

struct AxisScale {
  double minimum = 0;
  double maximum = 1;
  double step = 0.2;
  std::vector<double> ticks;        // inside [minimum, maximum], strictly ascending
  std::vector<std::string> labels;  // one per tick
};

struct ScaleRequest {
  double data_low = 0;  // extent of the data (may be equal); ignored for fixed ends
  double data_high = 0;
  bool automatic_minimum = true;
  bool automatic_maximum = true;
  double fixed_minimum = 0;
  double fixed_maximum = 0;
  bool tight = false;  // automatic ends stay at the data extent instead of rounding out to a tick
  double length_px = 100;
  // Room a label takes along the axis (its width on a horizontal axis, its
  // height on a vertical one), and the least distance wanted between ticks.
  std::function<double(const std::string&)> label_extent_px;
  double label_gap_px = 12;
  double min_tick_spacing_px = 40;
  // More than about ten ticks only where the step is this many label extents
  // long: labels short for the axis's length.
  double short_label_ratio = 3;
};

// Automatic ends round outward to the nearest ticks, so data starting at 0
// start the axis at 0. Raises std::invalid_argument for a fixed end that is
// not finite; any finite ends give a scale.
AxisScale ChooseScale(const ScaleRequest& request);

}  // namespace chartrender
