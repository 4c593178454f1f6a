#include "markers.h"

#include <algorithm>
#include <cmath>

namespace chartrender {
namespace {

void Segment(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

// A star polygon through every step-th of n points on a circle, starting at the top.
void StarPolygon(cairo_t* cr, double x, double y, double radius, int n, int step, double turn) {
  for (int k = 0; k <= n; ++k) {
    const double angle = -M_PI / 2 + turn + 2 * M_PI * ((k * step) % n) / n;
    const double px = x + radius * std::cos(angle), py = y + radius * std::sin(angle);
    if (k == 0) cairo_move_to(cr, px, py);
    else cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

}  // namespace

void AddMarkerPath(cairo_t* cr, MarkerShape shape, double x, double y, double size) {
  const double h = size / 2;
  const double d = h * 0.8;  // diagonal arms look as long as straight ones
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
    case MarkerShape::Star:
      Segment(cr, x - h, y, x + h, y);
      Segment(cr, x, y - h, x, y + h);
      Segment(cr, x - d, y - d, x + d, y + d);
      Segment(cr, x - d, y + d, x + d, y - d);
      break;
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
    case MarkerShape::Pentagram:
      StarPolygon(cr, x, y, h * 1.2, 5, 2, 0);
      break;
    case MarkerShape::Hexagram:
      StarPolygon(cr, x, y, h * 1.2, 3, 1, 0);
      StarPolygon(cr, x, y, h * 1.2, 3, 1, M_PI);
      break;
  }
}

void SetLineDash(cairo_t* cr, LineStyle style, double width) {
  const double w = std::max(width, 1.0);
  switch (style) {
    case LineStyle::Dotted: {
      const double dashes[] = {0.01, 2.5 * w};  // round caps turn the tiny dashes into dots
      cairo_set_dash(cr, dashes, 2, 0);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      break;
    }
    case LineStyle::DashDot: {
      const double dashes[] = {6 * w, 2.5 * w, 0.01, 2.5 * w};
      cairo_set_dash(cr, dashes, 4, 0);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      break;
    }
    case LineStyle::Dashed: {
      const double dashes[] = {6 * w, 3 * w};
      cairo_set_dash(cr, dashes, 2, 0);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      break;
    }
    case LineStyle::Solid:
    case LineStyle::None:
      cairo_set_dash(cr, nullptr, 0, 0);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      break;
  }
}

}  // namespace chartrender
