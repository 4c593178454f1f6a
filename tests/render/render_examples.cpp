// Draws example charts into PNG files, for looking at the renderer's output:
//   render_examples <directory>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "chart.h"
#include "chart_renderer.h"

namespace {

// Creates an RGB24 image surface of the given size and times only the DrawChart call with the
// steady clock, so surface setup and PNG encoding are not counted. The drawing context is
// destroyed before the surface is written to the PNG file, and then the time is printed next to
// the path.
void WritePng(const chartrender::Chart& chart, int width, int height, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  const auto start = std::chrono::steady_clock::now();
  chartrender::DrawChart(cr, width, height, chart);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  std::printf("%s: drawn in %.3f s\n", path.c_str(), seconds);
}

// Gives both TChart examples the same look: an 875 by 647 pixel size, a clear back wall, no
// legend, a 16 point title and 12/10 point axis titles and labels. The title text is cleared
// before the caption is added, so the chart ends up with one title line.
void StyleAxes(TChart& chart, const char* title, const char* bottom, const char* left) {
  chart.Width = 875;
  chart.Height = 647;
  chart.BackWall.Brush.Color = clWhite;
  chart.BackWall.Brush.Style = bsClear;
  chart.Legend.Visible = false;
  chart.Title.Text.Clear();
  chart.Title.Text.Add(title);
  chart.Title.Font.Size = 16;
  chart.BottomAxis.Title.Caption = bottom;
  chart.BottomAxis.Title.Font.Size = 12;
  chart.BottomAxis.LabelsFont.Size = 10;
  chart.LeftAxis.Title.Caption = left;
  chart.LeftAxis.Title.Font.Size = 12;
  chart.LeftAxis.LabelsFont.Size = 10;
}

}  // namespace

// The output directory is the first argument, or "." when none is given. Each of the three charts
// is written there as its own PNG file.
int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";

  // Fast corrections and UDREIs over a month: a million points per line.
  TChart lines;
  StyleAxes(lines, "Fast corrections for PRN 124", "Day Of Year [-]", "PRC [m] and UDREI [-]");
  TLineSeries* prc = lines.AddSeries<TLineSeries>();
  TLineSeries* udrei = lines.AddSeries<TLineSeries>();
  prc->SeriesColor = clRed;
  udrei->SeriesColor = clBlue;
  // There are a million points per series, and x runs from 120 up to just below 150, because the
  // last point gives 120 + 30 * 999999 / 1000000 = 149.99997.
  const int n = 1000000;
  double min_y = 999, max_y = -999;
  for (int i = 0; i < n; ++i) {
    const double x = 120 + 30.0 * i / n;
    // A slow swing with a period of about 314,159 points, plus a fast ripple and a -0.5 offset,
    // keeps p between -2.4 and 1.4.
    const double p = 1.5 * std::sin(i * 2e-5) + 0.4 * std::sin(i * 0.37) - 0.5;
    // Points come in blocks of 20000. Every fifth block, starting with the first, is 11; the
    // others are 4, or 5 where i is a multiple of 11. For example, i = 0 gives 11, i = 20000 gives
    // 4, and i = 20009 gives 5.
    const double u = (i / 20000) % 5 == 0 ? 11 : 4 + (i % 11 == 0);
    prc->AddXY(x, p);
    udrei->AddXY(x, u);
    // Only p can set the minimum, because u never drops below 4; the maximum is taken over both
    // series.
    min_y = std::min(min_y, p);
    max_y = std::max({max_y, p, u});
  }
  // Automatic limits are switched off so that the values set below are kept. Because u reaches 11,
  // max_y ends up as 11 and the axis top is 12; the bottom is 0 only if every p is positive.
  lines.LeftAxis.AutomaticMinimum = false;
  lines.LeftAxis.AutomaticMaximum = false;
  lines.LeftAxis.SetMinimum(min_y > 0 ? 0 : min_y);
  lines.LeftAxis.SetMaximum(max_y + 1);
  // BuildChartModel turns the TChart into the chartrender::Chart that WritePng draws.
  WritePng(lines.BuildChartModel(), lines.Width, lines.Height, dir + "/example_lines.png");

  // The sixteen UDREI counts as bars.
  TChart bars;
  StyleAxes(bars, "Distribution of UDREIs for PRN 124", "UDREI [-]", "Number of samples [-]");
  TBarSeries* counts = bars.AddSeries<TBarSeries>();
  counts->SeriesColor = clRed;
  for (int u = 0; u < 16; ++u)
    counts->AddXY(u, u >= 12 && u != 15 ? 0 : std::round(24000 * std::exp(-(u - 4) * (u - 4) / 6.0)));
  WritePng(bars.BuildChartModel(), bars.Width, bars.Height, dir + "/example_bars.png");

  // Three styled series with legend and grid, at the print size of the gap plotter.
  chartrender::Chart styled;
  styled.title_lines = {"Gaps in MSGs - Doy  120  121  122"};
  styled.title_font_pt = 12;
  styled.panel_color = {1, 1, 1};
  styled.bottom.title = "DOY";
  styled.left.title = "Gap(s)";
  styled.bottom.title_font_pt = styled.left.title_font_pt = 11;
  styled.bottom.label_font_pt = styled.left.label_font_pt = 10;
  styled.show_legend = true;
  styled.show_grid = true;
  // Each row gives one series its colour, line style, marker and legend label.
  const struct {
    chartrender::Rgb color;
    chartrender::LineStyle line;
    chartrender::MarkerShape marker;
    const char* label;
  } styles[] = {{{1, 0, 0}, chartrender::LineStyle::Solid, chartrender::MarkerShape::Plus, "2"},
                {{0, 0.6, 0}, chartrender::LineStyle::Dotted, chartrender::MarkerShape::Circle, "3"},
                {{0, 0, 1}, chartrender::LineStyle::DashDot, chartrender::MarkerShape::Star, "18"}};
  for (int k = 0; k < 3; ++k) {
    chartrender::LineSeries s;
    s.color = styles[k].color;
    s.line = styles[k].line;
    s.marker = styles[k].marker;
    s.legend_label = styles[k].label;
    for (int i = 0; i < 60; ++i) {
      // Sixty points are spaced 1/24 apart, so x runs from 120 to 122.458.
      s.x.push_back(120 + i / 24.0);
      // Series 0 spikes to 12 on every seventh point and is 0 elsewhere, series 1 swings between 1
      // and 5, and series 2 climbs from 0 to 8.85.
      s.y.push_back(k == 0 ? (i % 7 == 0 ? 12 : 0) : k == 1 ? 3 + 2 * std::sin(i * 0.3) : i * 0.15);
    }
    styled.lines.push_back(s);
  }
  // The 1200 by 900 size is passed here, because this chart never goes through StyleAxes.
  WritePng(styled, 1200, 900, dir + "/example_styled.png");
  return 0;
}
