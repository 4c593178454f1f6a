// TrellmonBody in this process, with the graphics run-time off screen: the
// figure it leaves (series, styles, legend, labels, title) and the JPEG it
// prints, for gap tables written into a temporary current directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "figures.h"
#include "gap_table.h"
#include "line_style.h"
#include "series_points.h"
#include "trellmon_calls.h"
#include "trellmon_constants.h"
#include "trellmon_frame.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in its own temporary directory, made current, with a bin directory first on PATH
// that holds a shell script exiting 0. TearDown closes the figures, restores PATH and the
// directory, then deletes it.
class TrellmonBodyRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep directories apart between concurrent runs and between
    // tests.
    dir_ = fs::temp_directory_path() / ("trellmon_body_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "bin");
    // A stand-in that leaves the current directory as it is.
    std::ofstream(dir_ / "bin" / "dremkastor.exe") << "#!/bin/sh\nexit 0\n";
    fs::permissions(dir_ / "bin" / "dremkastor.exe", fs::perms::owner_all);
    previousDir_ = fs::current_path();
    fs::current_path(dir_);
    const char* path = std::getenv("PATH");
    previousPath_ = path ? path : "";
    // The bin directory comes before the system ones, so the script is found ahead of any program
    // with that name.
    setenv("PATH", ((dir_ / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
  }
  void TearDown() override {
    // Closing figures first stops one left by a failed check from reaching the next test.
    graphics::CloseAllFigures();
    setenv("PATH", previousPath_.c_str(), 1);
    fs::current_path(previousDir_);
    fs::remove_all(dir_);
  }

  // The stream is a temporary, so the text is flushed and the file closed before the call returns.
  void WriteGaps(const std::string& text) { std::ofstream(dir_ / "gaps.txt") << text; }

  // Runs the body and returns the figure it leaves open.
  const graphics::Figure& RunBody() {
    TrellmonBody();
    // Uses EXPECT rather than ASSERT, so a wrong count is reported and the current figure is still
    // returned.
    EXPECT_EQ(graphics::FigureCount(), 1u);
    return graphics::CurrentFigure();
  }

  // The files the run left beside gaps.txt and the stand-in.
  std::vector<std::string> Outputs() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name != "bin" && name != "gaps.txt") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_, previousDir_;
  std::string previousPath_;
};

// A gap record for one day, by default with one gap of type 0.
GapRecord Day(const std::string& day, std::map<int, int> gaps = {{0, 1}}) { return {day, std::move(gaps)}; }

// Compares the line, marker and colour of a series with those parsed from a style row, and names
// the row in each failure.
void ExpectStyle(const chartrender::LineSeries& series, const std::string& styleRow) {
  const graphics::LineSpec spec = graphics::ParseLineSpec(styleRow);
  EXPECT_EQ(series.line, spec.line) << styleRow;
  EXPECT_EQ(series.marker, spec.marker) << styleRow;
  ASSERT_TRUE(spec.color.has_value());
  EXPECT_EQ(series.color.r, spec.color->r) << styleRow;
  EXPECT_EQ(series.color.g, spec.color->g) << styleRow;
  EXPECT_EQ(series.color.b, spec.color->b) << styleRow;
}

TEST_F(TrellmonBodyRun, TitleListsTheTracedDays) {
  struct Case {
    std::vector<std::string> days;
    std::string title;
  };
  // The expected titles run from the first record's day, rounded, up to the largest day, rounded,
  // in steps of one. So 119 after 120 is left out, the wrap from 365 to 1 stops at 365, and 62.5
  // rounds up to 63.
  const Case cases[] = {
      {{"120", "121", "121", "119", "122"}, "Gaps in MSGs - Doy  120  121  122"},
      {{"364", "365", "1", "2"}, "Gaps in MSGs - Doy  364  365"},                      // a year boundary
      {{"200"}, "Gaps in MSGs - Doy  200"},                                            // one record
      {{"61.25", "61.5", "61.75", "62.4", "62.5"}, "Gaps in MSGs - Doy  61  62  63"},  // 16-bit days
      {{"5", "5", "5"}, "Gaps in MSGs - Doy  5"},
  };
  for (const Case& c : cases) {
    std::vector<GapRecord> records;
    for (const std::string& day : c.days) records.push_back(Day(day));
    WriteGaps(GapTable(records));
    EXPECT_EQ(RunBody().title(), c.title);
    // Closed after each case so the next run again leaves exactly one figure.
    graphics::CloseAllFigures();
  }
}

TEST_F(TrellmonBodyRun, TypesWithGapsArePlottedInAscendingOrderWithTheNextStyleRow) {
  // Types 18, 3 and 2 have entries and day 122 has none. Series follow ascending type (2, 3, 18),
  // a type absent from a day plots 0, and type 2's -1 plots as written.
  WriteGaps(GapTable({Day("120", {{18, 302}}), Day("121", {{3, 12}, {2, -1}}), Day("122", {})}));
  const graphics::Figure& figure = RunBody();
  ASSERT_EQ(figure.series().size(), 3u);
  ExpectStyle(figure.series()[0], "-+r ");
  ExpectStyle(figure.series()[1], "-og ");
  ExpectStyle(figure.series()[2], "-*b ");
  // Every record is a point, zeros included, against the day of year.
  const std::vector<double> days = {120, 121, 122};
  EXPECT_EQ(Xs(figure.series()[0]), days);
  EXPECT_EQ(Ys(figure.series()[0]), (std::vector<double>{0, -1, 0}));
  EXPECT_EQ(Ys(figure.series()[1]), (std::vector<double>{0, 12, 0}));
  EXPECT_EQ(Ys(figure.series()[2]), (std::vector<double>{302, 0, 0}));
  EXPECT_EQ(figure.legend(), (std::vector<std::string>{" 2", " 3", "18"}));
  EXPECT_EQ(figure.xlabel(), "DOY");
  EXPECT_EQ(figure.ylabel(), "Gap(s)");
  EXPECT_TRUE(figure.grid());
  EXPECT_TRUE(figure.hold());
}

TEST_F(TrellmonBodyRun, AllThirtyTypesTakeTheFirstThirtyStyleRows) {
  std::map<int, int> all;
  // Types 0 to 29 get type + 1 gaps, so type 29 plots 30.
  for (int type = 0; type < 30; ++type) all[type] = type + 1;
  WriteGaps(GapTable({Day("120", all)}));
  const graphics::Figure& figure = RunBody();
  ASSERT_EQ(figure.series().size(), 30u);
  // Series n takes row n of the style matrix; the last row is also checked by its text.
  for (int n = 1; n <= 30; ++n) ExpectStyle(figure.series()[std::size_t(n - 1)], LineSpecMatrix.RowText(n));
  ExpectStyle(figure.series()[29], "--dk");
  EXPECT_EQ(Ys(figure.series()[29]), (std::vector<double>{30}));
  ASSERT_EQ(figure.legend().size(), 30u);
  EXPECT_EQ(figure.legend()[0], " 0");
  EXPECT_EQ(figure.legend()[29], "29");
}

TEST_F(TrellmonBodyRun, RecordsSpreadOverLinesReadAsRecords) {
  const std::vector<GapRecord> records = {Day("120", {{2, 7}}), Day("121.5", {{29, 3}})};
  // The "\n" argument spreads each record over lines; days and gaps must still pair up as they do
  // with one line per record.
  WriteGaps(GapTable(records, "\n"));
  const graphics::Figure& spread = RunBody();
  ASSERT_EQ(spread.series().size(), 2u);
  // Series 1 is type 29; x keeps 121.5 as written, while the title rounds it to 122.
  EXPECT_EQ(Xs(spread.series()[1]), (std::vector<double>{120, 121.5}));
  EXPECT_EQ(Ys(spread.series()[1]), (std::vector<double>{0, 3}));
  ExpectStyle(spread.series()[1], "-og ");
  EXPECT_EQ(spread.title(), "Gaps in MSGs - Doy  120  122");
  EXPECT_EQ(Outputs(), (std::vector<std::string>{"Gaps form 120 to 121.5.jpg"}));
}

TEST_F(TrellmonBodyRun, JpegIsNamedAfterTheFirstAndLastRecordAsRead) {
  struct Case {
    std::vector<std::string> days;
    std::string name;
  };
  // The name uses the first and last records in file order, even when 300 comes before 10, with at
  // most four decimals: 120.123456 becomes 120.1235.
  const Case cases[] = {
      {{"120", "121", "122"}, "Gaps form 120 to 122.jpg"},
      {{"300", "10"}, "Gaps form 300 to 10.jpg"},
      {{"61.25", "63.75"}, "Gaps form 61.25 to 63.75.jpg"},
      {{"120.123456"}, "Gaps form 120.1235 to 120.1235.jpg"},
  };
  for (const Case& c : cases) {
    std::vector<GapRecord> records;
    for (const std::string& day : c.days) records.push_back(Day(day));
    WriteGaps(GapTable(records));
    RunBody();
    EXPECT_EQ(Outputs(), std::vector<std::string>{c.name});
    fs::remove(dir_ / c.name);
    graphics::CloseAllFigures();
  }
}

TEST_F(TrellmonBodyRun, NormalRunPrintsNothingAndRestoresTheLocalTable) {
  WriteGaps(GapTable({Day("120", {}), Day("121", {})}));  // no gaps at all: no series, no legend
  // Recorded before the run to check that the body leaves the current local function table as it
  // found it.
  mclLocalFunctionTable* before = mclGetCurrentLocalFunctionTable();
  ::testing::internal::CaptureStdout();
  const graphics::Figure& figure = RunBody();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(mclGetCurrentLocalFunctionTable(), before);
  EXPECT_TRUE(figure.series().empty());
  EXPECT_TRUE(figure.legend().empty());
  EXPECT_EQ(Outputs(), (std::vector<std::string>{"Gaps form 120 to 121.jpg"}));
  // The body let go of every constant it shared.
  EXPECT_EQ(EmptyMatrix.ReferenceCount(), 1);
  EXPECT_EQ(EmptyMatrix.Rows(), 0);
  EXPECT_EQ(LineSpecMatrix.ReferenceCount(), 1);
  EXPECT_EQ(ScalarOne.ReferenceCount(), 1);
}

TEST_F(TrellmonBodyRun, FailuresEndTheBodyWithTheRunTimeError) {
  struct Case {
    const char* name;
    bool writeGaps;
    std::string gaps;
    std::string message;
    std::size_t figures;
  };
  // Without gaps.txt the run fails before any figure exists. An empty or blank file opens a figure
  // first and then fails on indexing, leaving that figure without series.
  const Case cases[] = {
      {"missing gaps.txt", false, "", "Invalid file identifier.", 0},
      {"empty gaps.txt", true, "", "Index exceeds matrix dimensions.", 1},
      {"blank gaps.txt", true, " \n\n", "Index exceeds matrix dimensions.", 1},
  };
  for (const Case& c : cases) {
    fs::remove(dir_ / "gaps.txt");
    if (c.writeGaps) WriteGaps(c.gaps);
    mclLocalFunctionTable* before = mclGetCurrentLocalFunctionTable();
    try {
      TrellmonBody();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const mwException& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.name;
    }
    // The failing path must restore the local function table too.
    EXPECT_EQ(mclGetCurrentLocalFunctionTable(), before) << c.name;
    EXPECT_EQ(graphics::FigureCount(), c.figures) << c.name;  // the window stays, empty
    if (c.figures == 1) {
      EXPECT_TRUE(graphics::CurrentFigure().series().empty()) << c.name;
    }
    EXPECT_TRUE(Outputs().empty()) << c.name;
    // The shared empty matrix is released on the error path as well.
    EXPECT_EQ(EmptyMatrix.ReferenceCount(), 1) << c.name;
    graphics::CloseAllFigures();
  }
}

TEST_F(TrellmonBodyRun, EntryRunsTheBodyAndHandsItsErrorBack) {
  // Runs once with a valid gaps.txt and once without one, where the entry must pass the body's
  // error on as mwException.
  for (bool gaps : {true, false}) {
    fs::remove(dir_ / "gaps.txt");
    if (gaps) WriteGaps(GapTable({Day("120")}));
    mclLocalFunctionTable* before = mclGetCurrentLocalFunctionTable();
    const long arrays = mclLiveArrayCount();
    // No outputs are requested, so the single slot must still be null afterwards.
    mxArray* outputs[1] = {nullptr};
    if (gaps) {
      mlxTrellmon(0, outputs, 0, nullptr);
    } else {
      EXPECT_THROW(mlxTrellmon(0, outputs, 0, nullptr), mwException);
    }
    EXPECT_EQ(outputs[0], nullptr);
    EXPECT_EQ(mclGetCurrentLocalFunctionTable(), before);
    // On both paths the entry must leave no C++ context open and no more live arrays than before.
    EXPECT_EQ(mclCppContextDepth(), 0);
    EXPECT_EQ(mclLiveArrayCount(), arrays) << gaps;
    graphics::CloseAllFigures();
  }
}

// The legend statement's assignment: a value handed back goes to ans and is
// shown; none leaves ans as it was and shows nothing.
TEST(TrellmonAns, OnlyAHandedBackValueReachesAnsAndIsShown) {
  mwArray ans(7.0);
  ::testing::internal::CaptureStdout();
  // An empty array counts as nothing handed back: ans keeps 7 and nothing prints, even though
  // display was asked for.
  AssignAns(ans, mwArray(), true);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(ans.Get(1), 7.0);

  ::testing::internal::CaptureStdout();
  AssignAns(ans, mwArray(1.0), false);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(ans.Get(1), 1.0);

  ::testing::internal::CaptureStdout();
  AssignAns(ans, mwArray(2.0), true);
  // Shown as "ans =", a blank line, the number indented, then a blank line.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "ans =\n\n    2\n\n");
  EXPECT_EQ(ans.Get(1), 2.0);
}

}  // namespace
