#include "polyline.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "column_blocks.h"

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

// Points that lie in the open run's column with finite positions are taken
// many at a time (TakeBlocksInColumn); where the column ends, or where a
// point is not finite, the next few go point by point.
void ColumnReducer::AddMapped(const double* x, const double* y, std::size_t count, AxisMapping map_x,
                              AxisMapping map_y) {
  constexpr std::size_t kPointByPoint = 8;
  Run run = run_;
  std::size_t i = 0;
  while (i < count) {
    if (run.open) {
      const BlocksInColumn taken = TakeBlocksInColumn(x, y, i, count, run.column, run.lowest.point.y,
                                                      run.highest.point.y, map_x, map_y);
      if (taken.end > i) {
        const auto kept = [&](std::size_t at) {
          return Kept{{map_x(x[at]), map_y(y[at])}, run.count + (at - i)};
        };
        if (taken.low_at != kNoPoint) run.lowest = kept(taken.low_at);
        if (taken.high_at != kNoPoint) run.highest = kept(taken.high_at);
        run.last = kept(taken.end - 1);
        run.count += taken.end - i;
        i = taken.end;
      }
    }
    const std::size_t end = std::min(i + kPointByPoint, count);
    for (; i < end; ++i) StepMapped(run, x[i], y[i], map_x, map_y, out_);
  }
  run_ = run;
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

namespace {

// Consecutive points in one pixel column.
struct ColumnRun {
  std::size_t first = 0, end = 0;  // points[first .. end)
  double column = 0;
  double left = 0, right = 0, top = 0, bottom = 0;
  bool Dense() const { return end - first > 1; }
};

ColumnRun RunFrom(const std::vector<PixelPoint>& points, std::size_t first) {
  ColumnRun run{first,           first + 1,       std::floor(points[first].x),
                points[first].x, points[first].x, points[first].y,
                points[first].y};
  while (run.end < points.size() && std::floor(points[run.end].x) == run.column) {
    const PixelPoint& p = points[run.end++];
    run.left = std::min(run.left, p.x);
    run.right = std::max(run.right, p.x);
    run.top = std::min(run.top, p.y);
    run.bottom = std::max(run.bottom, p.y);
  }
  return run;
}

// Whether the bars of two runs cover the segment between them: neighbouring
// columns whose heights overlap, so that the segment runs inside the two
// bars up to a sliver narrower than a pixel.
bool BarsCoverTheStep(const ColumnRun& a, const ColumnRun& b) {
  return a.Dense() && b.Dense() && b.column == a.column + 1 && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

ColumnLineParts SplitAtPixelColumns(const std::vector<PixelPoint>& points, double width, double reach,
                                    const PixelRect& clip) {
  ColumnLineParts parts;
  if (points.empty()) return parts;
  const double half = width / 2;
  for (ColumnRun run = RunFrom(points, 0);;) {
    if (run.Dense()) {
      const double middle = (run.left + run.right) / 2;
      const PixelRect bar{std::max(middle - half, clip.left), std::max(run.top - reach, clip.top),
                          std::min(middle + half, clip.right), std::min(run.bottom + reach, clip.bottom)};
      if (bar.left < bar.right && bar.top < bar.bottom) parts.bars.push_back(bar);
    }
    if (run.end == points.size()) break;
    const ColumnRun next = RunFrom(points, run.end);
    PixelPoint a = points[run.end - 1], b = points[next.first];
    if (!BarsCoverTheStep(run, next) && ClipSegment(a, b, clip)) parts.segments.push_back({a, b});
    run = next;
  }
  return parts;
}

std::vector<PixelSegment> ClippedSegments(const std::vector<PixelPoint>& points, const PixelRect& clip) {
  std::vector<PixelSegment> segments;
  for (std::size_t i = 1; i < points.size(); ++i) {
    PixelPoint a = points[i - 1], b = points[i];
    if (ClipSegment(a, b, clip)) segments.push_back({a, b});
  }
  return segments;
}

std::vector<PixelRect> DashBars(const std::vector<PixelRect>& bars, const std::vector<double>& pattern) {
  double period = 0;
  for (const double length : pattern) period += length;
  if (!(period > 0)) return bars;
  std::vector<PixelRect> dashes;
  std::size_t dash = 0;  // the pattern's entry at the pen; even entries are dashes
  double left_in_dash = pattern[0];
  for (const PixelRect& bar : bars) {
    // Each step either ends the bar or ends an entry of the pattern, so
    // rounding cannot hold the pen in place.
    for (double y = bar.top; y < bar.bottom;) {
      const bool bar_ends = y + left_in_dash >= bar.bottom;
      const double end = bar_ends ? bar.bottom : y + left_in_dash;
      if (dash % 2 == 0) dashes.push_back({bar.left, y, bar.right, end});
      if (bar_ends) {
        left_in_dash -= bar.bottom - y;
        break;
      }
      y = end;
      dash = (dash + 1) % pattern.size();
      left_in_dash = pattern[dash];
    }
  }
  return dashes;
}

}  // namespace chartrender
