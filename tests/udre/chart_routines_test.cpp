// The chart routines of both builds, called in process on tables filled
// directly. A bitmap path into a missing directory makes the save fail after
// the chart is complete; the form then stays with the application, so its
// points and axes can be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "chart.h"
#include "image_files.h"
#include "rtl/date_time.h"
#include "udre/epoch_tables.h"
#include "udre/fast_correction_chart.h"
#include "udre/graphics1.h"
#include "udre/graphics2.h"
#include "udre/message_decoding.h"
#include "udre/udrei_distribution_chart.h"
#include "udre/udrei_histogram.h"

namespace {

using namespace udre;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Row {
  TDateTime time;
  double prc;  // NaN: no fast correction
  int udrei;   // NoUdrei: none
};

TDateTime At(int year, int month, int day, int hour, int minute, int second) {
  return rtl::EncodeDateTime(year, month, day, hour, minute, second, 0);
}

// A two-slot mask (PRNs 3 and 7); the rows go to slot 2, slot 1 gets values
// that must never show in slot 2's chart.
void FillSlot2(const std::vector<Row>& rows) {
  PrnList = {3, 7};
  PrnCount = 2;
  RowCount = 0;
  ReserveEpochTables(rows.size() + 1);
  for (const Row& row : rows) {
    StartNewRow();
    const auto r = static_cast<std::size_t>(RowCount - 1);
    EpochTimes[r] = row.time;
    PrcTable[r][0] = -200.0;
    UdreiTable[r][0] = 0;
    PrcTable[r][1] = row.prc;
    UdreiTable[r][1] = static_cast<std::int8_t>(row.udrei);
  }
}

const std::string kNoDirectory = "/nonexistent-udre-chart-dir\\chart.bmp";

// Plots slot 2 into a path that cannot be written and returns the form left behind.
TForm1* PlotIntoNowhere() {
  EXPECT_ANY_THROW(PlotFastCorrections("Fast corrections for PRN 7", kNoDirectory, 2));
  EXPECT_NE(Form1, nullptr);
  return Form1;
}

std::vector<double> Points(const TChartSeries& series, bool x) {
  std::vector<double> values;
  for (int i = 0; i < series.Count(); ++i) values.push_back(x ? series.XValue(i) : series.YValue(i));
  return values;
}

// Checks the 54-byte header of a 24-bit bottom-up bitmap.
void ExpectBmpHeader(const std::vector<std::uint8_t>& bytes, int width, int height) {
  ASSERT_GE(bytes.size(), 54u);
  auto u32 = [&](std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
  };
  auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(u32(2), bytes.size());
  EXPECT_EQ(u32(10), 54u);  // pixels right after the headers
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), static_cast<std::uint32_t>(width));
  EXPECT_EQ(u32(22), static_cast<std::uint32_t>(height));
  EXPECT_EQ(u16(26), 1u);   // planes
  EXPECT_EQ(u16(28), 24u);  // bits per pixel
  EXPECT_EQ(u32(30), 0u);   // uncompressed
  const std::uint32_t row_bytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  EXPECT_EQ(bytes.size(), 54u + row_bytes * static_cast<std::uint32_t>(height));
}

TEST(ChartForms, BuiltHiddenAtTheDesignedSizeWithTheirSeries) {
  TForm1* form1 = nullptr;
  Application->CreateForm(form1);
  EXPECT_FALSE(form1->Visible);
  EXPECT_EQ(form1->Caption, "Resulting Graph");
  EXPECT_EQ(form1->ClientWidth(), form1->Chart1->Width);
  EXPECT_EQ(form1->ClientHeight(), form1->Chart1->Height);
  EXPECT_EQ(form1->Chart1->Width, 875);
  EXPECT_EQ(form1->Chart1->Height, 647);
  ASSERT_EQ(form1->Chart1->SeriesCount(), 2);
  EXPECT_EQ(form1->Chart1->Series(0), form1->Series1);
  EXPECT_EQ(form1->Chart1->Series(1), form1->Series2);
  EXPECT_EQ(form1->Series1->SeriesColor, clRed);
  EXPECT_EQ(form1->Series2->SeriesColor, clBlue);
  EXPECT_EQ(form1->Series1->XValues.Order, loAscending);
  EXPECT_EQ(form1->Chart1->Title.Text.Lines, std::vector<std::string>{"TChart"});
  EXPECT_FALSE(form1->Chart1->Legend.Visible);
  delete form1;

  TForm2* form2 = nullptr;
  Application->CreateForm(form2);
  EXPECT_FALSE(form2->Visible);
  EXPECT_EQ(form2->Chart1->Width, 875);
  EXPECT_EQ(form2->Chart1->Height, 647);
  ASSERT_EQ(form2->Chart1->SeriesCount(), 1);
  EXPECT_EQ(form2->Chart1->Series(0), form2->Series1);
  EXPECT_EQ(form2->Series1->SeriesColor, clRed);
  EXPECT_EQ(form2->Series1->YValues.Name, "Bar");
  delete form2;
  EXPECT_EQ(Application->FormCount(), 0);
}

struct LeftAxisCase {
  std::string name;
  std::vector<Row> rows;
  double minimum, maximum;
};

void PrintTo(const LeftAxisCase& c, std::ostream* os) { *os << c.name; }

class FastCorrectionLeftAxis : public testing::TestWithParam<LeftAxisCase> {};

TEST_P(FastCorrectionLeftAxis, RunsFromTheLowerOfZeroAndTheSmallestPrcToOneAboveTheLargestValue) {
  FillSlot2(GetParam().rows);
  TForm1* form = PlotIntoNowhere();
  ASSERT_NE(form, nullptr);
  const TChartAxis& axis = form->Chart1->LeftAxis;
  EXPECT_FALSE(axis.AutomaticMinimum);
  EXPECT_FALSE(axis.AutomaticMaximum);
  EXPECT_EQ(axis.Minimum(), GetParam().minimum);
  EXPECT_EQ(axis.Maximum(), GetParam().maximum);
  delete form;
}

const TDateTime kDay = At(2023, 11, 4, 2, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Cases, FastCorrectionLeftAxis,
    testing::Values(LeftAxisCase{"AllPrcsNaN", {{kDay, kNaN, 3}, {kDay, kNaN, 5}}, 0.0, 6.0},
                    LeftAxisCase{"AllPrcsPositive", {{kDay, 1.5, 2}, {kDay, 2.25, 99}}, 0.0, 3.25},
                    LeftAxisCase{"NegativeMinimum", {{kDay, -3.625, 2}, {kDay, 10.0, 4}}, -3.625, 11.0},
                    LeftAxisCase{"Udrei15SetsTheMaximum", {{kDay, 0.125, 15}}, 0.0, 16.0},
                    LeftAxisCase{"OnlyNegativePrcs", {{kDay, -5.0, 99}, {kDay, -1.0, 99}}, -5.0, 0.0}),
    [](const auto& info) { return info.param.name; });

TEST(FastCorrectionChart, ColumnWithoutPointsIsRefusedBeforeTheBitmapIsWritten) {
  FillSlot2({{kDay, kNaN, NoUdrei}, {kDay, kNaN, NoUdrei}});
  testimages::TempDir dir;
  const std::string bitmap = dir.path() + "/QX_UDRE_PRN007_1.bmp";
  EXPECT_THROW(PlotFastCorrections("Fast corrections for PRN 7", bitmap, 2), EChartAxisError);
  EXPECT_TRUE(dir.Entries().empty());
  ASSERT_NE(Form1, nullptr);
  EXPECT_EQ(Form1->Chart1->LeftAxis.Minimum(), 0.0);  // the minimum was set before the refusal
  delete Form1;
}

TEST(FastCorrectionChart, XIsTheDayOfYearWithTheTimeOfDayDroppingMilliseconds) {
  const struct {
    TDateTime time;
    double x;
  } cases[] = {
      {At(2023, 1, 1, 12, 0, 0), 1.5},
      {At(2023, 2, 2, 6, 30, 0), 33.0 + 6.5 / 24.0},
      {At(2024, 12, 31, 23, 59, 59), 366.0 + (23.0 + 59.0 / 60.0 + 59.0 / 3600.0) / 24.0},
      {rtl::EncodeDateTime(2023, 1, 1, 12, 0, 0, 600), 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    FillSlot2({{c.time, 1.0, 4}});
    TForm1* form = PlotIntoNowhere();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Series1->Count(), 1);
    EXPECT_DOUBLE_EQ(form->Series1->XValue(0), c.x);
    EXPECT_EQ(form->Series2->XValue(0), form->Series1->XValue(0));
    delete form;
  }
  EXPECT_NEAR(33.0 + 6.5 / 24.0, 33.2708333, 1e-7);
}

TEST(FastCorrectionChart, PointsOrderedByXStablyAcrossEqualStampsAndAYearBoundary) {
  FillSlot2({
      {At(2023, 12, 31, 22, 0, 0), 1.0, 1},
      {At(2023, 12, 31, 23, 0, 0), 2.0, 2},
      {At(2023, 12, 31, 23, 0, 0), 3.0, 99},  // same stamp: after the row before it
      {At(2023, 12, 31, 23, 0, 0), kNaN, 3},
      {At(2024, 1, 1, 0, 0, 0), 4.0, 4},  // x starts again at 1
      {At(2024, 1, 1, 1, 0, 0), 5.0, 5},
      {At(2024, 1, 1, 1, 0, 0), 6.0, 6},
  });
  TForm1* form = PlotIntoNowhere();
  ASSERT_NE(form, nullptr);
  const double late = 365.0 + 23.0 / 24.0;
  EXPECT_EQ(Points(*form->Series1, true),
            (std::vector<double>{1.0, 1.0 + 1.0 / 24.0, 1.0 + 1.0 / 24.0, 365.0 + 22.0 / 24.0, late, late}));
  EXPECT_EQ(Points(*form->Series1, false), (std::vector<double>{4.0, 5.0, 6.0, 1.0, 2.0, 3.0}));
  EXPECT_EQ(Points(*form->Series2, false), (std::vector<double>{4.0, 5.0, 6.0, 1.0, 2.0, 3.0}));
  delete form;
}

TEST(FastCorrectionChart, WritesTheBitmapWithRedAndBlueLinesInThePlotAreaAndFreesTheForm) {
  std::vector<Row> rows;
  for (int minute = 0; minute < 60; ++minute)
    rows.push_back({At(2023, 11, 4, 2, minute, 0), -2.0 + 0.125 * (minute % 17), minute < 30 ? 5 : 12});
  FillSlot2(rows);
  testimages::TempDir dir;
  // Written as the run writes it; "\" separates directories on Windows.
  const std::string bitmap = dir.path() + "\\QX_UDRE_PRN007_1.bmp";
  PlotFastCorrections("Fast corrections for PRN 7", bitmap, 2);
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(Application->FormCount(), 0);
  EXPECT_EQ(Application->MainForm(), nullptr);
  ASSERT_EQ(dir.Entries(), std::vector<std::string>{"QX_UDRE_PRN007_1.bmp"});

  const std::string path = dir.path() + "/QX_UDRE_PRN007_1.bmp";
  ExpectBmpHeader(testimages::ReadBytes(path), 875, 647);
  const chartrender::Image image = testimages::ReadBmp(path);
  ASSERT_EQ(image.width, 875);
  ASSERT_EQ(image.height, 647);
  // The plot area lies well inside the margins for the title and the axes.
  EXPECT_GT(testimages::CountReddish(image, 120, 80, 820, 560), 500);
  EXPECT_GT(testimages::CountBluish(image, 120, 80, 820, 560), 500);
  // Nothing red or blue outside it: the title and labels are dark.
  EXPECT_EQ(testimages::CountReddish(image, 0, 0, 875, 40), 0);
  EXPECT_EQ(testimages::CountBluish(image, 0, 600, 875, 647), 0);
}

TEST(UdreiDistributionChart, SixteenRedBarsWithGapsFromTheHistogramColumn) {
  // Slot 2 holds 100 + u samples of every UDREI u; slot 1 only UDREI 0.
  std::vector<Row> rows;
  for (int u = 0; u < 16; ++u)
    for (int n = 0; n < 100 + u; ++n) rows.push_back({kDay, kNaN, u});
  FillSlot2(rows);
  BuildUdreiHistogram();
  testimages::TempDir dir;
  const std::string bitmap = dir.path() + "\\QX_UDRE_PRN007_2.bmp";
  PlotUdreiDistribution("Distribution of UDREIs for PRN 7", bitmap, 2);
  EXPECT_EQ(Form2, nullptr);
  EXPECT_EQ(Application->FormCount(), 0);

  const std::string path = dir.path() + "/QX_UDRE_PRN007_2.bmp";
  ExpectBmpHeader(testimages::ReadBytes(path), 875, 647);
  const chartrender::Image image = testimages::ReadBmp(path);
  ASSERT_EQ(image.width, 875);
  // Across a row low in the plot area every bar is hit once, with gaps between.
  const int y = 450;
  int runs = 0;
  int run_start = -1;
  std::vector<int> centres;
  for (int x = 0; x <= image.width; ++x) {
    const bool red = x < image.width && testimages::CountReddish(image, x, y, x + 1, y + 1) == 1;
    if (red && run_start < 0) run_start = x;
    if (!red && run_start >= 0) {
      ++runs;
      centres.push_back((run_start + x - 1) / 2);
      run_start = -1;
    }
  }
  EXPECT_EQ(runs, 16);
  ASSERT_EQ(centres.size(), 16u);
  // The bars stand at equal distances, one slot per UDREI value.
  for (std::size_t i = 2; i < centres.size(); ++i)
    EXPECT_NEAR(centres[i] - centres[i - 1], centres[1] - centres[0], 2) << i;
}

}  // namespace
