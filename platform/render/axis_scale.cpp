#include "axis_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace chartrender {
namespace {

constexpr double kEpsilon = 1e-9;

// Ticks are k * step for whole k, computed from k each time so that long
// runs do not accumulate rounding errors.
std::vector<double> TicksInside(double minimum, double maximum, double step) {
  std::vector<double> ticks;
  const double first = std::ceil(minimum / step - kEpsilon);
  const double last = std::floor(maximum / step + kEpsilon);
  if (!(last - first < 10000)) return ticks;
  for (double k = first; k <= last; k += 1) ticks.push_back(k * step);
  return ticks;
}

// The range before rounding: data extent or fixed ends, never empty.
void BaseRange(const ScaleRequest& r, double& low, double& high) {
  low = r.automatic_minimum ? r.data_low : r.fixed_minimum;
  high = r.automatic_maximum ? r.data_high : r.fixed_maximum;
  if (!std::isfinite(low) || !std::isfinite(high)) {
    low = 0;
    high = 1;
  }
  if (high < low) {
    if (r.automatic_maximum) high = low;
    else if (r.automatic_minimum) low = high;
    else std::swap(low, high);
  }
  if (high - low <= std::abs(high) * 1e-12) {
    const double pad = low == 0 ? 1 : std::abs(low) * 0.1;
    if (r.automatic_minimum) low -= pad;
    if (r.automatic_maximum) high += pad;
    if (high - low <= 0) high = low + 1;  // both ends fixed and equal
  }
}

}  // namespace

double NiceStepAtLeast(double raw) {
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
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
  std::snprintf(text, sizeof text, "%.*f", DecimalsForStep(step), value);
  return text;
}

AxisScale ChooseScale(const ScaleRequest& r) {
  double low, high;
  BaseRange(r, low, high);
  const double length = std::max(r.length_px, 1.0);

  // Start from a tick every few pixels and coarsen until the labels fit.
  double step = NiceStepAtLeast((high - low) / std::max(length / 4, 1.0));
  AxisScale best;
  constexpr int kAttempts = 64;
  for (int attempt = 0; attempt < kAttempts; ++attempt, step = NiceStepAtLeast(step * 1.5)) {
    AxisScale s;
    s.step = step;
    s.minimum = low;
    s.maximum = high;
    if (!r.tight) {
      if (r.automatic_minimum) s.minimum = std::floor(low / step + kEpsilon) * step;
      if (r.automatic_maximum) s.maximum = std::ceil(high / step - kEpsilon) * step;
    }
    const double px_per_step = length * step / (s.maximum - s.minimum);
    if (px_per_step < 2) continue;  // far too dense; skip without making labels
    s.ticks = TicksInside(s.minimum, s.maximum, step);
    // Coarser steps cannot help once at most one tick is left, or once the
    // step spans the whole range.
    const bool settled = s.ticks.size() <= 1 || (s.ticks.size() <= 2 && step >= high - low);
    // Ticks closer than the least spacing never fit, whatever their labels,
    // and a later attempt takes over: measuring the labels (text layout)
    // would cost more than all the rest of a chart's axes.
    const bool last_attempt = attempt + 1 == kAttempts;
    if (px_per_step < r.min_tick_spacing_px && !settled && !last_attempt) continue;
    double widest = 0;
    for (double t : s.ticks) {
      s.labels.push_back(FormatTick(t, step));
      if (r.label_extent_px) widest = std::max(widest, r.label_extent_px(s.labels.back()));
    }
    best = std::move(s);
    const bool fits = px_per_step >= widest + r.label_gap_px && px_per_step >= r.min_tick_spacing_px;
    if (fits || settled) break;
  }
  return best;
}

}  // namespace chartrender
