// Line series mapped to device space, ready to be stroked.
#pragma once

#include <vector>

#include "chart_model.h"
#include "polyline.h"

namespace chartrender {

// A line series mapped to device space: its (reduced) polyline and its markers.
struct MappedLine {
  const LineSeries* series = nullptr;
  PixelRect clip;  // the plot area widened by what the pen and markers reach
  std::vector<PixelPoint> polyline;
  bool reduced = false;             // the polyline holds at most four points a pixel column
  std::vector<PixelPoint> markers;  // one per pixel position
};

// Maps every line series of the chart, in series order, with points whose x
// or y is not finite skipped. With reduce, each polyline is reduced to what
// each pixel column shows (ColumnReducer).
std::vector<MappedLine> MapLines(const Chart& chart, AxisMapping mx, AxisMapping my, const PixelRect& plot,
                                 bool reduce);

}  // namespace chartrender
