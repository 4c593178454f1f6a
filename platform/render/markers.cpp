#include "markers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace chartrender {
namespace {

void Segment(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

// The outline of a star of n points on a circle of radius `outer`, with its
// inner corners at radius `inner`, a point at the top.
void Star(cairo_t* cr, double x, double y, int n, double outer, double inner) {
  for (int k = 0; k < 2 * n; ++k) {
    const double angle = -M_PI / 2 + M_PI * k / n;
    const double radius = k % 2 == 0 ? outer : inner;
    const double px = x + radius * std::cos(angle), py = y + radius * std::sin(angle);
    if (k == 0) cairo_move_to(cr, px, py);
    else cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

// Dash lengths in line widths: dash, gap[, dot, gap]. Dots are square, one
// line width long: as round ones look at these widths, and far cheaper to
// stroke by the thousand.
constexpr double kDottedPattern[] = {1, 1.5};
constexpr double kDashDotPattern[] = {6, 2, 1, 2};
constexpr double kDashedPattern[] = {6, 3};

std::vector<double> Pattern(LineStyle style) {
  switch (style) {
    case LineStyle::Dotted:
      return {std::begin(kDottedPattern), std::end(kDottedPattern)};
    case LineStyle::DashDot:
      return {std::begin(kDashDotPattern), std::end(kDashDotPattern)};
    case LineStyle::Dashed:
      return {std::begin(kDashedPattern), std::end(kDashedPattern)};
    case LineStyle::Solid:
    case LineStyle::None:
      break;
  }
  return {};
}

// Dashes scale with the line, but never below the pattern of a 1-pixel line.
double DashUnit(double width) { return std::max(width, 1.0); }

}  // namespace

void AddMarkerPath(cairo_t* cr, MarkerShape shape, double x, double y, double size) {
  const double h = size / 2;
  const double d = h * 0.8;  // diagonal arms and the square look as large as the others
  switch (shape) {
    case MarkerShape::None:
      break;
    case MarkerShape::Plus:
      Segment(cr, x - h, y, x + h, y);
      Segment(cr, x, y - h, x, y + h);
      break;
    case MarkerShape::Cross:
      Segment(cr, x - d, y - d, x + d, y + d);
      Segment(cr, x - d, y + d, x + d, y - d);
      break;
    case MarkerShape::Star: {  // six arms: neither a plus nor a cross
      const double dx = h * std::cos(M_PI / 6), dy = h * std::sin(M_PI / 6);
      Segment(cr, x, y - h, x, y + h);
      Segment(cr, x - dx, y - dy, x + dx, y + dy);
      Segment(cr, x - dx, y + dy, x + dx, y - dy);
      break;
    }
    case MarkerShape::Circle:
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, h, 0, 2 * M_PI);
      cairo_close_path(cr);
      break;
    case MarkerShape::Square:
      cairo_rectangle(cr, x - d, y - d, 2 * d, 2 * d);
      break;
    case MarkerShape::Diamond:
      cairo_move_to(cr, x, y - h);
      cairo_line_to(cr, x + h, y);
      cairo_line_to(cr, x, y + h);
      cairo_line_to(cr, x - h, y);
      cairo_close_path(cr);
      break;
    case MarkerShape::Pentagram:  // stars reach a little further: their points are thin
      Star(cr, x, y, 5, h * 1.25, h * 1.25 * 0.382);
      break;
    case MarkerShape::Hexagram:
      Star(cr, x, y, 6, h * 1.2, h * 1.2 * 0.577);
      break;
  }
}

std::vector<double> DashLengths(LineStyle style, double width) {
  std::vector<double> dashes = Pattern(style);
  for (double& dash : dashes) dash *= DashUnit(width);
  return dashes;
}

void SetLineDash(cairo_t* cr, LineStyle style, double width, double phase) {
  const std::vector<double> dashes = DashLengths(style, width);
  cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), dashes.empty() ? 0 : phase);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

double DashPeriod(LineStyle style, double width) {
  double period = 0;
  for (double dash : Pattern(style)) period += dash;
  return period * DashUnit(width);
}

namespace {

// The device pixel a point falls in, as (column, row).
struct Cell {
  long col = 0, row = 0;
};

Cell CellOf(const PixelPoint& p) {
  return {static_cast<long>(std::floor(p.x)), static_cast<long>(std::floor(p.y))};
}

// The device pixels that the points fall in, each once, of those whose
// marker can reach what cr paints (within `reach` pixels of its clip); low
// and high bound them.
std::vector<Cell> DistinctCells(cairo_t* cr, const std::vector<PixelPoint>& points, long reach, Cell& low,
                                Cell& high) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  // Row-major keys; the order does not change the sum of the stamps. Cairo
  // coordinates stay within +-2^23, and so do the clip's cells.
  std::vector<long long> keys;
  constexpr long long kSpan = 1LL << 24, kOffset = kSpan / 2;
  for (const PixelPoint& p : points) {
    if (!(p.x >= x1 - reach && p.x < x2 + reach && p.y >= y1 - reach && p.y < y2 + reach)) continue;
    const Cell c = CellOf(p);
    keys.push_back((c.row + kOffset) * kSpan + (c.col + kOffset));
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<Cell> cells;
  for (const long long key : keys) {
    const Cell c{static_cast<long>(key % kSpan - kOffset), static_cast<long>(key / kSpan - kOffset)};
    if (cells.empty()) low = high = c;
    low = {std::min(low.col, c.col), std::min(low.row, c.row)};
    high = {std::max(high.col, c.col), std::max(high.row, c.row)};
    cells.push_back(c);
  }
  return cells;
}

void SetMarkerPen(cairo_t* cr, const MarkerPen& pen) {
  cairo_set_line_width(cr, pen.line_width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  SetLineDash(cr, LineStyle::Solid, 1);
}

// Pixels from a marker's centre pixel to the edge of its stamp, with room
// for the stars' points and mitred corners.
long StampRadius(const MarkerPen& pen) {
  return static_cast<long>(std::ceil(0.65 * pen.size + 2 * pen.line_width + 1));
}

// The coverage (0 to 255) of one marker drawn at the centre of the middle
// pixel of a square of 2 * radius + 1 pixels.
class MarkerStamp {
 public:
  explicit MarkerStamp(const MarkerPen& pen) : radius_(StampRadius(pen)), side_(2 * radius_ + 1) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, side_, side_);
    cairo_t* cr = cairo_create(surface);
    SetMarkerPen(cr, pen);
    AddMarkerPath(cr, pen.shape, radius_ + 0.5, radius_ + 0.5, pen.size);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (data != nullptr) {
      for (long row = 0; row < side_; ++row)
        coverage_.insert(coverage_.end(), data + row * stride, data + row * stride + side_);
    }
    cairo_surface_destroy(surface);
  }

  long radius() const { return radius_; }

  // Adds the marker centred on the pixel (col, row) of an A8 image that holds
  // the whole stamp there, as painting it over what is there would.
  void AddTo(unsigned char* data, int stride, long col, long row) const {
    if (coverage_.empty()) return;
    for (long y = 0; y < side_; ++y) {
      unsigned char* out = data + (row - radius_ + y) * stride + (col - radius_);
      const unsigned char* in = coverage_.data() + y * side_;
      for (long x = 0; x < side_; ++x) {
        const unsigned a = out[x], b = in[x];
        out[x] = static_cast<unsigned char>(a + b - (a * b + 127) / 255);
      }
    }
  }

 private:
  long radius_;
  long side_;
  std::vector<unsigned char> coverage_;
};

}  // namespace

void StampMarkers(cairo_t* cr, const std::vector<PixelPoint>& points, const MarkerPen& pen) {
  if (pen.shape == MarkerShape::None) return;
  const MarkerStamp stamp(pen);
  const long r = stamp.radius();
  Cell low, high;
  const std::vector<Cell> cells = DistinctCells(cr, points, r, low, high);
  if (cells.empty()) return;
  const long width = high.col - low.col + 1 + 2 * r, height = high.row - low.row + 1 + 2 * r;
  cairo_surface_t* mask =
      cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(width), static_cast<int>(height));
  unsigned char* data = cairo_image_surface_get_data(mask);
  if (data != nullptr) {
    cairo_surface_flush(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (const Cell& c : cells) stamp.AddTo(data, stride, c.col - low.col + r, c.row - low.row + r);
    cairo_surface_mark_dirty(mask);
    cairo_set_source_rgb(cr, pen.color.r, pen.color.g, pen.color.b);
    cairo_mask_surface(cr, mask, static_cast<double>(low.col - r), static_cast<double>(low.row - r));
  }
  cairo_surface_destroy(mask);
}

void StrokeMarkers(cairo_t* cr, const std::vector<PixelPoint>& points, const MarkerPen& pen) {
  if (pen.shape == MarkerShape::None) return;
  Cell low, high;
  cairo_set_source_rgb(cr, pen.color.r, pen.color.g, pen.color.b);
  SetMarkerPen(cr, pen);
  for (const Cell& c : DistinctCells(cr, points, StampRadius(pen), low, high)) {
    AddMarkerPath(cr, pen.shape, c.col + 0.5, c.row + 0.5, pen.size);
    cairo_stroke(cr);
  }
}

}  // namespace chartrender
