#include "polyline.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chartrender {

std::vector<PixelPoint> MapPoints(const std::vector<double>& x, const std::vector<double>& y,
                                  AxisMapping map_x, AxisMapping map_y) {
  const std::size_t n = std::min(x.size(), y.size());
  std::vector<PixelPoint> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
    const PixelPoint p{map_x(x[i]), map_y(y[i])};
    if (std::isfinite(p.x) && std::isfinite(p.y)) out.push_back(p);
  }
  return out;
}

std::vector<PixelPoint> ReduceToPixelColumns(const std::vector<PixelPoint>& points) {
  std::vector<PixelPoint> out;
  ColumnReducer reducer(out);
  for (const PixelPoint& p : points) reducer.Add(p);
  reducer.Finish();
  return out;
}

std::size_t NextColumnStart(const double* x, const double* y, std::size_t count, std::size_t from,
                            AxisMapping map_x, AxisMapping map_y) {
  // The column of point i, or NaN when its position is not finite.
  auto column = [&](std::size_t i) {
    const PixelPoint p{map_x(x[i]), map_y(y[i])};
    return std::isfinite(p.x) && std::isfinite(p.y) ? std::floor(p.x) : NAN;
  };
  double previous = NAN;
  for (std::size_t i = std::min(from, count); i > 0 && std::isnan(previous);) previous = column(--i);
  for (std::size_t i = from; i < count; ++i) {
    const double c = column(i);
    if (std::isnan(c)) continue;
    if (std::isnan(previous) || c != previous) return i;
  }
  return count;
}

bool ClipSegment(PixelPoint& a, PixelPoint& b, const PixelRect& rect) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  // Each edge as p * t <= q.
  const std::array<double, 4> p{-dx, dx, -dy, dy};
  const std::array<double, 4> q{a.x - rect.left, rect.right - a.x, a.y - rect.top, rect.bottom - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const PixelPoint start{a.x + t0 * dx, a.y + t0 * dy};
  const PixelPoint end{a.x + t1 * dx, a.y + t1 * dy};
  a = start;
  b = end;
  return true;
}

}  // namespace chartrender
