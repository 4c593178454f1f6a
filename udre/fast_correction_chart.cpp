// QX_UDRE's chart: a PRN's fast corrections (red) and UDREIs (blue) against
// the day of year, over every started row, saved as a bitmap.
#include "udre/fast_correction_chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "forms.h"
#include "rtl/windows_path.h"
#include "udre/analysis_run.h"
#include "udre/chart_x_value.h"
#include "udre/column_points.h"
#include "udre/epoch_tables.h"
#include "udre/graphics1.h"

namespace udre {

namespace {

// Rows read per step: the run's cells and x values and the points they give
// stay in the processor's cache until the series has checked their order.
constexpr std::size_t kRowsPerRun = 8192;

}  // namespace

void PlotFastCorrections(const std::string& TitleText, const std::string& BitmapPath, std::int32_t Column) {
  Application->CreateForm(Form1);
  TChart& chart = *Form1->Chart1;
  TChartSeries& prc_line = *chart.Series(0);
  TChartSeries& udrei_line = *chart.Series(1);

  // Upper bounds; memory not touched is not taken.
  prc_line.Reserve(static_cast<std::size_t>(RowCount));
  udrei_line.Reserve(static_cast<std::size_t>(RowCount));

  double MinY = 999.0;
  double MaxY = -999.0;
  const auto column = static_cast<std::size_t>(Column - 1);
  const auto rows = static_cast<std::size_t>(std::max(RowCount, 0));
  // A run of rows at a time: the rows with a point are picked, their x
  // computed, and their points go straight into the series' storage.
  const std::size_t run_rows = std::min(rows, kRowsPerRun);
  std::vector<std::uint32_t> offsets(run_rows);
  std::vector<rtl::TDateTime> times(run_rows);
  std::vector<double> xs(run_rows);
  DayOfYearWithTimeClock x_of;
  for (std::size_t first = 0; first < rows;) {
    const std::size_t end = std::min(rows, first + kRowsPerRun);
    const auto prc = PrcTable.ColumnRun(column, first, end);
    const auto udreis = UdreiTable.ColumnRun(column, first, end);
    const std::size_t picked =
        PickRowsWithPoints(&EpochTimes[first], prc, udreis, {offsets.data(), times.data()});
    x_of.Fill(times.data(), picked, xs.data());
    const TChartSeries::TPointRoom prc_room = prc_line.BeginAddXYsInPlace(picked);
    const TChartSeries::TPointRoom udrei_room = udrei_line.BeginAddXYsInPlace(picked);
    const ColumnPointCounts added =
        CollectColumnPoints(xs.data(), offsets.data(), picked, prc, udreis,
                            {prc_room.x, prc_room.y, udrei_room.x, udrei_room.y}, MinY, MaxY);
    prc_line.EndAddXYsInPlace(added.prc);
    udrei_line.EndAddXYsInPlace(added.udrei);
    first += prc.size();
  }

  chart.Title.Text.Clear();
  chart.Title.Text.Add(TitleText);
  chart.Title.Font.Size = 16;

  chart.BottomAxis.Title.Caption = "Day Of Year [-]";
  chart.BottomAxis.Title.Font.Size = 12;
  chart.BottomAxis.LabelsFont.Size = 10;

  // The minimum goes first: on a new chart both ends are 0, so a maximum
  // below 0 (a column without points) is refused before anything is saved.
  chart.LeftAxis.Title.Caption = "PRC [m] and UDREI [-]";
  chart.LeftAxis.Title.Font.Size = 12;
  chart.LeftAxis.LabelsFont.Size = 10;
  chart.LeftAxis.AutomaticMinimum = false;
  chart.LeftAxis.AutomaticMaximum = false;
  chart.LeftAxis.SetMinimum(MinY > 0.0 ? 0.0 : MinY);
  chart.LeftAxis.SetMaximum(MaxY + 1.0);

  chart.SaveToBitmapFile(rtl::ToLocalPath(BitmapPath));

  // A failure above leaves the form with the application until the program ends.
  Form1->Close();
  delete Form1;
  Form1 = nullptr;
}

}  // namespace udre
