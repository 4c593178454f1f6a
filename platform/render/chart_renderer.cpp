#include "chart_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "axis_scale.h"
#include "bar_mask.h"
#include "cairo_handles.h"
#include "line_mapping.h"
#include "markers.h"
#include "polyline.h"
#include "text.h"
#include "title_lines.h"

namespace chartrender {
namespace {

// Layout in device pixels.
constexpr double kMargin = 12;
constexpr double kTitleGap = 10;
constexpr std::size_t kMostTitleLines = 3;  // more would shrink the plot too far
constexpr double kTickLength = 5;
constexpr double kLabelPad = 4;      // between a tick and its label
constexpr double kAxisTitleGap = 8;  // between the labels and the axis title
constexpr double kLegendGap = 14;    // between the plot area and the legend
constexpr double kLegendPad = 8;
constexpr double kLegendSample = 36;   // shortest line sample
constexpr double kLegendLabelGap = 6;  // between the sample and the label
constexpr double kLegendFontPt = 9;
constexpr double kBarWidthOfSlot = 0.6;

const Rgb kAxisColor{0.25, 0.25, 0.25};
const Rgb kTextColor{0.1, 0.1, 0.1};
const Rgb kGridColor{0.82, 0.82, 0.82};

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Extent {
  double low = kInf, high = -kInf;
  void Add(double v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  bool Empty() const { return low > high; }
};

struct DataExtents {
  Extent x, y;
  bool has_bars = false;
};

void SetSource(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// The smallest distance between neighbouring distinct x values of all bars,
// the room one bar has; 1 when there is only one x value.
double BarSlot(const Chart& chart) {
  std::vector<double> xs;
  for (const BarSeries& s : chart.bars) {
    for (std::size_t i = 0; i < std::min(s.x.size(), s.y.size()); ++i) {
      if (std::isfinite(s.x[i]) && std::isfinite(s.y[i])) xs.push_back(s.x[i]);
    }
  }
  std::sort(xs.begin(), xs.end());
  double slot = kInf;
  for (std::size_t i = 1; i < xs.size(); ++i) {
    if (xs[i] > xs[i - 1]) slot = std::min(slot, xs[i] - xs[i - 1]);
  }
  return std::isfinite(slot) ? slot : 1;
}

// The x extent of the points with finite x and y, from both ends of a
// series whose x ascends.
void AddAscendingXExtent(const PointData& p, Extent& x) {
  auto finite = [&p](std::size_t i) { return std::isfinite(p.x[i]) && std::isfinite(p.y[i]); };
  std::size_t first = 0;
  while (first < p.count && !finite(first)) ++first;
  if (first == p.count) return;
  std::size_t last = p.count - 1;
  while (!finite(last)) --last;
  x.Add(p.x[first]);
  x.Add(p.x[last]);
}

// Extents are measured only for axes with an automatic end; a fixed axis
// never looks at them.
DataExtents MeasureData(const Chart& chart, double bar_slot) {
  DataExtents e;
  const bool need_x = chart.bottom.automatic_minimum || chart.bottom.automatic_maximum;
  const bool need_y = chart.left.automatic_minimum || chart.left.automatic_maximum;
  for (const LineSeries& s : chart.lines) {
    const PointData p = s.Points();
    if (!need_y && s.x_ascending) {
      if (need_x) AddAscendingXExtent(p, e.x);
      continue;
    }
    if (!need_x && !need_y) continue;
    for (std::size_t i = 0; i < p.count; ++i) {
      if (!std::isfinite(p.x[i]) || !std::isfinite(p.y[i])) continue;
      e.x.Add(p.x[i]);
      e.y.Add(p.y[i]);
    }
  }
  // Automatic ends round out to the ticks that enclose the data, with no
  // room added for markers: one at the edge is cut by the frame.
  // Bars keep half a bar of room beyond their outer edges, and start at 0.
  const double half_extent = bar_slot * kBarWidthOfSlot;
  for (const BarSeries& s : chart.bars) {
    for (std::size_t i = 0; i < std::min(s.x.size(), s.y.size()); ++i) {
      if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) continue;
      e.x.Add(s.x[i] - half_extent);
      e.x.Add(s.x[i] + half_extent);
      e.y.Add(0);
      e.y.Add(s.y[i] * 1.03);  // a little room above the highest bar
      e.has_bars = true;
    }
  }
  return e;
}

AxisScale ScaleAxis(const Axis& axis, const Extent& data, bool tight, double length_px,
                    const TextPainter& text, bool horizontal) {
  ScaleRequest r;
  r.data_low = data.Empty() ? 0 : data.low;
  r.data_high = data.Empty() ? 1 : data.high;
  r.automatic_minimum = axis.automatic_minimum;
  r.automatic_maximum = axis.automatic_maximum;
  r.fixed_minimum = axis.minimum;
  r.fixed_maximum = axis.maximum;
  r.tight = tight;
  r.length_px = length_px;
  const double size_pt = axis.label_font_pt;
  r.label_extent_px = [&text, size_pt, horizontal](const std::string& label) {
    const TextSize s = text.Measure(label, size_pt);
    return horizontal ? s.width : s.height;
  };
  r.label_gap_px = horizontal ? 16 : 8;
  r.min_tick_spacing_px = horizontal ? 40 : 36;
  // A label's height is small beside its width: upright labels count as short later.
  r.short_label_ratio = horizontal ? 4 : 6;
  return ChooseScale(r);
}

double WidestLabel(const AxisScale& scale, const TextPainter& text, double size_pt) {
  double widest = 0;
  for (const std::string& label : scale.labels) widest = std::max(widest, text.Measure(label, size_pt).width);
  return widest;
}

struct LegendEntry {
  std::string label;
  Rgb color;
  LineStyle line = LineStyle::Solid;
  MarkerShape marker = MarkerShape::None;
  double line_width = 1.5;
  double marker_size = 7;
  bool bar = false;
};

std::vector<LegendEntry> LegendEntries(const Chart& chart) {
  std::vector<LegendEntry> entries;
  for (const LineSeries& s : chart.lines) {
    entries.push_back({s.legend_label, s.color, s.line, s.marker, s.line_width_px, s.marker_size_px, false});
  }
  for (const BarSeries& s : chart.bars) entries.push_back({s.legend_label, s.color, {}, {}, 0, 0, true});
  return entries;
}

// The legend's size: its entries in rows of one height, each with a line
// sample that shows two periods of its dash pattern on each side of the
// marker.
struct LegendBox {
  std::vector<LegendEntry> entries;
  double sample = kLegendSample;
  double row = 0;
  double width = 0;
  double Height() const { return entries.size() * row + 2 * kLegendPad; }
};

LegendBox LayOutLegend(std::vector<LegendEntry> entries, const TextPainter& text, double room_height) {
  LegendBox box;
  box.entries = std::move(entries);
  if (box.entries.empty()) return box;
  double widest = 0, text_height = 0;
  for (const LegendEntry& e : box.entries) {
    const TextSize s = text.Measure(e.label, kLegendFontPt);
    widest = std::max(widest, s.width);
    text_height = std::max(text_height, s.height);
    box.row = std::max(box.row, std::max(s.height, e.marker_size) + 4);
    const double marker_room = e.marker == MarkerShape::None ? 0 : e.marker_size / 2 + 2;
    box.sample = std::max(box.sample, std::ceil(2 * (2 * DashPeriod(e.line, e.line_width) + marker_room)));
  }
  // Rows close up rather than run off the chart, down to the height of the text.
  const double fitting_row = (room_height - 2 * kLegendPad) / box.entries.size();
  box.row = std::max(std::min(box.row, fitting_row), text_height);
  box.width = std::ceil(2 * kLegendPad + box.sample + kLegendLabelGap + widest);
  return box;
}

// A series in a very light colour (white or yellow, say) would all but vanish
// on a white plot area, so it is drawn over a thin grey halo.
constexpr Rgb kHaloColor{0.55, 0.55, 0.55};
constexpr double kHaloWidthPx = 1;

bool NeedsHalo(const Rgb& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b > 0.9; }

// The colour and width a series is stroked with: its own, or its halo's.
struct Pen {
  Rgb color;
  double width;
  double dash_width = 0;  // the width the dash pattern is measured in
};

// Strokes the segments in their order. Segments that meet are one subpath,
// so that they join as the line does. Dense data give thousands of
// crossing segments, and one path of them is slow to fill (a dotted one
// above all: each dot is a figure of its own), so they are stroked 16 at a
// time (about where the cost per piece stops falling). A solid line's
// breaks get round caps, which look like the round join they replace; a
// dashed line keeps its caps, and each piece starts its pattern where the
// last one left off, as the pattern starts afresh with every new subpath of
// one path.
void StrokeSegments(cairo_t* cr, const std::vector<PixelSegment>& segments, LineStyle style,
                    const Pen& pen_style) {
  if (segments.empty()) return;
  SetSource(cr, pen_style.color);
  cairo_set_line_width(cr, pen_style.width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const cairo_line_cap_t cap = cairo_get_line_cap(cr);
  // The pattern's unit follows the series' own width, also under the halo.
  const bool solid = style == LineStyle::Solid;
  SetLineDash(cr, style, pen_style.dash_width);
  const double period = DashPeriod(style, pen_style.dash_width);
  if (solid) cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  constexpr int kSegmentsPerStroke = 16;
  cairo_new_path(cr);
  bool path_empty = true;
  int in_piece = 0;
  double travelled = 0;    // along the current subpath
  double piece_phase = 0;  // where the dash pattern of the piece being built starts
  const auto stroke_piece = [&] {
    if (!path_empty) {
      if (!solid) SetLineDash(cr, style, pen_style.dash_width, piece_phase);
      cairo_stroke(cr);
    }
    path_empty = true;
    in_piece = 0;
  };
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const PixelPoint a = segments[i].from, b = segments[i].to;
    const bool joined = i > 0 && a.x == segments[i - 1].to.x && a.y == segments[i - 1].to.y;
    if (!joined && !solid) {
      stroke_piece();
      travelled = 0;
    }
    if (in_piece == kSegmentsPerStroke) stroke_piece();
    if (path_empty || !joined) {
      if (path_empty) piece_phase = period > 0 ? std::fmod(travelled, period) : 0;
      cairo_move_to(cr, a.x, a.y);
    }
    cairo_line_to(cr, b.x, b.y);
    travelled += std::hypot(b.x - a.x, b.y - a.y);
    ++in_piece;
    path_empty = false;
  }
  stroke_piece();
  cairo_new_path(cr);
  cairo_set_line_cap(cr, cap);
}

// A reduced line: the bars of its dense columns through one mask (for a
// dashed line, the dashes along them), then the steps between columns. A
// solid line's bars reach as far as its round joins, a dashed line's stop at
// the points, as its butt caps do.
void PaintColumnLine(cairo_t* cr, LineStyle style, const std::vector<PixelPoint>& points,
                     const PixelRect& clip, const Pen& pen_style) {
  const bool solid = style == LineStyle::Solid;
  const ColumnLineParts parts =
      SplitAtPixelColumns(points, pen_style.width, solid ? pen_style.width / 2 : 0, clip);
  PaintBars(cr, solid ? parts.bars : DashBars(parts.bars, DashLengths(style, pen_style.dash_width)),
            pen_style.color);
  StrokeSegments(cr, parts.segments, style, pen_style);
}

void StrokeLine(cairo_t* cr, const LineSeries& s, const std::vector<PixelPoint>& points,
                const PixelRect& clip, const Pen& pen_style, bool reduced) {
  if (s.line == LineStyle::None || points.size() < 2) return;
  if (reduced) PaintColumnLine(cr, s.line, points, clip, pen_style);
  else StrokeSegments(cr, ClippedSegments(points, clip), s.line, pen_style);
}

double MarkerLineWidth(double line_width) { return std::max(1.0, line_width * 0.8); }

void DrawMarkers(cairo_t* cr, const LineSeries& s, const std::vector<PixelPoint>& points, const Pen& pen,
                 bool stamped) {
  const MarkerPen marker{s.marker, s.marker_size_px, pen.width, pen.color};
  if (stamped) StampMarkers(cr, points, marker);
  else StrokeMarkers(cr, points, marker);
}

// Strokes each line, then draws its markers, in series order.
void PaintLines(cairo_t* cr, const std::vector<MappedLine>& lines, bool stamped) {
  for (const MappedLine& line : lines) {
    const LineSeries& s = *line.series;
    const double marker_width = MarkerLineWidth(s.line_width_px);
    if (NeedsHalo(s.color)) {
      StrokeLine(cr, s, line.polyline, line.clip,
                 {kHaloColor, s.line_width_px + kHaloWidthPx, s.line_width_px}, line.reduced);
      if (s.marker != MarkerShape::None)
        DrawMarkers(cr, s, line.markers, {kHaloColor, marker_width + kHaloWidthPx}, stamped);
    }
    StrokeLine(cr, s, line.polyline, line.clip, {s.color, s.line_width_px, s.line_width_px}, line.reduced);
    if (s.marker != MarkerShape::None) DrawMarkers(cr, s, line.markers, {s.color, marker_width}, stamped);
  }
}

void DrawLines(cairo_t* cr, const Chart& chart, AxisMapping mx, AxisMapping my, const PixelRect& plot,
               const DrawOptions& options) {
  PaintLines(cr, MapLines(chart, mx, my, plot, options.reduce_lines_to_pixel_columns), options.stamp_markers);
}

void DrawBars(cairo_t* cr, const BarSeries& s, double slot, AxisMapping mx, AxisMapping my,
              const PixelRect& plot) {
  const double half = slot * kBarWidthOfSlot / 2;
  const double zero = std::clamp(my(0), plot.top - 2, plot.bottom + 2);
  cairo_set_line_width(cr, 1);
  SetLineDash(cr, LineStyle::Solid, 1);
  for (std::size_t i = 0; i < std::min(s.x.size(), s.y.size()); ++i) {
    if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) continue;
    const double left = std::round(mx(s.x[i] - half)), right = std::round(mx(s.x[i] + half));
    if (right < plot.left - 2 || left > plot.right + 2) continue;
    const double top = std::clamp(std::round(my(s.y[i])), plot.top - 2, plot.bottom + 2);
    const Rgb c = i < s.point_colors.size() ? s.point_colors[i] : s.color;
    cairo_rectangle(cr, left, std::min(top, zero), right - left, std::abs(zero - top));
    SetSource(cr, c);
    cairo_fill_preserve(cr);
    SetSource(cr, {c.r * 0.6, c.g * 0.6, c.b * 0.6});
    cairo_stroke(cr);
    if (top == zero) {  // a bar of height 0 still marks its place
      cairo_move_to(cr, left, zero + 0.5);
      cairo_line_to(cr, right, zero + 0.5);
      cairo_stroke(cr);
    }
  }
}

void DrawLegend(cairo_t* cr, const TextPainter& text, const LegendBox& box, double left, double top) {
  cairo_rectangle(cr, left + 0.5, top + 0.5, box.width, box.Height());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  SetSource(cr, kAxisColor);
  cairo_set_line_width(cr, 1);
  SetLineDash(cr, LineStyle::Solid, 1);
  cairo_stroke(cr);
  for (std::size_t k = 0; k < box.entries.size(); ++k) {
    const LegendEntry& e = box.entries[k];
    const double y = std::round(top + kLegendPad + (k + 0.5) * box.row) + 0.5;
    const double x0 = left + kLegendPad, x1 = x0 + box.sample;
    if (e.bar) {
      SetSource(cr, e.color);
      cairo_rectangle(cr, (x0 + x1) / 2 - 6, y - 6, 12, 12);
      cairo_fill(cr);
    } else {
      const auto draw_sample = [&](const Rgb& color, double extra_width) {
        SetSource(cr, color);
        if (e.line != LineStyle::None) {
          cairo_set_line_width(cr, e.line_width + extra_width);
          SetLineDash(cr, e.line, e.line_width);
          cairo_move_to(cr, x0, y);
          cairo_line_to(cr, x1, y);
          cairo_stroke(cr);
        }
        if (e.marker != MarkerShape::None) {
          cairo_set_line_width(cr, MarkerLineWidth(e.line_width) + extra_width);
          SetLineDash(cr, LineStyle::Solid, 1);
          AddMarkerPath(cr, e.marker, (x0 + x1) / 2, y, e.marker_size);
          cairo_stroke(cr);
        }
      };
      if (NeedsHalo(e.color)) draw_sample(kHaloColor, kHaloWidthPx);
      draw_sample(e.color, 0);
    }
    text.Draw(e.label, kLegendFontPt, x1 + kLegendLabelGap, y, 0, 0.5, kTextColor);
  }
}

}  // namespace

void DrawChart(cairo_t* cr, int width, int height, const Chart& chart) {
  DrawChart(cr, width, height, chart, DrawOptions{});
}

void DrawChart(cairo_t* cr, int width, int height, const Chart& chart, const DrawOptions& options) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  SetSource(cr, chart.panel_color);
  cairo_paint(cr);
  const TextPainter text(cr);

  // Title lines, centred at the top; a title wider than the chart wraps and
  // the plot area gives way.
  const std::vector<std::string> title_lines =
      WrapTitle(chart.title_lines, width - 2 * kMargin, kMostTitleLines,
                [&](const std::string& line) { return text.Measure(line, chart.title_font_pt).width; });
  double y = kMargin;
  for (const std::string& line : title_lines) {
    const TextSize s = text.Measure(line, chart.title_font_pt);
    text.Draw(line, chart.title_font_pt, width / 2.0, y, 0.5, 0, kTextColor);
    y += s.height;
  }
  if (!title_lines.empty()) y += kTitleGap;

  // Room around the plot area.
  const double left_label_height = text.Measure("0", chart.left.label_font_pt).height;
  const double bottom_label_height = text.Measure("0", chart.bottom.label_font_pt).height;
  const double left_title_height =
      chart.left.title.empty() ? 0 : text.Measure(chart.left.title, chart.left.title_font_pt).height;
  const double bottom_title_height =
      chart.bottom.title.empty() ? 0 : text.Measure(chart.bottom.title, chart.bottom.title_font_pt).height;

  PixelRect plot;
  plot.top = std::round(y + left_label_height / 2);
  plot.bottom =
      std::round(height - kMargin - (bottom_title_height > 0 ? bottom_title_height + kAxisTitleGap : 0) -
                 bottom_label_height - kLabelPad - kTickLength);
  plot.bottom = std::max(plot.bottom, plot.top + 10);

  const LegendBox legend = LayOutLegend(chart.show_legend ? LegendEntries(chart) : std::vector<LegendEntry>{},
                                        text, height - kMargin - plot.top);

  const double bar_slot = BarSlot(chart);
  const DataExtents data = MeasureData(chart, bar_slot);

  const AxisScale yscale = ScaleAxis(chart.left, data.y, false, plot.bottom - plot.top, text, false);
  plot.left = std::round(kMargin + (left_title_height > 0 ? left_title_height + kAxisTitleGap : 0) +
                         WidestLabel(yscale, text, chart.left.label_font_pt) + kLabelPad + kTickLength);

  // The last bottom label may stick out beyond the plot area by half its width.
  const double legend_room = legend.entries.empty() ? 0 : kLegendGap + legend.width;
  double right_room = kMargin + legend_room + 10;
  AxisScale xscale;
  for (int pass = 0; pass < 2; ++pass) {
    plot.right = std::round(std::max(plot.left + 10, width - right_room));
    xscale = ScaleAxis(chart.bottom, data.x, data.has_bars, plot.right - plot.left, text, true);
    const double overhang =
        xscale.labels.empty() ? 0 : text.Measure(xscale.labels.back(), chart.bottom.label_font_pt).width / 2;
    right_room = kMargin + legend_room + std::max(10.0, overhang + 2);
  }

  const AxisMapping mx{
      plot.left - xscale.minimum * (plot.right - plot.left) / (xscale.maximum - xscale.minimum),
      (plot.right - plot.left) / (xscale.maximum - xscale.minimum)};
  const double yfactor = -(plot.bottom - plot.top) / (yscale.maximum - yscale.minimum);
  const AxisMapping my{plot.bottom - yscale.minimum * yfactor, yfactor};

  // Back wall and grid.
  if (chart.back_wall_filled) {
    cairo_rectangle(cr, plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
    SetSource(cr, chart.back_wall_color);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1);
  SetLineDash(cr, LineStyle::Solid, 1);
  SetSource(cr, kGridColor);
  if (chart.show_grid || chart.bottom.grid) {
    for (double t : xscale.ticks) {
      const double px = std::round(mx(t)) + 0.5;
      cairo_move_to(cr, px, plot.top);
      cairo_line_to(cr, px, plot.bottom);
    }
  }
  if (chart.show_grid || chart.left.grid) {
    for (double t : yscale.ticks) {
      const double py = std::round(my(t)) + 0.5;
      cairo_move_to(cr, plot.left, py);
      cairo_line_to(cr, plot.right, py);
    }
  }
  cairo_stroke(cr);

  // Series, clipped to the plot area.
  cairo_save(cr);
  cairo_rectangle(cr, plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
  cairo_clip(cr);
  for (const BarSeries& s : chart.bars) DrawBars(cr, s, bar_slot, mx, my, plot);
  DrawLines(cr, chart, mx, my, plot, options);
  cairo_restore(cr);

  // Frame, ticks and tick labels.
  cairo_set_line_width(cr, 1);
  SetLineDash(cr, LineStyle::Solid, 1);
  SetSource(cr, kAxisColor);
  cairo_rectangle(cr, plot.left + 0.5, plot.top + 0.5, plot.right - plot.left - 1,
                  plot.bottom - plot.top - 1);
  for (double t : xscale.ticks) {
    const double px = std::round(mx(t)) + 0.5;
    cairo_move_to(cr, px, plot.bottom);
    cairo_line_to(cr, px, plot.bottom + kTickLength);
  }
  for (double t : yscale.ticks) {
    const double py = std::round(my(t)) + 0.5;
    cairo_move_to(cr, plot.left, py);
    cairo_line_to(cr, plot.left - kTickLength, py);
  }
  cairo_stroke(cr);
  for (std::size_t i = 0; i < xscale.ticks.size(); ++i) {
    text.Draw(xscale.labels[i], chart.bottom.label_font_pt, std::round(mx(xscale.ticks[i])) + 0.5,
              plot.bottom + kTickLength + kLabelPad, 0.5, 0, kTextColor);
  }
  for (std::size_t i = 0; i < yscale.ticks.size(); ++i) {
    text.Draw(yscale.labels[i], chart.left.label_font_pt, plot.left - kTickLength - kLabelPad,
              std::round(my(yscale.ticks[i])) + 0.5, 1, 0.5, kTextColor);
  }

  // Axis titles, centred on their axis; the left one reads bottom to top.
  text.Draw(chart.bottom.title, chart.bottom.title_font_pt, (plot.left + plot.right) / 2, height - kMargin,
            0.5, 1, kTextColor);
  text.Draw(chart.left.title, chart.left.title_font_pt, kMargin, (plot.top + plot.bottom) / 2, 0.5, 0,
            kTextColor, true);

  if (!legend.entries.empty()) DrawLegend(cr, text, legend, plot.right + kLegendGap, plot.top);
  cairo_restore(cr);
}

namespace {

// The chart drawn off screen into a new RGB24 image surface.
CairoSurface DrawOffScreen(const Chart& chart, int width, int height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("chart image needs a positive size");
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a chart image of " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels");
  }
  CairoContext cr(cairo_create(surface.get()));
  DrawChart(cr.get(), width, height, chart);
  cr.reset();
  cairo_surface_flush(surface.get());
  return surface;
}

XrgbPixels PixelsOf(cairo_surface_t* surface) {
  return {cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
          cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
}

}  // namespace

Image RenderChart(const Chart& chart, int width, int height) {
  const CairoSurface surface = DrawOffScreen(chart, width, height);
  const XrgbPixels pixels = PixelsOf(surface.get());
  Image image;
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (int row = 0; row < height; ++row) {
    const auto* in =
        reinterpret_cast<const std::uint32_t*>(pixels.data + static_cast<std::size_t>(row) * pixels.stride);
    std::uint8_t* out = image.rgb.data() + static_cast<std::size_t>(row) * width * 3;
    for (int col = 0; col < width; ++col) {
      const std::uint32_t p = in[col];  // native-endian 0x00RRGGBB
      *out++ = static_cast<std::uint8_t>(p >> 16);
      *out++ = static_cast<std::uint8_t>(p >> 8);
      *out++ = static_cast<std::uint8_t>(p);
    }
  }
  return image;
}

void WriteChartBmp(const Chart& chart, int width, int height, const std::string& path) {
  const CairoSurface surface = DrawOffScreen(chart, width, height);
  const std::vector<std::uint8_t> bitmap = EncodeBmp(PixelsOf(surface.get()));
  WriteFileAtomically(path, bitmap);
}

}  // namespace chartrender
