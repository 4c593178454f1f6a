// Drawing one area of an image in vertical strips on several threads.
//
// Stroking the lines of a long series is the costliest part of a chart
// (milliseconds per chart even after the reduction to pixel columns), and it
// splits well: each strip of the plot area is drawn by its own thread with
// its own cairo context, straight into the image. Each strip is clipped at
// its own columns, so a few antialiased pixels at the seams shade one level
// apart from drawing the area at once; the picture is the same on every run.
#pragma once

#include <cairo.h>

#include <functional>

#include "polyline.h"

namespace chartrender {

// Calls paint once per strip of `area` (whole pixels), concurrently, each
// time with a context whose user space is cr's device space, clipped to
// `area`, and with cr's antialias, tolerance, operator and line settings.
// paint must only read shared data. Returns false, without drawing, when cr
// is not a plain image context (other target, transformed, or clipped to
// anything but `area`, or reaching outside the image); the caller then
// paints on cr itself.
bool PaintInStrips(cairo_t* cr, const PixelRect& area, const std::function<void(cairo_t*)>& paint);

}  // namespace chartrender
