// Prints how long the chart component takes for large line charts: adding
// the points, and drawing and saving the 875 x 647 bitmap.
//   render_bench [points per series] [output directory]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chart.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Run(long points, bool year_boundary, const std::string& dir) {
  TChart chart;
  chart.Width = 875;
  chart.Height = 647;
  chart.Legend.Visible = false;
  chart.BackWall.Brush.Style = bsClear;
  TLineSeries* prc = chart.AddSeries<TLineSeries>();
  TLineSeries* udrei = chart.AddSeries<TLineSeries>();
  prc->SeriesColor = clRed;
  udrei->SeriesColor = clBlue;

  auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < points; ++i) {
    // Hourly logs over a month, or over the turn of a year (x starts again at 1).
    double x = (year_boundary ? 351.0 : 120.0) + 30.0 * static_cast<double>(i) / points;
    if (x >= 366) x -= 365;
    prc->AddXY(x, 2 * std::sin(i * 1e-4) + 0.3 * std::sin(i * 0.7));
    udrei->AddXY(x, (i / 3000) % 4 == 0 ? 11 : 5);
  }
  const double adding = SecondsSince(start);

  chart.LeftAxis.AutomaticMinimum = chart.LeftAxis.AutomaticMaximum = false;
  chart.LeftAxis.SetMinimum(-3);
  chart.LeftAxis.SetMaximum(12);
  start = std::chrono::steady_clock::now();
  chart.SaveToBitmapFile(dir + "/render_bench.bmp");
  const double saving = SecondsSince(start);
  std::printf("%9ld points x 2 series%s: adding %.3f s, drawing and saving %.3f s\n", points,
              year_boundary ? " (year boundary)" : "                ", adding, saving);
}

}  // namespace

int main(int argc, char** argv) {
  const long points = argc > 1 ? std::atol(argv[1]) : 1000000;
  const std::string dir = argc > 2 ? argv[2] : ".";
  Run(points / 10, false, dir);
  Run(points, false, dir);
  Run(points, true, dir);
  Run(points * 4, false, dir);
  return 0;
}
