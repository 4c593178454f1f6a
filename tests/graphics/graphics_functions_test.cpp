/*
 * These tests call the run-time graphics entries (figure, hold, plot, legend, grid, labels, title
 * and print) the way the gap plotter does, then inspect the current graphics::Figure. The fixture
 * closes all figures before and after each test so numbering starts at 1, and it holds an
 * mwLibraryInitBuiltins for the whole test. Failures surface as mwException, whose message ErrorOf
 * returns for comparison.
 */
#include "graphics_functions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "figures.h"
#include "image_files.h"
#include "series_points.h"

namespace {

namespace fs = std::filesystem;

class GraphicsFunctions : public ::testing::Test {
 protected:
  void SetUp() override { graphics::CloseAllFigures(); }
  void TearDown() override { graphics::CloseAllFigures(); }

  static mwArray Text(const char* text) { return mwArray(text); }
  static mwArray Column(std::vector<double> values) {
    const int n = static_cast<int>(values.size());
    return mwArray::DoubleMatrix(n, 1, values);
  }
  // A call that returns normally yields "(no error)", so a missing error shows up as a mismatched
  // message.
  static std::string ErrorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const mwException& error) {
      return error.Message();
    }
    return "(no error)";
  }

  mwLibraryInitBuiltins runtime_;
};

// Called with 0 outputs, every entry returns an array without a value.
TEST_F(GraphicsFunctions, TheGapPlotterSequenceBuildsTheFigureAndReturnsNothing) {
  const std::vector<mwArray> figure = mclCall(mlxFigure, 0, {});
  EXPECT_FALSE(figure[0].HasValue());
  const mwArray hold = Text("on");
  mlfHold(&hold);

  const mwArray linemat = mwArray::CharMatrix({"-+r ", "-og ", "-*b "});
  const mwArray days = Column({120, 121, 122});
  for (int n = 1; n <= 3; ++n) {
    // Row n of linemat picked with a colon column gives style n, for example n = 2 gives "-og ".
    // Series n's y values are {0, n, 0}, so the third series is {0, 3, 0}.
    const mwArray style = mclArrayRef2(linemat, mwArray(double(n)), mclCall1(mlxColon, {}));
    const std::vector<mwArray> plotted = mclCall(mlxPlot, 0, {days, Column({0, double(n), 0}), style});
    EXPECT_FALSE(plotted[0].HasValue());
  }
  EXPECT_FALSE(mclCall(mlxLegend, 0, {mwArray::CharMatrix({" 2", " 3", "18"})})[0].HasValue());
  // With no option, grid switches the new figure's grid from off to on.
  mlfGrid(nullptr, nullptr);
  EXPECT_FALSE(xlabel(0, Text("DOY"), mwVarargin()).HasValue());
  EXPECT_FALSE(ylabel(0, Text("Gap(s)"), mwVarargin()).HasValue());
  EXPECT_FALSE(title(0, Text("Gaps in MSGs - Doy  120  121  122"), mwVarargin()).HasValue());

  const graphics::Figure& f = graphics::CurrentFigure();
  EXPECT_EQ(f.WindowTitle(), "Figure 1");
  ASSERT_EQ(f.series().size(), 3u);
  EXPECT_EQ(f.series()[0].marker, chartrender::MarkerShape::Plus);
  EXPECT_EQ(f.series()[1].marker, chartrender::MarkerShape::Circle);
  EXPECT_EQ(f.series()[2].marker, chartrender::MarkerShape::Star);
  EXPECT_EQ(Ys(f.series()[2]), (std::vector<double>{0, 3, 0}));
  EXPECT_EQ(f.legend(), (std::vector<std::string>{" 2", " 3", "18"}));
  EXPECT_TRUE(f.grid());
  EXPECT_EQ(f.xlabel(), "DOY");
  EXPECT_EQ(f.ylabel(), "Gap(s)");
  EXPECT_EQ(f.title(), "Gaps in MSGs - Doy  120  121  122");

  // The process id keeps parallel runs from printing to the same file.
  const fs::path file =
      fs::temp_directory_path() / ("graphics_functions_" + std::to_string(::getpid()) + ".jpg");
  EXPECT_FALSE(mclCall(mlxPrint, 0, {Text("-djpeg"), Text(file.c_str())})[0].HasValue());
  EXPECT_EQ(testimages::ReadJpeg(file.string()).width, 1200);
  fs::remove(file);
}

// An empty 0x0 double clears a legend that was set earlier, without raising an error.
TEST_F(GraphicsFunctions, AnEmptyLabelMatrixGivesNoLegendAndNoError) {
  mclCall(mlxFigure, 0, {});
  mclCall(mlxPlot, 0, {Column({1, 2}), Column({1, 2}), Text("-+r ")});
  mclCall(mlxLegend, 0, {mwArray::CharMatrix({"1"})});
  mclCall(mlxLegend, 0, {mwArray::DoubleMatrix(0, 0, {})});
  EXPECT_TRUE(graphics::CurrentFigure().legend().empty());
  EXPECT_FALSE(graphics::CurrentFigure().ToChart().show_legend);
}

TEST_F(GraphicsFunctions, HoldOffReplacesAndGridOptionsSet) {
  // No figure is open, so this plot opens one; without hold, the next plot replaces its series.
  mclCall(mlxPlot, 0, {Column({1, 2}), Column({1, 2})});  // opens a figure on demand
  mclCall(mlxPlot, 0, {Column({1, 2}), Column({3, 4})});
  EXPECT_EQ(graphics::CurrentFigure().series().size(), 1u);
  const mwArray on = Text("on"), off = Text("off");
  mlfGrid(&on, nullptr);
  EXPECT_TRUE(graphics::CurrentFigure().grid());
  mlfGrid(&off, nullptr);
  EXPECT_FALSE(graphics::CurrentFigure().grid());
}

TEST_F(GraphicsFunctions, PlottedPointsStayAsPlottedWhenTheArraysChangeOrGo) {
  // The figure shares the arrays' elements; a write to an array afterwards
  // copies it, and the figure's share outlives the array.
  {
    mwArray x = Column({1, 2, 3});
    mwArray y = Column({10, 20, 30});
    mclCall(mlxPlot, 0, {x, y});
    // Both writes come after the plot, so the series must keep 1 and 30.
    x.Set(1, 99);
    y.Set(3, -1);
  }
  const chartrender::LineSeries& s = graphics::CurrentFigure().series()[0];
  EXPECT_EQ(Xs(s), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Ys(s), (std::vector<double>{10, 20, 30}));
}

// Each call must raise its exact message, and none of them may leave a series on the figure.
TEST_F(GraphicsFunctions, FailuresRaiseTheRunTimeError) {
  mclCall(mlxFigure, 0, {});
  const struct {
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {[] {
         mclCall(mlxPlot, 0, {Column({1, 2, 3}), Column({1, 2}), Text("-")});
       },
       "Vectors must be the same lengths."},
      {[] {
         // "q" is not a valid line-spec character.
         mclCall(mlxPlot, 0, {Column({1}), Column({1}), Text("-q")});
       },
       "Invalid line style \"-q\"."},
      {[] {
         mclCall(mlxPrint, 0, {Text("-dpng"), Text("x.png")});
       },
       "Unknown print device \"png\"."},
      {[] { mclCall(mlxPrint, 0, {Text("-djpeg")}); }, "No file name given to print to."},
      {[] {
         // print returns no value, so asking it for one output is an error.
         mclCall(mlxPrint, 1, {Text("-djpeg"), Text("x.jpg")});
       },
       "Too many output arguments."},
      {[] { mclCall(mlxLegend, 0, {mwArray(5.0)}); }, "Legend labels must be text."},
      {[] { title(0, Text("t"), mwVarargin{Text("FontSize")}); },
       "title: further arguments are not supported."},
      {[] {
         const mwArray bad = Text("maybe");
         mlfHold(&bad);
       },
       "Unknown command option."},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.call), c.message);
  EXPECT_TRUE(graphics::CurrentFigure().series().empty());
}

// The second figure becomes current, so figure, plot and title asked for one output each return 2.
TEST_F(GraphicsFunctions, AskedForOneOutputTheFigureNumberComesBack) {
  mclCall(mlxFigure, 0, {});
  const mwArray second = mclCall1(mlxFigure, {});
  EXPECT_EQ(second.Get(1), 2.0);
  EXPECT_EQ(mclCall1(mlxPlot, {Column({1}), Column({1})}).Get(1), 2.0);
  EXPECT_EQ(title(1, Text("t"), mwVarargin()).Get(1), 2.0);
}

// A two-row char title is stored as its rows joined by "\n".
TEST_F(GraphicsFunctions, RegisteredLabelEntriesSetTheirText) {
  mclCall(mlxTitle, 0, {mwArray::CharMatrix({"first", "second line"})});
  mclCall(mlxXlabel, 0, {Text("DOY")});
  mclCall(mlxYlabel, 0, {Text("Gap(s)")});
  const graphics::Figure& f = graphics::CurrentFigure();
  EXPECT_EQ(f.title(), "first\nsecond line");
  EXPECT_EQ(f.xlabel(), "DOY");
  EXPECT_EQ(f.ylabel(), "Gap(s)");
}

}  // namespace
