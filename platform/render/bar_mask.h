// Painting many small upright bars at once.
#pragma once

#include <cairo.h>

#include <vector>

#include "chart_model.h"
#include "polyline.h"

namespace chartrender {

// Paints the bars (device pixels) in the colour, antialiased by the share of
// each pixel that a bar covers. Bars that overlap add up as if painted one
// over another. One mask for all of them: cairo's fill of a path of
// thousands of unaligned rectangles costs some ten times as much.
void PaintBars(cairo_t* cr, const std::vector<PixelRect>& bars, const Rgb& color);

}  // namespace chartrender
