#include <gtest/gtest.h>
#include <hwy/highway.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "chart_renderer.h"
#include "image_files.h"
#include "polyline.h"
#include "text.h"

using namespace chartrender;

namespace {

Image Render(const Chart& chart, int width, int height, bool reduce = true, bool stamp_markers = true) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  DrawOptions options;
  options.reduce_lines_to_pixel_columns = reduce;
  options.stamp_markers = stamp_markers;
  DrawChart(cr, width, height, chart, options);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  Image image{width, height, {}};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
    for (int x = 0; x < width; ++x) {
      image.rgb.insert(image.rgb.end(),
                       {static_cast<std::uint8_t>(row[x] >> 16), static_cast<std::uint8_t>(row[x] >> 8),
                        static_cast<std::uint8_t>(row[x])});
    }
  }
  cairo_surface_destroy(surface);
  return image;
}

LineSeries RandomWalk(int n, Rgb color, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> step(0, 1);
  LineSeries s;
  s.color = color;
  double y = 0;
  for (int i = 0; i < n; ++i) {
    s.x.push_back(i * 0.01);
    s.y.push_back(y += step(random));
  }
  return s;
}

// Pixels whose colour differs by more than tolerance in some channel.
int DifferingPixels(const Image& a, const Image& b, int tolerance) {
  int count = 0;
  for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
    for (int c = 0; c < 3; ++c) {
      if (std::abs(a.rgb[i + c] - b.rgb[i + c]) > tolerance) {
        ++count;
        break;
      }
    }
  }
  return count;
}

}  // namespace

TEST(PixelColumns, KeepFirstLowestHighestLastInOrder) {
  const std::vector<PixelPoint> points = {
      {0.1, 5}, {0.5, 9}, {0.7, 1}, {0.9, 4},  // column 0: first, high, low, last
      {1.2, 3},                                // column 1: one point
      {2.0, 2}, {2.5, 2},                      // column 2: equal values
      {1.5, 7},                                // back in column 1: a new run
  };
  const std::vector<PixelPoint> reduced = ReduceToPixelColumns(points);
  std::vector<double> ys;
  for (const PixelPoint& p : reduced) ys.push_back(p.y);
  EXPECT_EQ(ys, (std::vector<double>{5, 9, 1, 4, 3, 2, 2, 7}));

  std::vector<PixelPoint> dense;
  for (int i = 0; i < 100000; ++i) dense.push_back({i * 0.001, std::sin(i * 0.1)});
  EXPECT_LE(ReduceToPixelColumns(dense).size(), 4u * 100);
}

namespace {

// A rough series: random values, x stepping back now and then, and some
// points whose x or y is not a number or infinite.
struct RoughSeries {
  std::vector<double> x, y;
};

RoughSeries MakeRoughSeries(int points, double step, unsigned seed, double bad_y) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(-50, 50);
  RoughSeries s;
  for (int i = 0; i < points; ++i) {
    s.x.push_back(i % 499 == 0 ? NAN : i * step + (i % 7 == 0 ? -0.4 : 0));
    s.y.push_back(i % 503 == 0 ? bad_y : value(random));
  }
  return s;
}

const AxisMapping kMapX{3.5, 2.0}, kMapY{400, -3.0};

std::vector<PixelPoint> ReduceAtOnce(const double* x, const double* y, std::size_t count) {
  std::vector<PixelPoint> out;
  ColumnReducer reducer(out);
  reducer.AddMapped(x, y, count, kMapX, kMapY);
  reducer.Finish();
  return out;
}

void ExpectSamePoints(const std::vector<PixelPoint>& got, const std::vector<PixelPoint>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i].x, expected[i].x) << i;
    ASSERT_EQ(got[i].y, expected[i].y) << i;
  }
}

}  // namespace

TEST(PixelColumns, ASeriesAddedInOneCallReducesLikeItsPointsOneByOne) {
  // Sparse and dense series, and small whole numbers with many equal values and
  // signed zeros, of which the first must be kept.
  RoughSeries ties = MakeRoughSeries(20000, 0.0005, 9, NAN);
  for (std::size_t i = 0; i < ties.y.size(); ++i) {
    ties.y[i] = i % 11 == 0 ? (i % 2 == 0 ? 0.0 : -0.0) : std::floor(std::fabs(ties.y[i]) / 10);
  }
  const std::vector<std::pair<const char*, RoughSeries>> series = {
      {"sparse", MakeRoughSeries(20000, 0.013, 3, INFINITY)},
      {"dense", MakeRoughSeries(20000, 0.0007, 4, -INFINITY)},
      {"ties", ties}};
  // On every vector unit of this processor that the reduction is built
  // for, not only on the widest, which the programs take, and without
  // vectors, as on a processor that has none of those units.
  std::vector<std::int64_t> targets = hwy::SupportedAndGeneratedTargets();
  targets.push_back(HWY_SCALAR);
  for (const std::int64_t target : targets) {
    hwy::SetSupportedTargetsForTest(target);
    hwy::GetChosenTarget().Update(hwy::SupportedTargets());
    for (const auto& [name, s] : series) {
      SCOPED_TRACE(testing::Message() << name << " on " << hwy::TargetName(target));
      std::vector<PixelPoint> by_point;
      ColumnReducer one_by_one(by_point);
      for (const PixelPoint& p : MapPoints(s.x, s.y, kMapX, kMapY)) one_by_one.Add(p);
      one_by_one.Finish();
      ExpectSamePoints(ReduceAtOnce(s.x.data(), s.y.data(), s.x.size()), by_point);
    }
  }
  hwy::SetSupportedTargetsForTest(0);
  hwy::GetChosenTarget().Update(hwy::SupportedTargets());
}

TEST(PixelColumns, NonFinitePointsAreSkipped) {
  const std::vector<double> x = {0, 1, NAN, 3, INFINITY, 5};
  const std::vector<double> y = {0, 1, 2, NAN, 4, 5};
  const std::vector<PixelPoint> mapped = MapPoints(x, y, {0, 10}, {0, 1});
  ASSERT_EQ(mapped.size(), 3u);
  EXPECT_EQ(mapped[2].x, 50);
}

TEST(ClipSegments, CutAtTheRectangle) {
  const PixelRect rect{0, 0, 10, 10};
  PixelPoint a{-10, 5}, b{20, 5};
  ASSERT_TRUE(ClipSegment(a, b, rect));
  EXPECT_DOUBLE_EQ(a.x, 0);
  EXPECT_DOUBLE_EQ(b.x, 10);
  PixelPoint c{-5, -5}, d{-1, 20};
  EXPECT_FALSE(ClipSegment(c, d, rect));
  PixelPoint e{5, 5}, f{5, 1e300};  // far outside: no overflow into the picture
  ASSERT_TRUE(ClipSegment(e, f, rect));
  EXPECT_DOUBLE_EQ(f.y, 10);
}

// Per pixel column, the highest and the lowest row where a series of the
// colour shows at more than half strength, and the count of those pixels.
struct ColumnInk {
  std::vector<int> top, bottom;  // top > bottom where the column holds none
  int pixels = 0;
};

ColumnInk InkOf(const Image& image, int channel) {
  ColumnInk ink{std::vector<int>(image.width, image.height), std::vector<int>(image.width, -1), 0};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &image.rgb[3 * (static_cast<std::size_t>(y) * image.width + x)];
      if (p[channel] < 200 || p[(channel + 1) % 3] >= 100 || p[(channel + 2) % 3] >= 100) continue;
      ++ink.pixels;
      ink.top[x] = std::min(ink.top[x], y);
      ink.bottom[x] = y;
    }
  }
  return ink;
}

// Columns whose ink in `a` reaches more than `reach` pixels above or below
// the ink of `b` in the same column and its two neighbours.
int ColumnsReachingFurther(const ColumnInk& a, const ColumnInk& b, int reach) {
  const int width = static_cast<int>(a.top.size());
  int count = 0;
  for (int x = 0; x < width; ++x) {
    if (a.top[x] > a.bottom[x]) continue;
    int top = b.top[x], bottom = b.bottom[x];
    for (const int n : {x - 1, x + 1}) {
      if (n < 0 || n >= width) continue;
      top = std::min(top, b.top[n]);
      bottom = std::max(bottom, b.bottom[n]);
    }
    count += a.top[x] < top - reach || a.bottom[x] > bottom + reach;
  }
  return count;
}

TEST(Renderer, ReducedLinesDrawTheSamePictureAsEveryPoint) {
  // Dense data (about 25 points a pixel column; 5 for the dashed styles,
  // whose strokes through every point take long), whose reduced lines are
  // painted column by column, and sparse data, where they are plain strokes,
  // in every line style. A dashed line's ink may end a gap short of the
  // other picture's at a column's top or bottom. Its dense columns show the
  // pattern once, where the zigzag through every point lays it over itself
  // with each pass up and down the column: there they hold less ink.
  const struct {
    LineStyle style;
    int reach;         // pixels that a column's ink may fall short
    double least_ink;  // of the ink of the picture through every point
  } styles[] = {{LineStyle::Solid, 1, 0.85},
                {LineStyle::Dotted, 3, 0.5},
                {LineStyle::DashDot, 5, 0.6},
                {LineStyle::Dashed, 5, 0.6}};
  for (const auto& style : styles) {
    for (const int points : {style.style == LineStyle::Solid ? 20000 : 4000, 300}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(style.style) << " " << points);
      Chart chart;
      chart.lines = {RandomWalk(points, {1, 0, 0}, 1), RandomWalk(points, {0, 0, 1}, 2)};
      for (LineSeries& s : chart.lines) s.line = style.style;
      chart.title_lines = {"Reduction"};
      const Image reduced = Render(chart, 875, 647, true);
      const Image full = Render(chart, 875, 647, false);
      // Up to sub-pixel placement the same lines: each column's ink reaches
      // as far as the other picture's, within a pixel sideways.
      for (const int channel : {0, 2}) {
        SCOPED_TRACE(channel);
        const ColumnInk a = InkOf(reduced, channel), b = InkOf(full, channel);
        EXPECT_LE(ColumnsReachingFurther(a, b, style.reach), 16);
        EXPECT_LE(ColumnsReachingFurther(b, a, style.reach), 16);
        EXPECT_GE(a.pixels, b.pixels * (points == 300 ? 0.95 : style.least_ink));
        EXPECT_LE(a.pixels, b.pixels * 1.15);
      }
    }
  }
}

TEST(Renderer, DashesRunOnAlongColumnBars) {
  // A pattern of 2 on, 3 off over bars at fractional heights: the dashes
  // take two fifths of the bars, to within a period, and every step of the
  // pattern ends (rounding cannot stall it).
  std::vector<PixelRect> bars;
  double total = 0;
  for (int k = 0; k < 1000; ++k) {
    const double top = 100 + 0.1 * k + 1e-9 * k, height = 7.3 + 0.01 * (k % 7);
    bars.push_back({k + 0.25, top, k + 1.75, top + height});
    total += height;
  }
  double inked = 0;
  for (const PixelRect& dash : DashBars(bars, {2.0, 3.0})) {
    EXPECT_GT(dash.bottom, dash.top);
    inked += dash.bottom - dash.top;
  }
  EXPECT_NEAR(inked, total * 0.4, 5.0);
  // Solid lines keep their bars as they are.
  EXPECT_EQ(DashBars(bars, {}).size(), bars.size());
}

TEST(Renderer, SkippedPointsJoinTheirNeighbours) {
  Chart with_gaps, without;
  LineSeries a;
  a.color = {1, 0, 0};
  a.x = {0, 1, 2, 3};
  a.y = {0, NAN, 2, 3};
  LineSeries b = a;
  b.x = {0, 2, 3};
  b.y = {0, 2, 3};
  with_gaps.lines = {a};
  without.lines = {b};
  EXPECT_EQ(Render(with_gaps, 300, 200).rgb, Render(without, 300, 200).rgb);
}

TEST(Renderer, SixteenBarsWithGapsBetweenThem) {
  Chart chart;
  BarSeries bars;
  bars.color = {1, 0, 0};
  for (int u = 0; u < 16; ++u) {
    bars.x.push_back(u);
    bars.y.push_back(100);
  }
  chart.bars = {bars};
  const Image image = RenderChart(chart, 875, 647);
  // Along a row through the middle of the plot, count separate red runs.
  const int y = 647 / 2;
  int runs = 0;
  bool in_red = false;
  for (int x = 0; x < 875; ++x) {
    const bool red = testimages::CountReddish(image, x, y, x + 1, y + 1) == 1;
    if (red && !in_red) ++runs;
    in_red = red;
  }
  EXPECT_EQ(runs, 16);
}

TEST(Renderer, LegendAndMarkersAndLineStylesDraw) {
  Chart chart;
  chart.show_legend = true;
  chart.show_grid = true;
  const LineStyle styles[] = {LineStyle::Solid, LineStyle::Dotted, LineStyle::DashDot, LineStyle::Dashed,
                              LineStyle::None};
  const MarkerShape markers[] = {MarkerShape::Plus,     MarkerShape::Circle,   MarkerShape::Star,
                                 MarkerShape::Cross,    MarkerShape::Square,   MarkerShape::Diamond,
                                 MarkerShape::Hexagram, MarkerShape::Pentagram};
  for (int k = 0; k < 8; ++k) {
    LineSeries s;
    s.color = {k % 2 ? 1.0 : 0.0, 0, k % 2 ? 0.0 : 1.0};
    s.line = styles[k % 5];
    s.marker = markers[k];
    s.legend_label = std::to_string(k);
    for (int i = 0; i < 30; ++i) {
      s.x.push_back(i);
      s.y.push_back(k + std::sin(i * 0.4));
    }
    chart.lines.push_back(s);
  }
  const Image image = RenderChart(chart, 1200, 900);
  EXPECT_GT(testimages::CountReddish(image, 0, 0, 1200, 900), 500);
  EXPECT_GT(testimages::CountBluish(image, 0, 0, 1200, 900), 500);
  // The legend stands right of the plot area, where only its samples bring the series colours.
  EXPECT_GT(testimages::CountReddish(image, 1100, 0, 1200, 900), 0);
}

// A white series on the white plot area is drawn over a grey halo; without
// it the chart would show nothing of the series.
TEST(Renderer, AWhiteSeriesStaysVisibleOnAWhitePlotArea) {
  Chart empty;
  empty.back_wall_color = {1, 1, 1};
  for (Axis* axis : {&empty.left, &empty.bottom}) {  // the same axes with and without the points
    axis->automatic_minimum = axis->automatic_maximum = false;
    axis->maximum = 10;
  }
  Chart chart = empty;
  LineSeries s;
  s.color = {1, 1, 1};
  s.marker = MarkerShape::Circle;
  s.x = {0, 1, 2, 3};
  s.y = {2, 8, 3, 7};
  chart.lines.push_back(s);
  empty.lines.push_back(s);
  empty.lines.back().x.clear();
  empty.lines.back().y.clear();
  EXPECT_GT(DifferingPixels(RenderChart(chart, 600, 400), RenderChart(empty, 600, 400), 40), 200);
}

TEST(Renderer, TextLaidOutOnceIsTheTextAtItsOwnSizeEveryTime) {
  // Texts are laid out once and kept for later charts.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
  cairo_t* cr = cairo_create(surface);
  {
    const TextPainter text(cr);
    const std::string caption = "Day Of Year [-]";
    const TextSize at12 = text.Measure(caption, 12);
    const TextSize at9 = text.Measure(caption, 9);
    EXPECT_LT(at9.width, at12.width);
    EXPECT_LT(at9.height, at12.height);
    EXPECT_EQ(text.Measure(caption, 12).width, at12.width);
    EXPECT_LT(text.Measure(caption + " ", 12).width, at12.width + 12);
    EXPECT_GT(text.Measure(caption + " ", 12).width, at12.width);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);

  auto make = [](double title_pt) {
    Chart chart;
    chart.title_lines = {"Fast corrections for PRN 7"};
    chart.title_font_pt = title_pt;
    chart.bottom = {"Day Of Year [-]", 12, 10};
    chart.lines = {RandomWalk(500, {1, 0, 0}, 3)};
    return chart;
  };
  const Image first = Render(make(16), 875, 647);
  EXPECT_GT(DifferingPixels(first, Render(make(11), 875, 647), 0), 0);
  EXPECT_EQ(DifferingPixels(first, Render(make(16), 875, 647), 0), 0);
}

TEST(Renderer, RejectsAnImageWithoutPixels) {
  EXPECT_THROW(RenderChart(Chart{}, 0, 10), std::invalid_argument);
}

namespace {

// Series of every marker shape through a few hundred pixel positions, each
// position given `repeats` times (with sub-pixel offsets inside its pixel).
Chart MarkerChart(int repeats) {
  Chart chart;
  for (Axis* axis : {&chart.left, &chart.bottom}) {
    axis->automatic_minimum = axis->automatic_maximum = false;
    axis->maximum = 100;
  }
  const MarkerShape shapes[] = {MarkerShape::Plus,     MarkerShape::Circle,   MarkerShape::Star,
                                MarkerShape::Cross,    MarkerShape::Square,   MarkerShape::Diamond,
                                MarkerShape::Hexagram, MarkerShape::Pentagram};
  for (int k = 0; k < 8; ++k) {
    LineSeries s;
    s.line = LineStyle::None;
    s.marker = shapes[k];
    s.marker_size_px = 8;
    s.line_width_px = 1;
    s.color = {k % 3 == 0 ? 1.0 : 0.0, k % 3 == 1 ? 0.6 : 0.0, k % 3 == 2 ? 1.0 : 0.2};
    for (int i = 0; i < 60; ++i) {
      for (int r = 0; r < repeats; ++r) {
        s.x.push_back(i * 1.6 + 0.3);
        s.y.push_back(10 + k * 10 + 5 * std::sin(i * 0.3) + (i % 5) * 0.4);
      }
    }
    chart.lines.push_back(s);
  }
  return chart;
}

}  // namespace

TEST(Renderer, MarkersStampedFromOneDrawnMarkerLookAsStrokedOneByOne) {
  const Chart chart = MarkerChart(1);
  const Image stamped_image = RenderChart(chart, 600, 450);
  const Image stroked_image = Render(chart, 600, 450, true, false);
  // Overlapping markers add up in the stamps as they do when painted over
  // one another, up to the rounding of each coverage.
  EXPECT_LT(DifferingPixels(stamped_image, stroked_image, 3), 10);
  EXPECT_EQ(DifferingPixels(stamped_image, stroked_image, 12), 0);
  EXPECT_GT(DifferingPixels(stamped_image, RenderChart(Chart{}, 600, 450), 40), 2000);
}

TEST(Renderer, AMarkerIsPaintedOncePerDevicePixel) {
  // Fifty points in each marker's pixel paint what one point there paints.
  EXPECT_EQ(RenderChart(MarkerChart(50), 600, 450).rgb, RenderChart(MarkerChart(1), 600, 450).rgb);
}
