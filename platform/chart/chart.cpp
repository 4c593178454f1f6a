/*
 * Keeps axis ranges consistent and turns a chart and its series into the renderer's model, which
 * is drawn into an image or written as a bitmap. Both Draw and SaveToBitmapFile go through
 * BuildChartModel. It copies the chart settings, maps line series to line models and every other
 * series to bars, picks palette colours and default legend labels by position, and applies the
 * value multipliers.
 */
#include "chart.h"

#include <algorithm>
#include <array>

#include "chart_renderer.h"

// Equal ends are allowed. Since both ends start at 0, SetMinimum(5) on a new axis throws until the
// maximum is raised, e.g. by SetMinMax(5, 10).
void TChartAxis::SetMinimum(double value) {
  if (value > maximum_) {
    throw EChartAxisError("axis minimum " + std::to_string(value) + " is above the maximum " +
                          std::to_string(maximum_));
  }
  minimum_ = value;
}

void TChartAxis::SetMaximum(double value) {
  if (value < minimum_) {
    throw EChartAxisError("axis maximum " + std::to_string(value) + " is below the minimum " +
                          std::to_string(minimum_));
  }
  maximum_ = value;
}

void TChartAxis::SetMinMax(double minimum, double maximum) {
  if (minimum > maximum) {
    throw EChartAxisError("axis minimum " + std::to_string(minimum) + " is above the maximum " +
                          std::to_string(maximum));
  }
  minimum_ = minimum;
  maximum_ = maximum;
}

TChartSeries* TChart::Series(int n) const {
  // The index is checked as an int, so negative values are refused before the cast to size_t.
  if (n < 0 || n >= SeriesCount()) {
    throw std::out_of_range("chart has no series " + std::to_string(n));
  }
  return series_[static_cast<std::size_t>(n)].get();
}

namespace {

// Colours given to series without their own, by position.
constexpr std::array<TColor, 8> kPalette{clRed, clGreen, clBlue, clFuchsia, clTeal, clOlive, clNavy, clGray};

chartrender::MarkerShape MarkerOf(TSeriesPointerStyle style) {
  using chartrender::MarkerShape;
  switch (style) {
    case psRectangle:
      return MarkerShape::Square;
    case psCircle:
      return MarkerShape::Circle;
    case psCross:
      return MarkerShape::Plus;
    case psDiagCross:
      return MarkerShape::Cross;
    case psStar:
      return MarkerShape::Star;
    case psDiamond:
      return MarkerShape::Diamond;
    case psTriangle:
    case psDownTriangle:
      return MarkerShape::Diamond;  // no triangle shape; the nearest outline
  }
  // Reached only for a value outside the enumerators.
  return MarkerShape::Square;
}

chartrender::Axis AxisModel(const TChartAxis& axis) {
  chartrender::Axis a;
  a.title = axis.Title.Caption;
  a.title_font_pt = axis.Title.Font.Size;
  a.label_font_pt = axis.LabelsFont.Size;
  a.automatic_minimum = axis.AutomaticMinimum;
  a.automatic_maximum = axis.AutomaticMaximum;
  a.minimum = axis.Minimum();
  a.maximum = axis.Maximum();
  a.grid = axis.Grid.Visible;
  return a;
}

std::vector<double> Scaled(const TChartValues& values, double multiplier) {
  std::vector<double> out(values.begin(), values.end());
  // A multiplier of exactly 1 leaves the copy as stored.
  if (multiplier != 1) {
    for (double& v : out) v *= multiplier;
  }
  return out;
}

}  // namespace

chartrender::Chart TChart::BuildChartModel() const {
  chartrender::Chart c;
  if (Title.Visible) c.title_lines = Title.Text.Lines;
  c.title_font_pt = Title.Font.Size;
  c.panel_color = ColorToRgb(Color);
  c.back_wall_color = ColorToRgb(BackWall.Brush.Color);
  c.back_wall_filled = BackWall.Brush.Style != bsClear;
  c.bottom = AxisModel(BottomAxis);
  c.left = AxisModel(LeftAxis);
  c.show_legend = Legend.Visible;

  for (std::size_t n = 0; n < series_.size(); ++n) {
    const TChartSeries& s = *series_[n];
    // The palette repeats every 8 series: the tenth series (n = 9), without a colour of its own,
    // gets kPalette[1], which is clGreen.
    const TColor color = s.SeriesColor == clDefault ? kPalette[n % kPalette.size()] : s.SeriesColor;
    // Using n + 1 makes the first series "Series1".
    const std::string label = s.Title.empty() ? "Series" + std::to_string(n + 1) : s.Title;
    if (const auto* line = dynamic_cast<const TLineSeries*>(&s)) {
      chartrender::LineSeries m;
      // The view holds pointers into the series' buffers, so adding points to or clearing the
      // series before the model is drawn can leave them dangling. XList runs before data(), so the
      // points are already in order.
      if (s.XValues.Multiplier == 1 && s.YValues.Multiplier == 1) {
        // Long series are drawn from the series' own storage, not a copy.
        m.external = {s.XList().data(), s.YList().data(), static_cast<std::size_t>(s.Count())};
      } else {
        m.x = Scaled(s.XList(), s.XValues.Multiplier);
        m.y = Scaled(s.YList(), s.YValues.Multiplier);
      }
      // The series keeps its points in x order; a negative multiplier would reverse it.
      m.x_ascending = s.XValues.Order == loAscending && s.XValues.Multiplier > 0;
      m.color = ColorToRgb(color);
      // A pen width of 1 gives 1.5 px, and a width of 0 still gives 1 px.
      m.line_width_px = std::max(1.0, 1.5 * line->LinePen.Width);
      if (line->Pointer.Visible) {
        m.marker = MarkerOf(line->Pointer.Style);
        // HorizSize and VertSize are half sizes, so the default of 4 gives a marker 8 px across.
        m.marker_size_px = 2.0 * std::max(line->Pointer.HorizSize, line->Pointer.VertSize);
      }
      m.legend_label = label;
      c.lines.push_back(std::move(m));
    } else {
      chartrender::BarSeries m;
      m.x = Scaled(s.XList(), s.XValues.Multiplier);
      m.y = Scaled(s.YList(), s.YValues.Multiplier);
      m.color = ColorToRgb(color);
      for (int i = 0; i < s.Count(); ++i) {
        const TColor own = s.PointColor(i);
        if (own == clDefault) continue;
        // The per-point list is created only once some point has its own colour, and it is filled
        // with the series colour. Later calls find it already at full size and change nothing.
        m.point_colors.resize(static_cast<std::size_t>(s.Count()), m.color);
        m.point_colors[static_cast<std::size_t>(i)] = ColorToRgb(own);
      }
      m.legend_label = label;
      c.bars.push_back(std::move(m));
    }
  }
  return c;
}

chartrender::Image TChart::Draw() const { return chartrender::RenderChart(BuildChartModel(), Width, Height); }

void TChart::SaveToBitmapFile(const std::string& path) const {
  // The drawing lives only inside the call, so it is released also when writing fails.
  chartrender::WriteChartBmp(BuildChartModel(), Width, Height, path);
}
