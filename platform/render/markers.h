// Marker shapes and line dash patterns as cairo paths and settings.
#pragma once

#include <cairo.h>

#include "chart_model.h"

namespace chartrender {

// Adds the outline of one marker of the given size centred on (x, y) to the
// current path, as closed or separate subpaths (to be stroked).
void AddMarkerPath(cairo_t* cr, MarkerShape shape, double x, double y, double size);

// Sets the dash pattern of a line style for the given line width.
void SetLineDash(cairo_t* cr, LineStyle style, double width);

}  // namespace chartrender
