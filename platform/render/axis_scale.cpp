#include "axis_scale.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace chartrender {
namespace {

constexpr double kEpsilon = 1e-9;
constexpr double kMostTicks = 10;       // on an axis with labels of ordinary length
constexpr double kTickLimit = 1000;     // never more ticks, however long the axis
constexpr double kLeastSpan = 1e-300;   // a narrower axis could not be mapped to pixels
constexpr int kAttempts = 64;

// Half the distance from low to high, finite for any finite ends.
double HalfSpan(double low, double high) { return high / 2 - low / 2; }

// The step's multiple at or below (above) v, or v itself where that
// multiple is no finite number.
double RoundDown(double v, double step) {
  const double r = std::floor(v / step + kEpsilon) * step;
  return std::isfinite(r) ? r : v;
}
double RoundUp(double v, double step) {
  const double r = std::ceil(v / step - kEpsilon) * step;
  return std::isfinite(r) ? r : v;
}

// How many multiples of step lie in [minimum, maximum].
double TickCount(double minimum, double maximum, double step) {
  const double count = std::floor(maximum / step + kEpsilon) - std::ceil(minimum / step - kEpsilon) + 1;
  return std::isfinite(count) ? std::max(count, 0.0) : kTickLimit + 1;
}

// Ticks are k * step for whole k, computed from k each time so that long
// runs do not accumulate rounding errors. Far from 0 neighbouring k may give
// the same double, or the ends themselves: each tick is kept once.
std::vector<double> TicksInside(double minimum, double maximum, double step) {
  std::vector<double> ticks;
  const double first = std::ceil(minimum / step - kEpsilon);
  const double count = std::min(TickCount(minimum, maximum, step), kTickLimit);
  for (double i = 0; i < count; ++i) {
    const double t = std::clamp((first + i) * step, minimum, maximum);
    if (ticks.empty() || t > ticks.back()) ticks.push_back(t);
  }
  return ticks;
}

// The range before rounding: data extent or fixed ends, never empty and
// wide enough to be mapped. Fixed ends are kept unless they coincide.
void BaseRange(const ScaleRequest& r, double& low, double& high) {
  low = r.automatic_minimum ? r.data_low : r.fixed_minimum;
  high = r.automatic_maximum ? r.data_high : r.fixed_maximum;
  if (!std::isfinite(low)) low = std::isfinite(high) ? std::min(0.0, high - 1) : 0;
  if (!std::isfinite(high)) high = std::max(1.0, low + 1);
  if (high < low) {
    if (r.automatic_maximum) high = low;
    else if (r.automatic_minimum) low = high;
    else std::swap(low, high);
  }
  double pad = std::abs(low) * 0.1;
  if (!(pad >= kLeastSpan)) pad = 1;
  const bool too_close = HalfSpan(low, high) <= std::max(std::abs(low), std::abs(high)) * 0.5e-12;
  if (too_close || HalfSpan(low, high) < kLeastSpan) {
    if (r.automatic_minimum) low = std::max(low - pad, -DBL_MAX);
    if (r.automatic_maximum) high = std::min(high + pad, DBL_MAX);
  }
  if (!(HalfSpan(low, high) >= kLeastSpan)) {  // fixed ends that coincide
    high = low + pad;
    if (!std::isfinite(high)) {
      high = low;
      low = high - pad;
    }
  }
}

}  // namespace

double NiceStepAtLeast(double raw) {
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  raw = std::max(raw, kLeastSpan);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * power >= raw * (1 - kEpsilon)) return factor * power;
  }
  return 10 * power;
}

int DecimalsForStep(double step) {
  const double digits = -std::floor(std::log10(step) + kEpsilon);
  return digits > 0 ? static_cast<int>(std::min(digits, 15.0)) : 0;
}

std::string FormatTick(double value, double step) {
  if (std::abs(value) < step * 1e-6) value = 0;
  char text[64];
  const double decimals = -std::floor(std::log10(step) + kEpsilon);
  if (std::abs(value) < 1e15 && decimals <= 15) {
    std::snprintf(text, sizeof text, "%.*f", DecimalsForStep(step), value);
    std::string label = text;
    if (label.find('.') != std::string::npos) {
      label.erase(label.find_last_not_of('0') + 1);
      if (label.back() == '.') label.pop_back();
    }
    return label == "-0" ? "0" : label;
  }
  // Far from 1: as many significant digits as tell neighbouring ticks apart.
  const double digits = std::clamp(std::ceil(std::log10(std::abs(value) / step)) + 1, 1.0, 17.0);
  std::snprintf(text, sizeof text, "%.*g", static_cast<int>(digits), value);
  return text;
}

AxisScale ChooseScale(const ScaleRequest& r) {
  if ((!r.automatic_minimum && !std::isfinite(r.fixed_minimum)) ||
      (!r.automatic_maximum && !std::isfinite(r.fixed_maximum))) {
    throw std::invalid_argument("an axis end is not a finite number");
  }
  double low, high;
  BaseRange(r, low, high);
  const double length = std::max(r.length_px, 1.0);

  // From about a hundred ticks, coarsen until the ticks are few enough (or
  // the labels short enough) and the labels fit.
  AxisScale best;
  double step = NiceStepAtLeast(HalfSpan(low, high) / 50);
  for (int attempt = 0; attempt < kAttempts && std::isfinite(step); ++attempt) {
    const double next_step = NiceStepAtLeast(step * 1.5);
    AxisScale s;
    s.step = step;
    s.minimum = r.automatic_minimum && !r.tight ? RoundDown(low, step) : low;
    s.maximum = r.automatic_maximum && !r.tight ? RoundUp(high, step) : high;
    const double px_per_step = length / 2 * (step / HalfSpan(s.minimum, s.maximum));
    const double count = TickCount(s.minimum, s.maximum, step);
    // Coarser steps cannot help once at most one tick is left, or once the
    // step spans the whole range.
    const bool settled = count <= 1 || (count <= 2 && step / 2 >= HalfSpan(low, high));
    const bool last_attempt = attempt + 1 == kAttempts || !std::isfinite(next_step);
    // Ticks too many or too close never do, whatever their labels, and a
    // later attempt takes over: measuring the labels (text layout) would
    // cost more than all the rest of a chart's axes.
    const bool worth_labels = px_per_step >= r.min_tick_spacing_px && count <= kTickLimit;
    if (!worth_labels && !settled && !last_attempt) {
      step = next_step;
      continue;
    }
    s.ticks = TicksInside(s.minimum, s.maximum, step);
    double widest = 0;
    for (double t : s.ticks) {
      s.labels.push_back(FormatTick(t, step));
      if (r.label_extent_px) widest = std::max(widest, r.label_extent_px(s.labels.back()));
    }
    best = std::move(s);
    const bool fits = px_per_step >= widest + r.label_gap_px && px_per_step >= r.min_tick_spacing_px;
    const bool short_labels = px_per_step >= r.short_label_ratio * widest;
    if ((fits && (count <= kMostTicks || short_labels)) || settled) break;
    step = next_step;
  }
  return best;
}

}  // namespace chartrender
