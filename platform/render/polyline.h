// Turning a series' data points into the device-space polyline that is
// stroked: mapping, skipping of non-finite points, reduction to what each
// pixel column shows, and clipping of segments to a rectangle.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace chartrender {

struct PixelPoint {
  double x = 0, y = 0;
};

// Device position = offset + scale * value, separately for x and y.
struct AxisMapping {
  double offset = 0, scale = 1;
  double operator()(double v) const { return offset + scale * v; }
};

// Maps the points with finite x and y to device space, in order; the others
// are skipped (the line joins their neighbours).
std::vector<PixelPoint> MapPoints(const std::vector<double>& x, const std::vector<double>& y,
                                  AxisMapping map_x, AxisMapping map_y);

// Of every run of consecutive points in the same pixel column keeps the
// first, the lowest, the highest and the last, in their original order. The
// stroked line then covers the same pixels as the line through every point,
// while its length follows the chart's width instead of the point count.
std::vector<PixelPoint> ReduceToPixelColumns(const std::vector<PixelPoint>& points);

// The same reduction fed one point at a time, so that a long series needs no
// mapped copy of all its points.
class ColumnReducer {
 public:
  explicit ColumnReducer(std::vector<PixelPoint>& out) : out_(out) {}

  void Add(const PixelPoint& p) { Step(run_, p, out_); }

  // Maps the points (x[i], y[i]) and adds those whose position is finite, in
  // order. A month's series has millions of points: for a whole series in
  // one call the run's state stays in registers, and points that lie in the
  // open run's column are taken several at a time.
  void AddMapped(const double* x, const double* y, std::size_t count, AxisMapping map_x, AxisMapping map_y);

  // Emits the last run.
  void Finish() {
    if (run_.open) Emit(run_, out_);
    run_.open = false;
  }

 private:
  struct Kept {
    PixelPoint point;
    std::size_t index = 0;
  };
  struct Run {
    bool open = false;
    double column = 0;
    std::size_t count = 0;  // points added so far, to order the kept ones
    Kept first, lowest, highest, last;
  };

  static void StepMapped(Run& run, double x, double y, AxisMapping map_x, AxisMapping map_y,
                         std::vector<PixelPoint>& out) {
    // A non-finite x or y maps to a non-finite position, so one test skips both.
    const PixelPoint p{map_x(x), map_y(y)};
    if (std::isfinite(p.x) && std::isfinite(p.y)) Step(run, p, out);
  }

  // Runs hold hundreds of points of a long series, so a point inside the
  // open run's column is taken in place; the bounds test gives what
  // std::floor(p.x) == column would, without the call.
  static void Step(Run& run, const PixelPoint& p, std::vector<PixelPoint>& out) {
    if (!(run.open && p.x >= run.column && p.x < run.column + 1)) {
      const double column = std::floor(p.x);
      // Beyond 2^52 column + 1 is not exact, and only floor tells.
      if (!(run.open && column == run.column)) {
        if (run.open) Emit(run, out);
        run.open = true;
        run.column = column;
        run.first = run.lowest = run.highest = run.last = Kept{p, run.count++};
        return;
      }
    }
    const Kept kept{p, run.count++};
    if (p.y < run.lowest.point.y) run.lowest = kept;
    if (p.y > run.highest.point.y) run.highest = kept;
    run.last = kept;
  }

  // The run's first, lowest, highest and last point in their original
  // order, each point once.
  static void Emit(const Run& run, std::vector<PixelPoint>& out) {
    const bool lowest_first = run.lowest.index < run.highest.index;
    const Kept& early = lowest_first ? run.lowest : run.highest;
    const Kept& late = lowest_first ? run.highest : run.lowest;
    out.push_back(run.first.point);
    if (early.index != run.first.index) out.push_back(early.point);
    if (late.index != early.index) out.push_back(late.point);
    if (run.last.index != late.index) out.push_back(run.last.point);
  }

  std::vector<PixelPoint>& out_;
  Run run_;
};

struct PixelRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// Clips the segment a-b to rect (Liang-Barsky); false when nothing is left.
bool ClipSegment(PixelPoint& a, PixelPoint& b, const PixelRect& rect);

struct PixelSegment {
  PixelPoint from, to;
};

// A line of `width` through points of which consecutive ones often share a
// pixel column, as a reduced polyline of dense data does. Within a column
// such a line runs up and down from its lowest to its highest point, so its
// strokes there cover an upright bar as wide as the line, which is far
// cheaper to paint than the crossing strokes are. What is left to stroke are
// the steps from column to column that the bars do not cover.
struct ColumnLineParts {
  // One per run of two or more points in one column, in the line's order, reaching
  // `reach` above the highest and below the lowest point; clipped.
  std::vector<PixelRect> bars;
  std::vector<PixelSegment> segments;  // in the line's order, clipped
};
ColumnLineParts SplitAtPixelColumns(const std::vector<PixelPoint>& points, double width, double reach,
                                    const PixelRect& clip);

// The segments between consecutive points, clipped to the rectangle; those
// outside it are left out.
std::vector<PixelSegment> ClippedSegments(const std::vector<PixelPoint>& points, const PixelRect& clip);

// The dashes that a pattern (lengths of dash, gap, dash, gap ...) gives along
// the bars, running from top to bottom and on from one bar to the next.
std::vector<PixelRect> DashBars(const std::vector<PixelRect>& bars, const std::vector<double>& pattern);

}  // namespace chartrender
