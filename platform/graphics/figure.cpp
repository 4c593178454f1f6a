#include "figure.h"

#include <algorithm>
#include <array>
#include <utility>

#include "graphics_error.h"

namespace graphics {

namespace {

// Colours taken in turn by series whose style names none.
const std::array<chartrender::Rgb, 7> kDefaultColors{{
    {0.0, 0.0, 1.0},
    {0.0, 0.5, 0.0},
    {1.0, 0.0, 0.0},
    {0.0, 0.75, 0.75},
    {0.75, 0.0, 0.75},
    {0.75, 0.75, 0.0},
    {0.25, 0.25, 0.25},
}};

// At 96 dpi, as the text: lines of 0.75 pt and markers of 6 pt, so that
// markers of every shape stay apart on dense data.
constexpr double kPixelsPerPoint = 96.0 / 72;
constexpr double kLineWidthPx = 0.75 * kPixelsPerPoint;
constexpr double kMarkerSizePx = 6 * kPixelsPerPoint;

}  // namespace

void Figure::Plot(std::vector<double> x, std::vector<double> y, const LineSpec& spec) {
  if (x.size() != y.size()) throw GraphicsError("Vectors must be the same lengths.");
  chartrender::LineSeries s;
  s.x = std::move(x);
  s.y = std::move(y);
  AddSeries(std::move(s), spec);
}

void Figure::PlotShared(ArrayValues x, ArrayValues y, const LineSpec& spec) {
  if (x.size() != y.size()) throw GraphicsError("Vectors must be the same lengths.");
  chartrender::LineSeries s;
  // Read-only access: a writing one would copy the shared elements.
  s.external = {std::as_const(x).data(), std::as_const(y).data(), x.size()};
  AddSeries(std::move(s), spec);
  // The elements stay where they are when the shares move.
  held_.push_back(std::move(x));
  held_.push_back(std::move(y));
}

void Figure::AddSeries(chartrender::LineSeries s, const LineSpec& spec) {
  if (!hold_) {
    series_.clear();
    held_.clear();
    legend_.clear();
    next_default_color_ = 0;
  }
  s.line = spec.line;
  s.marker = spec.marker;
  s.line_width_px = kLineWidthPx;
  s.marker_size_px = kMarkerSizePx;
  if (spec.color) {
    s.color = *spec.color;
  } else {
    s.color = kDefaultColors[next_default_color_ % kDefaultColors.size()];
    ++next_default_color_;
  }
  series_.push_back(std::move(s));
  Changed();
}

void Figure::SetLegend(std::vector<std::string> labels) {
  legend_ = std::move(labels);
  Changed();
}

void Figure::ToggleGrid() { SetGrid(!grid_); }

void Figure::SetGrid(bool on) {
  grid_ = on;
  Changed();
}

void Figure::SetTitle(std::string text) {
  title_ = std::move(text);
  Changed();
}

void Figure::SetXLabel(std::string text) {
  xlabel_ = std::move(text);
  Changed();
}

void Figure::SetYLabel(std::string text) {
  ylabel_ = std::move(text);
  Changed();
}

chartrender::Chart Figure::ToChart() const {
  chartrender::Chart chart;
  // A title of several text rows comes in joined by line ends.
  std::size_t start = 0;
  while (!title_.empty() && start <= title_.size()) {
    const std::size_t end = std::min(title_.find('\n', start), title_.size());
    chart.title_lines.push_back(title_.substr(start, end - start));
    start = end + 1;
  }
  chart.title_font_pt = 12;
  chart.bottom.title = xlabel_;
  chart.left.title = ylabel_;
  chart.bottom.title_font_pt = chart.left.title_font_pt = 10;
  chart.bottom.label_font_pt = chart.left.label_font_pt = 9;
  // The chart refers to the series' points instead of copying them: a
  // million records would otherwise be held twice.
  for (const chartrender::LineSeries& s : series_) {
    chartrender::LineSeries line;
    line.external = s.Points();
    line.x_ascending = s.x_ascending;
    line.color = s.color;
    line.line = s.line;
    line.marker = s.marker;
    line.line_width_px = s.line_width_px;
    line.marker_size_px = s.marker_size_px;
    chart.lines.push_back(std::move(line));
  }
  for (std::size_t k = 0; k < chart.lines.size() && k < legend_.size(); ++k) {
    chart.lines[k].legend_label = legend_[k];
  }
  chart.show_legend = !legend_.empty() && !chart.lines.empty();
  chart.show_grid = grid_;
  return chart;
}

}  // namespace graphics
