#include "line_mapping.h"

#include <cmath>
#include <cstddef>
#include <optional>

namespace chartrender {
namespace {

// Markers are drawn once per device pixel, the one a point falls in: more
// points in the same pixel would not change the picture.
class MarkerCollector {
 public:
  explicit MarkerCollector(const PixelRect& area)
      : area_(area),
        left_(std::floor(area.left)),
        top_(std::floor(area.top)),
        width_(static_cast<std::size_t>(std::floor(area.right) - left_) + 1),
        taken_(width_ * (static_cast<std::size_t>(std::floor(area.bottom) - top_) + 1), false) {}

  void Add(const PixelPoint& p) {
    if (p.x < area_.left || p.x > area_.right || p.y < area_.top || p.y > area_.bottom) return;
    const std::size_t cell = static_cast<std::size_t>(std::floor(p.y) - top_) * width_ +
                             static_cast<std::size_t>(std::floor(p.x) - left_);
    if (taken_[cell]) return;
    taken_[cell] = true;
    points_.push_back(p);
  }
  const std::vector<PixelPoint>& Points() const { return points_; }

 private:
  PixelRect area_;
  double left_, top_;  // the pixel of the area's top left corner
  std::size_t width_;
  std::vector<bool> taken_;
  std::vector<PixelPoint> points_;
};

MappedLine StartMappedLine(const LineSeries& s, const PixelRect& plot) {
  MappedLine mapped;
  mapped.series = &s;
  const double reach = s.line_width_px + s.marker_size_px + 2;
  mapped.clip = {plot.left - reach, plot.top - reach, plot.right + reach, plot.bottom + reach};
  return mapped;
}

// The long series of the UDRE charts: a reduced line without markers.
bool IsReducedLineOnly(const LineSeries& s, bool reduce) {
  return reduce && s.line != LineStyle::None && s.marker == MarkerShape::None;
}

void MapPointByPoint(const LineSeries& s, AxisMapping mx, AxisMapping my, bool reduce, MappedLine& mapped) {
  const bool with_line = s.line != LineStyle::None;
  ColumnReducer reducer(mapped.polyline);
  std::optional<MarkerCollector> markers;
  if (s.marker != MarkerShape::None) markers.emplace(mapped.clip);
  const PointData data = s.Points();
  for (std::size_t i = 0; i < data.count; ++i) {
    // A non-finite x or y maps to a non-finite position, so one test skips both.
    const PixelPoint p{mx(data.x[i]), my(data.y[i])};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (markers) markers->Add(p);
    if (!with_line) continue;
    if (reduce) reducer.Add(p);
    else mapped.polyline.push_back(p);
  }
  reducer.Finish();
  if (markers) mapped.markers = markers->Points();
}

}  // namespace

std::vector<MappedLine> MapLines(const Chart& chart, AxisMapping mx, AxisMapping my, const PixelRect& plot,
                                 bool reduce) {
  std::vector<MappedLine> lines;
  for (const LineSeries& s : chart.lines) {
    MappedLine mapped = StartMappedLine(s, plot);
    mapped.reduced = reduce;
    if (IsReducedLineOnly(s, reduce)) {
      const PointData data = s.Points();
      ColumnReducer reducer(mapped.polyline);
      reducer.AddMapped(data.x, data.y, data.count, mx, my);
      reducer.Finish();
    } else {
      MapPointByPoint(s, mx, my, reduce, mapped);
    }
    lines.push_back(std::move(mapped));
  }
  return lines;
}

}  // namespace chartrender
