// Marker shapes and line dash patterns as cairo paths and settings.
#pragma once

#include <cairo.h>

#include <vector>

#include "chart_model.h"
#include "polyline.h"

namespace chartrender {

// Adds the outline of one marker of the given size centred on (x, y) to the
// current path, as closed or separate subpaths (to be stroked).
void AddMarkerPath(cairo_t* cr, MarkerShape shape, double x, double y, double size);

// Sets the dash pattern of a line style for the given line width.
// The pattern starts `phase` along its period.
void SetLineDash(cairo_t* cr, LineStyle style, double width, double phase = 0);

// The length after which the dash pattern of a line style repeats (0 for a
// solid line or none).
double DashPeriod(LineStyle style, double width);

// The lengths of dash, gap[, dash, gap] in pixels; none for a solid line.
std::vector<double> DashLengths(LineStyle style, double width);

// How the markers of one series are painted.
struct MarkerPen {
  MarkerShape shape = MarkerShape::None;
  double size = 7;        // width and height of a marker
  double line_width = 1;  // of its outline
  Rgb color;
};

// Paints a marker at the centre of every device pixel that one of the points
// falls in, once per pixel however many points it holds: each is stamped
// from one marker drawn beforehand, so a marker costs a copy of a few
// pixels instead of a stroke. Markers that overlap add up as if painted one
// over the other.
void StampMarkers(cairo_t* cr, const std::vector<PixelPoint>& points, const MarkerPen& pen);

// The same picture stroked marker by marker, for comparison.
void StrokeMarkers(cairo_t* cr, const std::vector<PixelPoint>& points, const MarkerPen& pen);

}  // namespace chartrender
