// Turning a series' data points into the device-space polyline that is
// stroked: mapping, skipping of non-finite points, reduction to what each
// pixel column shows, and clipping of segments to a rectangle.
#pragma once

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

  // Runs hold hundreds of points of a long series, so a point inside the
  // open run's column is taken in place; the bounds test gives what
  // std::floor(p.x) == column would, without the call.
  void Add(const PixelPoint& p) {
    if (open_ && p.x >= column_ && p.x < column_ + 1) {
      AddToRun(p);
      return;
    }
    AddOutsideRun(p);
  }
  void Finish();  // emits the last run

 private:
  struct Kept {
    PixelPoint point;
    std::size_t index = 0;
  };
  void AddToRun(const PixelPoint& p) {
    const Kept kept{p, count_++};
    if (p.y < lowest_.point.y) lowest_ = kept;
    if (p.y > highest_.point.y) highest_ = kept;
    last_ = kept;
  }
  void AddOutsideRun(const PixelPoint& p);

  std::vector<PixelPoint>& out_;
  bool open_ = false;
  double column_ = 0;
  std::size_t count_ = 0;
  Kept first_, lowest_, highest_, last_;
};

struct PixelRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// Clips the segment a-b to rect (Liang-Barsky); false when nothing is left.
bool ClipSegment(PixelPoint& a, PixelPoint& b, const PixelRect& rect);

}  // namespace chartrender
