/*
 * These tests exercise graphics::Figure directly: how Plot keeps or replaces series depending on
 * hold, how a line spec becomes a marker and colour, and how the legend, grid, title and axis
 * labels reach the Chart built by ToChart. They also check that each changing call notifies the
 * changed handler once. The Figures functions number new figures and track the current one, and a
 * 30-series legend is rendered at both the window and print sizes to check that it fits.
 */
#include "figure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chart_renderer.h"
#include "figure_window.h"
#include "figures.h"
#include "graphics_error.h"
#include "print_figure.h"

namespace {

using graphics::Figure;
using graphics::ParseLineSpec;

// Without hold the second Plot replaces the first series. After SetHold(true) a plot is appended,
// and "-*b " gives a Star marker with a blue channel of 1.0.
TEST(Figure, WithoutHoldAPlotReplacesTheSeriesWithHoldItAdds) {
  Figure f(1);
  f.Plot({1, 2}, {3, 4}, ParseLineSpec("-+r "));
  f.Plot({1, 2, 3}, {5, 6, 7}, ParseLineSpec("-og "));
  ASSERT_EQ(f.series().size(), 1u);
  EXPECT_EQ(f.series()[0].y, (std::vector<double>{5, 6, 7}));

  f.SetHold(true);
  f.Plot({1}, {8}, ParseLineSpec("-*b "));
  ASSERT_EQ(f.series().size(), 2u);
  EXPECT_EQ(f.series()[1].x, (std::vector<double>{1}));
  EXPECT_EQ(f.series()[1].marker, chartrender::MarkerShape::Star);
  EXPECT_DOUBLE_EQ(f.series()[1].color.b, 1.0);
}

// Specs with no colour letter take the next default colour, so two consecutive ones must differ.
TEST(Figure, SeriesWithoutColourTakeTheDefaultColoursInTurn) {
  Figure f(1);
  f.SetHold(true);
  f.Plot({1}, {1}, ParseLineSpec("-"));
  f.Plot({1}, {1}, ParseLineSpec("--"));
  const auto a = f.series()[0].color;
  const auto b = f.series()[1].color;
  EXPECT_FALSE(a.r == b.r && a.g == b.g && a.b == b.b);
}

// Three x values against two y values must throw before anything is stored.
TEST(Figure, PlotWithMismatchedLengthsRaisesAndAddsNothing) {
  Figure f(1);
  EXPECT_THROW(f.Plot({1, 2, 3}, {1, 2}, ParseLineSpec("-")), graphics::GraphicsError);
  EXPECT_TRUE(f.series().empty());
}

// Label k names series k. Labels beyond the series count produce no extra lines, and an empty
// label list hides the legend.
TEST(Figure, LegendLabelRowKNamesSeriesK) {
  Figure f(1);
  f.SetHold(true);
  for (int k = 0; k < 3; ++k) f.Plot({1, 2}, {double(k), double(k)}, ParseLineSpec("-"));
  f.SetLegend({" 2", " 3", "18"});
  chartrender::Chart chart = f.ToChart();
  EXPECT_TRUE(chart.show_legend);
  ASSERT_EQ(chart.lines.size(), 3u);
  EXPECT_EQ(chart.lines[0].legend_label, " 2");
  EXPECT_EQ(chart.lines[1].legend_label, " 3");
  EXPECT_EQ(chart.lines[2].legend_label, "18");

  f.SetLegend({"a", "b", "c", "extra"});  // labels beyond the series are ignored
  EXPECT_EQ(f.ToChart().lines.size(), 3u);

  f.SetLegend({});
  EXPECT_FALSE(f.ToChart().show_legend);
}

// A label with no series to name still shows no legend.
TEST(Figure, NoLegendWithoutSeries) {
  Figure f(1);
  f.SetLegend({"0"});
  EXPECT_FALSE(f.ToChart().show_legend);
}

TEST(Figure, GridStartsOffAndToggles) {
  Figure f(1);
  EXPECT_FALSE(f.ToChart().show_grid);
  f.ToggleGrid();
  EXPECT_TRUE(f.ToChart().show_grid);
  f.ToggleGrid();
  EXPECT_FALSE(f.ToChart().show_grid);
}

TEST(Figure, TitleAndAxisLabelsGoToTheChart) {
  Figure f(1);
  EXPECT_TRUE(f.ToChart().title_lines.empty());
  f.SetTitle("Gaps in MSGs - Doy  120  121  122");
  f.SetXLabel("DOY");
  f.SetYLabel("Gap(s)");
  const chartrender::Chart chart = f.ToChart();
  EXPECT_EQ(chart.title_lines, (std::vector<std::string>{"Gaps in MSGs - Doy  120  121  122"}));
  EXPECT_EQ(chart.bottom.title, "DOY");
  EXPECT_EQ(chart.left.title, "Gap(s)");

  // A "\n" in the title splits it into separate title lines.
  f.SetTitle("first\nsecond");
  EXPECT_EQ(f.ToChart().title_lines, (std::vector<std::string>{"first", "second"}));
}

// Six changing calls, one notification each.
TEST(Figure, ChangesAreReported) {
  Figure f(1);
  int changes = 0;
  f.SetChangedHandler([&] { ++changes; });
  f.Plot({1}, {1}, ParseLineSpec("r"));
  f.SetLegend({"1"});
  f.ToggleGrid();
  f.SetTitle("t");
  f.SetXLabel("x");
  f.SetYLabel("y");
  EXPECT_EQ(changes, 6);
}

// Without a graphics start the figures live off screen.
TEST(Figures, NewFiguresAreNumberedAndTheLastIsCurrent) {
  // Closing first makes numbering start at 1 whatever earlier tests opened. After closing
  // everything, CurrentFigure opens a new Figure 1.
  graphics::CloseAllFigures();
  Figure& first = graphics::NewFigure();
  Figure& second = graphics::NewFigure();
  EXPECT_EQ(first.WindowTitle(), "Figure 1");
  EXPECT_EQ(second.WindowTitle(), "Figure 2");
  EXPECT_EQ(&graphics::CurrentFigure(), &second);
  EXPECT_EQ(graphics::FigureCount(), 2u);
  EXPECT_EQ(graphics::OpenWindowCount(), 0u);
  graphics::CloseAllFigures();
  EXPECT_EQ(graphics::FigureCount(), 0u);
  EXPECT_EQ(graphics::CurrentFigure().number(), 1);  // opened on demand
  graphics::CloseAllFigures();
}

}  // namespace

namespace {

// A figure as the gap plotter draws it for a year of 30 message types.
Figure YearOfThirtyTypes() {
  // These are the first 30 rows of the module's line-spec matrix, one per message type.
  const char* const styles[] = {"-+r ", "-og ", "-*b ", "-xc ", "-sm ", "-dy ", "-hk ", "-pr ",
                                ":+g ", ":ob ", ":*c ", ":xm ", ":sy ", ":dk ", ":hw ", ":pr ",
                                "-.+g", "-.ob", "-.*c", "-.xm", "-.sy", "-.dk", "-.hw", "-.pr",
                                "--+g", "--ob", "--*c", "--xm", "--sy", "--dk"};
  Figure f(1);
  f.SetHold(true);
  std::vector<std::string> labels;
  std::string title = "Gaps in MSGs - Doy  1";
  // The title lists every day from 1 to 365, two spaces apart, making it very long.
  for (int day = 2; day <= 365; ++day) title += "  " + std::to_string(day);
  for (int type = 0; type < 30; ++type) {
    // Each series peaks at day 100 with 10 × type, so type 29 reaches 290.
    f.Plot({1, 100, 365}, {0, 10.0 * type, 0}, ParseLineSpec(styles[type]));
    labels.push_back(std::to_string(type));
  }
  f.SetLegend(labels);
  f.SetTitle(title);
  f.SetXLabel("DOY");
  f.SetYLabel("Gap(s)");
  return f;
}

// Counts pure-white pixels in [x0, x1) × [y0, y1). rgb holds 3 bytes per pixel, row by row, and
// the size_t cast keeps y × width from overflowing int.
int WhitePixels(const chartrender::Image& image, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
      count += p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
  }
  return count;
}

}  // namespace

TEST(Figure, TheLegendOfThirtySeriesFitsTheWindowAndThePrint) {
  const std::pair<int, int> sizes[] = {{graphics::kDefaultWindowWidth, graphics::kDefaultWindowHeight},
                                       {graphics::kPrintWidth, graphics::kPrintHeight}};
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const chartrender::Image image = chartrender::RenderChart(YearOfThirtyTypes().ToChart(), width, height);
    // Right of the plot only the legend is white; it ends above the bottom margin.
    const int legend_left = width * 85 / 100;
    EXPECT_GT(WhitePixels(image, legend_left, 0, width, height), 1000);
    // The bottom 8 rows on the right must hold no white, so the legend ends above them.
    EXPECT_EQ(WhitePixels(image, legend_left, height - 8, width, height), 0);
  }
}
