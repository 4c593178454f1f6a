// What a chart shows, independent of the component that built it.
// Both chart layers (the chart component behind the UDRE forms and the
// graphics run-time behind the gap plotter) describe their charts with these
// types and hand them to one renderer (chart_renderer.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace chartrender {

// Colour channels 0..1.
struct Rgb {
  double r = 0, g = 0, b = 0;
};

enum class LineStyle { None, Solid, Dotted, DashDot, Dashed };
enum class MarkerShape { None, Plus, Circle, Star, Cross, Square, Diamond, Hexagram, Pentagram };

struct Axis {
  std::string title;
  double title_font_pt = 10;  // points at 96 dpi
  double label_font_pt = 8;
  // Automatic ends follow the data with round ("nice") limits; a fixed end is used as given.
  bool automatic_minimum = true;
  bool automatic_maximum = true;
  double minimum = 0;
  double maximum = 0;
  bool grid = false;  // grid lines at this axis's ticks (Chart::show_grid draws both)
};

// Points held elsewhere, drawn without copying them; they must stay valid
// while the chart is drawn.
struct PointData {
  const double* x = nullptr;
  const double* y = nullptr;
  std::size_t count = 0;
};

// A polyline through the points in the order given (the caller orders them).
struct LineSeries {
  std::vector<double> x, y;
  PointData external;  // used in place of x and y when those are empty
  // The caller keeps x ascending (non-finite x only at the ends), so the
  // outermost points give the x extent without a pass over all of them.
  bool x_ascending = false;
  Rgb color;
  LineStyle line = LineStyle::Solid;
  MarkerShape marker = MarkerShape::None;
  double line_width_px = 1.5;
  double marker_size_px = 7;  // width and height of a marker
  std::string legend_label;

  PointData Points() const {
    if (x.empty() && y.empty()) return external;
    return {x.data(), y.data(), x.size() < y.size() ? x.size() : y.size()};
  }
};

// One vertical bar per point, from 0 to y, centred on x. The bars take 60 %
// of the smallest distance between neighbouring x values, so gaps separate them.
struct BarSeries {
  std::vector<double> x, y;
  Rgb color;
  std::vector<Rgb> point_colors;  // per bar; empty (or shorter) means the series colour
  std::string legend_label;
};

struct Chart {
  std::vector<std::string> title_lines;
  double title_font_pt = 12;
  Rgb panel_color{0.94, 0.94, 0.94};  // area around the plot
  Rgb back_wall_color{1, 1, 1};       // plot area
  bool back_wall_filled = true;
  Axis bottom;
  Axis left;
  std::vector<LineSeries> lines;
  std::vector<BarSeries> bars;
  bool show_legend = false;  // drawn beside the plot area, never over the data
  bool show_grid = false;
};

}  // namespace chartrender
