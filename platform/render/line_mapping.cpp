#include "line_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "concurrent_tasks.h"

namespace chartrender {
namespace {

// Markers are drawn once per pixel position: more points on the same pixel
// would not change the picture.
class MarkerCollector {
 public:
  explicit MarkerCollector(const PixelRect& area)
      : area_(area),
        width_(static_cast<std::size_t>(std::ceil(area.right - area.left)) + 1),
        taken_(width_ * (static_cast<std::size_t>(std::ceil(area.bottom - area.top)) + 1), false) {}

  void Add(const PixelPoint& p) {
    if (p.x < area_.left || p.x > area_.right || p.y < area_.top || p.y > area_.bottom) return;
    const std::size_t cell = static_cast<std::size_t>(std::lround(p.y - area_.top)) * width_ +
                             static_cast<std::size_t>(std::lround(p.x - area_.left));
    if (taken_[cell]) return;
    taken_[cell] = true;
    points_.push_back(p);
  }
  const std::vector<PixelPoint>& Points() const { return points_; }

 private:
  PixelRect area_;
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

// Mapping and reducing a month's series of millions of points takes
// milliseconds. The reduction starts afresh at every new pixel column, so a
// long series is cut there into pieces of about this many points, which are
// reduced at the same time and joined.
constexpr std::size_t kPointsPerPiece = 50'000;
constexpr std::size_t kMostPieces = 16;  // in all; the threads take them as they come

// A stretch [begin, end) of the points of one reduced series.
struct Piece {
  std::size_t line = 0;
  std::size_t begin = 0, end = 0;
  std::vector<PixelPoint> reduced;
};

std::vector<Piece> CutIntoPieces(const Chart& chart, AxisMapping mx, AxisMapping my, bool reduce) {
  std::size_t points = 0;
  for (const LineSeries& s : chart.lines) {
    if (IsReducedLineOnly(s, reduce)) points += s.Points().count;
  }
  const std::size_t wanted = std::clamp<std::size_t>(points / kPointsPerPiece, 1, kMostPieces);
  std::vector<Piece> pieces;
  for (std::size_t k = 0; k < chart.lines.size(); ++k) {
    const LineSeries& s = chart.lines[k];
    if (!IsReducedLineOnly(s, reduce)) continue;
    const PointData data = s.Points();
    // Every series gets at least one piece, long ones their share of the rest.
    const std::size_t parts = std::max<std::size_t>(1, points == 0 ? 1 : wanted * data.count / points);
    std::size_t begin = 0;
    for (std::size_t part = 1; part <= parts; ++part) {
      const std::size_t end = part == parts
                                  ? data.count
                                  : NextColumnStart(data.x, data.y, data.count,
                                                    std::max(begin, data.count * part / parts), mx, my);
      if (end > begin) pieces.push_back({k, begin, end, {}});
      begin = end;
    }
  }
  return pieces;
}

}  // namespace

std::vector<MappedLine> MapLines(const Chart& chart, AxisMapping mx, AxisMapping my, const PixelRect& plot,
                                 bool reduce) {
  std::vector<MappedLine> lines;
  for (const LineSeries& s : chart.lines) lines.push_back(StartMappedLine(s, plot));
  std::vector<Piece> pieces = CutIntoPieces(chart, mx, my, reduce);

  // Tasks: the pieces, then every other series whole. Short charts are
  // mapped here: starting a thread costs more than mapping them.
  std::vector<std::size_t> whole;
  for (std::size_t k = 0; k < chart.lines.size(); ++k) {
    if (!IsReducedLineOnly(chart.lines[k], reduce)) whole.push_back(k);
  }
  auto task = [&](std::size_t t) {
    if (t >= pieces.size()) {
      const std::size_t k = whole[t - pieces.size()];
      MapPointByPoint(chart.lines[k], mx, my, reduce, lines[k]);
      return;
    }
    Piece& piece = pieces[t];
    const PointData data = chart.lines[piece.line].Points();
    ColumnReducer reducer(piece.reduced);
    reducer.AddMapped(data.x + piece.begin, data.y + piece.begin, piece.end - piece.begin, mx, my);
    reducer.Finish();
  };
  const std::size_t tasks = pieces.size() + whole.size();
  std::size_t reduced_points = 0;
  for (const Piece& piece : pieces) reduced_points += piece.end - piece.begin;
  if (pieces.size() > 1 && reduced_points >= 2 * kPointsPerPiece) {
    RunConcurrently(tasks, task);
  } else {
    for (std::size_t t = 0; t < tasks; ++t) task(t);
  }
  for (Piece& piece : pieces) {
    std::vector<PixelPoint>& polyline = lines[piece.line].polyline;
    if (polyline.empty()) polyline = std::move(piece.reduced);
    else polyline.insert(polyline.end(), piece.reduced.begin(), piece.reduced.end());
  }
  return lines;
}

}  // namespace chartrender
