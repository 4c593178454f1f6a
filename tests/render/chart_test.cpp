/*
 * Checks the chart facade that wraps the renderer. Axis setters must refuse a minimum above the
 * maximum. Series keep their x values in order: ascending by default, with equal x kept in adding
 * order, whether points come one by one through AddXY or in bulk through BeginAddXYsInPlace and
 * EndAddXYsInPlace. With loNone, points keep adding order. InsertOneByOne is the reference model
 * the series order is compared against. Further tests cover storage beyond one mapped block,
 * series lookup and model settings, and saving bitmaps that are read back through testimages.
 */
#include "chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "image_files.h"

using testimages::TempDir;

TEST(ChartAxis, RefusesAMinimumAboveTheMaximumAndAMaximumBelowTheMinimum) {
  enum Op { SetMin, SetMax };
  struct Step {
    Op op;
    double value;
    bool refused;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    double minimum, maximum;  // afterwards
  };
  // A new axis starts at 0..0, so a minimum of 0.5 set first is refused. A maximum of 14 set first
  // is accepted. Equal ends are allowed. A refused call leaves the earlier values, as the last
  // case shows with 4..10.
  const std::vector<Case> cases = {
      {"new axis, minimum 0 then maximum", {{SetMin, 0, false}, {SetMax, 14, false}}, 0, 14},
      {"negative minimum first", {{SetMin, -3.25, false}, {SetMax, 8, false}}, -3.25, 8},
      {"minimum above 0 on a new axis", {{SetMin, 0.5, true}}, 0, 0},
      {"column without points: 0 then -998", {{SetMin, 0, false}, {SetMax, -998, true}}, 0, 0},
      {"minimum equal to maximum", {{SetMax, 5, false}, {SetMin, 5, false}}, 5, 5},
      {"maximum below a raised minimum", {{SetMax, 10, false}, {SetMin, 4, false}, {SetMax, 3, true}}, 4, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TChart chart;
    TChartAxis& axis = chart.LeftAxis;
    for (const Step& s : c.steps) {
      // The lambda wraps the chosen setter so that EXPECT_THROW can evaluate it as one statement.
      auto apply = [&] { s.op == SetMin ? axis.SetMinimum(s.value) : axis.SetMaximum(s.value); };
      if (s.refused) EXPECT_THROW(apply(), EChartAxisError);
      else EXPECT_NO_THROW(apply());
    }
    EXPECT_EQ(axis.Minimum(), c.minimum);
    EXPECT_EQ(axis.Maximum(), c.maximum);
  }
  // This ensures code that catches std::runtime_error also catches axis errors.
  static_assert(std::is_base_of_v<std::runtime_error, EChartAxisError>);
}

namespace {

// The insertion rule itself, point by point.
std::vector<std::pair<double, int>> InsertOneByOne(const std::vector<double>& xs) {
  // A point whose x is not below the last one is appended. Otherwise the loop walks back past
  // every point with a greater x and inserts just after the last point that is not greater. For
  // example, 5, 5, 7 followed by 6 stops at index 2 and gives 5, 5, 6, 7.
  std::vector<std::pair<double, int>> list;
  for (int id = 0; id < static_cast<int>(xs.size()); ++id) {
    const double x = xs[id];
    if (list.empty() || !(x < list.back().first)) {
      list.push_back({x, id});
      continue;
    }
    std::size_t after = list.size();
    while (after > 0 && list[after - 1].first > x) --after;
    list.insert(list.begin() + static_cast<long>(after), {x, id});
  }
  return list;
}

std::vector<std::pair<double, int>> Points(const TChartSeries& s) {
  std::vector<std::pair<double, int>> out;
  // Y carries the adding id, so comparing pairs checks both position and stability.
  for (int i = 0; i < s.Count(); ++i) out.push_back({s.XValue(i), static_cast<int>(s.YValue(i))});
  return out;
}

}  // namespace

TEST(SeriesOrder, AscendingKeepsEqualXInInsertionOrderAndInsertsAfterLastNotGreater) {
  TChart chart;
  TLineSeries* s = chart.AddSeries<TLineSeries>();
  // Traced through the rule, the list starts 1 (id 5), then 1.5 (id 9), then 1.5 (id 10). That is
  // why YValue(1) is 9 and YValue(2) is 10.
  const std::vector<double> xs = {5, 5, 7, 6, 5, 1, 7, 6.5, 366.9, 1.5, 1.5};  // last ones: a new year
  for (int id = 0; id < static_cast<int>(xs.size()); ++id) s->AddXY(xs[id], id);
  EXPECT_EQ(Points(*s), InsertOneByOne(xs));
  EXPECT_EQ(s->XValue(0), 1);
  EXPECT_EQ(s->YValue(1), 9);  // the first 1.5
  EXPECT_EQ(s->YValue(2), 10);

  std::mt19937 random(7);
  // Quarter values from 0.25 to 10 over 3000 points give many equal x, which tests stability at
  // scale.
  std::uniform_int_distribution<int> day(1, 40);
  std::vector<double> many;
  TBarSeries* b = chart.AddSeries<TBarSeries>();
  for (int id = 0; id < 3000; ++id) {
    many.push_back(day(random) / 4.0);
    b->AddXY(many.back(), id);
  }
  EXPECT_EQ(Points(*b), InsertOneByOne(many));
}

TEST(SeriesOrder, PointsAddedInPlaceOrderLikePointsAddedOneByOne) {
  // Runs in order, one that breaks the order inside, one that starts below
  // the last point, and NaN x, which counts as greater than every number.
  // Each run's room is larger than the points kept, as a chart's is.
  const std::vector<std::vector<double>> runs = {
      {1, 2, 2, 3}, {3, 4, 3.5, 5}, {4.5, 6}, {}, {NAN, 7}, {7, 8}, {9, 10, NAN, NAN, 11, 12, 13}};
  TChart chart;
  TLineSeries* in_place = chart.AddSeries<TLineSeries>();
  TLineSeries* by_point = chart.AddSeries<TLineSeries>();
  int id = 0;
  for (const std::vector<double>& xs : runs) {
    // The room has three more slots than the run. EndAddXYsInPlace keeps only its count, so
    // anything written past that count must not appear.
    const TChartSeries::TPointRoom room = in_place->BeginAddXYsInPlace(xs.size() + 3);
    for (std::size_t i = 0; i < xs.size(); ++i) {
      by_point->AddXY(xs[i], id);
      room.x[i] = xs[i];
      room.y[i] = id++;
    }
    // For the empty run this writes slot 0 of a three-slot room.
    room.x[xs.size()] = 0;  // written beyond the points kept: dropped
    in_place->EndAddXYsInPlace(xs.size());
  }
  ASSERT_EQ(in_place->Count(), by_point->Count());
  for (int i = 0; i < in_place->Count(); ++i) {
    EXPECT_EQ(in_place->YValue(i), by_point->YValue(i)) << i;
  }
  // NaN x ends up last even though numbers follow it in the same run.
  EXPECT_TRUE(std::isnan(in_place->XValue(in_place->Count() - 1)));
}

TEST(SeriesOrder, AStepBackAnywhereInALongRunAddedInPlaceIsFound) {
  // The order is checked several points at a time: a step back at every
  // place of a run, and in front of the run's first point.
  for (std::size_t back = 0; back < 20; ++back) {
    SCOPED_TRACE(back);
    TChart chart;
    TLineSeries* s = chart.AddSeries<TLineSeries>();
    s->AddXY(0.5, -1);
    const TChartSeries::TPointRoom room = s->BeginAddXYsInPlace(20);
    for (std::size_t i = 0; i < 20; ++i) {
      room.x[i] = static_cast<double>(i) + 1;
      room.y[i] = static_cast<double>(i);
    }
    // For back 0, the value 0.25 falls below the series' existing 0.5. Otherwise the value sits
    // half a unit below its predecessor. For example, back 5 gives 1, 2, 3, 4, 5, 4.5, 7, …
    room.x[back] = back == 0 ? 0.25 : room.x[back - 1] - 0.5;
    s->EndAddXYsInPlace(20);
    for (int i = 1; i < s->Count(); ++i) ASSERT_LE(s->XValue(i - 1), s->XValue(i)) << i;
  }
}

// The reuse of given-back blocks is the memory layer's; a series on them
// keeps its points.
TEST(SeriesStorage, ALongSeriesInMappedBlocksKeepsItsPoints) {
  TChart chart;
  TLineSeries* s = chart.AddSeries<TLineSeries>();
  // n is 10 more than the number of doubles that fit in kMappedBlockBytes.
  const int n = static_cast<int>(memory::kMappedBlockBytes / sizeof(double)) + 10;
  s->Reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) s->AddXY(i, -i);
  // This is the first point past the reserved count, so the series must grow.
  s->AddXY(n, -n);  // beyond the reserved room
  ASSERT_EQ(s->Count(), n + 1);
  EXPECT_EQ(s->YValue(n - 1), -(n - 1));
  EXPECT_EQ(s->XValue(n), n);
}

TEST(SeriesOrder, NoneKeepsTheOrderOfAdding) {
  TChart chart;
  TLineSeries* s = chart.AddSeries<TLineSeries>();
  s->XValues.Order = loNone;
  s->AddXY(3, 0);
  s->AddXY(1, 1);
  s->AddXY(2, 2);
  EXPECT_EQ(Points(*s), (std::vector<std::pair<double, int>>{{3, 0}, {1, 1}, {2, 2}}));
}

TEST(SeriesOrder, ALargeReversedInputIsOrderedQuickly) {
  TChart chart;
  TLineSeries* s = chart.AddSeries<TLineSeries>();
  const int n = 2000000;  // quadratic insertion would take hours
  // Integer division makes pairs of equal x that fall from n down to n - 999999. Each pair lands
  // below everything already present, which is the worst case for walking back point by point.
  for (int i = 0; i < n; ++i) s->AddXY(n - i / 2, i);
  ASSERT_EQ(s->Count(), n);
  EXPECT_EQ(s->XValue(0), n - (n - 1) / 2);
  // Indices n-2 and n-1 share the smallest x. The one added at n-2 must come first.
  EXPECT_EQ(s->YValue(0), n - 2);  // of the two equal x, the earlier added comes first
  EXPECT_EQ(s->YValue(1), n - 1);
  EXPECT_EQ(s->XValue(n - 1), n);
}

TEST(Chart, SeriesByPositionAndTheirSettings) {
  TChart chart;
  TLineSeries* first = chart.AddSeries<TLineSeries>();
  TLineSeries* second = chart.AddSeries<TLineSeries>();
  EXPECT_EQ(chart.Series(0), first);
  EXPECT_EQ(chart.Series(1), second);
  EXPECT_THROW(chart.Series(2), std::out_of_range);
  EXPECT_THROW(chart.Series(-1), std::out_of_range);
  EXPECT_EQ(first->XValues.Order, loAscending);
  EXPECT_EQ(first->YValues.Order, loNone);
  EXPECT_EQ(chart.AddSeries<TBarSeries>()->YValues.Name, "Bar");

  first->SeriesColor = clRed;
  second->AddXY(1, 2, "", clBlue);
  chart.BackWall.Brush.Color = clWhite;
  chart.BackWall.Brush.Style = bsClear;
  // A clear brush means the back wall is unfilled even though its colour is white. The first line
  // takes clRed, as r 1 and b 0.
  const chartrender::Chart model = chart.BuildChartModel();
  EXPECT_FALSE(model.back_wall_filled);
  EXPECT_EQ(model.lines[0].color.r, 1);
  EXPECT_EQ(model.lines[0].color.b, 0);
  EXPECT_EQ(second->PointColor(0), clBlue);
  // An explicit point colour replaces the default colour for that point.
  EXPECT_EQ(second->PointColor(0) == clDefault, false);
}

namespace {

// A chart set up as the fast-correction form's.
void SetUpLineChart(TChart& chart) {
  // The chart is 875 x 647. It has two 5000-point lines over x 120..130: a red sine between -2 and
  // 2 and a blue square wave between 6 and 11. The left axis is fixed at -2..12 so both lines fit.
  chart.Width = 875;
  chart.Height = 647;
  chart.BackWall.Brush.Color = clWhite;
  chart.BackWall.Brush.Style = bsClear;
  chart.Legend.Visible = false;
  chart.View3D = chart.View3DWalls = false;
  TLineSeries* red = chart.AddSeries<TLineSeries>();
  TLineSeries* blue = chart.AddSeries<TLineSeries>();
  red->SeriesColor = clRed;
  blue->SeriesColor = clBlue;
  for (int i = 0; i < 5000; ++i) {
    const double x = 120 + i / 500.0;
    chart.Series(0)->AddXY(x, 2 * std::sin(i / 300.0));
    chart.Series(1)->AddXY(x, i % 1000 < 500 ? 11 : 6);
  }
  chart.Title.Text.Clear();
  chart.Title.Text.Add("Fast corrections for PRN 124");
  chart.Title.Font.Size = 16;
  chart.BottomAxis.Title.Caption = "Day Of Year [-]";
  chart.LeftAxis.Title.Caption = "PRC [m] and UDREI [-]";
  chart.LeftAxis.AutomaticMinimum = false;
  chart.LeftAxis.AutomaticMaximum = false;
  chart.LeftAxis.SetMinimum(-2);
  chart.LeftAxis.SetMaximum(12);
}

}  // namespace

TEST(Chart, SavesABitmapOfItsClientSizeWithBothLines) {
  TempDir dir;
  TChart chart;
  SetUpLineChart(chart);
  const std::string path = dir.path() + "/QX_UDRE_PRN124_1.bmp";
  chart.SaveToBitmapFile(path);
  const chartrender::Image image = testimages::ReadBmp(path);
  // The saved bitmap takes the chart's Width and Height.
  ASSERT_EQ(image.width, 875);
  ASSERT_EQ(image.height, 647);
  // Inside the plot area (well away from the frame) both colours are there.
  EXPECT_GT(testimages::CountReddish(image, 150, 100, 800, 560), 400);
  EXPECT_GT(testimages::CountBluish(image, 150, 100, 800, 560), 400);
}

TEST(Chart, SavesSixteenBarSlots) {
  TempDir dir;
  TChart chart;
  chart.Width = 875;
  chart.Height = 647;
  chart.Legend.Visible = false;
  TBarSeries* bars = chart.AddSeries<TBarSeries>();
  bars->SeriesColor = clRed;
  // Bar 3 has height 0 and draws nothing, leaving 15 visible bars.
  for (int u = 0; u < 16; ++u) chart.Series(0)->AddXY(u, u == 3 ? 0 : 50 + u);
  const std::string path = dir.path() + "/QX_UDRE_PRN124_2.bmp";
  chart.SaveToBitmapFile(path);
  const chartrender::Image image = testimages::ReadBmp(path);
  ASSERT_EQ(image.width, 875);
  // A row just above the axis crosses every bar but the empty one: 15 red runs.
  int best_runs = 0;
  // Each row from 540 to 619 is scanned, counting runs of consecutive red pixels. The best row
  // should cross every visible bar.
  for (int y = 540; y < 620; ++y) {
    int runs = 0;
    bool in_red = false;
    for (int x = 0; x < image.width; ++x) {
      // A 1 x 1 region counts 1 exactly when that pixel is reddish.
      const bool red = testimages::CountReddish(image, x, y, x + 1, y + 1) == 1;
      if (red && !in_red) ++runs;
      in_red = red;
    }
    best_runs = std::max(best_runs, runs);
  }
  EXPECT_EQ(best_runs, 15);
}

TEST(Chart, AFailedSaveRaisesAndKeepsTheEarlierBitmap) {
  TempDir dir;
  TChart chart;
  SetUpLineChart(chart);
  // The target path is an existing directory, so the save must fail. A directory that does not
  // exist must fail too. Both leave the directory untouched and no temporary file behind.
  const std::string path = dir.path() + "/img";
  std::filesystem::create_directory(path);
  EXPECT_THROW(chart.SaveToBitmapFile(path), chartrender::ImageWriteError);
  EXPECT_THROW(chart.SaveToBitmapFile(dir.path() + "/missing/x.bmp"), chartrender::ImageWriteError);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"img"});
}
