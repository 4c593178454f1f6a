// The one chart renderer: draws a chartrender::Chart with cairo and pango.
#pragma once

#include <cairo.h>

#include <string>

#include "chart_model.h"
#include "image.h"

namespace chartrender {

// Draws the whole chart (panel, back wall, title, axes, series, legend) into
// cr, covering width x height device pixels from the origin. Line series are
// reduced to what each pixel column shows before stroking, so the cost follows
// the pixels, not the number of points.
void DrawChart(cairo_t* cr, int width, int height, const Chart& chart);

struct DrawOptions {
  // Off only to check that the reduction does not change the picture.
  bool reduce_lines_to_pixel_columns = true;
  // Off only to check that markers stamped from one drawn marker look as
  // markers stroked one by one.
  bool stamp_markers = true;
};
void DrawChart(cairo_t* cr, int width, int height, const Chart& chart, const DrawOptions& options);

// Draws the chart off screen into a new image of the given size.
// Raises std::invalid_argument for a size without pixels.
Image RenderChart(const Chart& chart, int width, int height);

// Draws the chart off screen and writes it as a 24-bit bitmap file, the
// pixels encoded straight from the drawing; as WriteBmpFile, through a
// temporary file renamed over path. Raises ImageWriteError when the file
// cannot be written.
void WriteChartBmp(const Chart& chart, int width, int height, const std::string& path);

}  // namespace chartrender
