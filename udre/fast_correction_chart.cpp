// QX_UDRE's chart: a PRN's fast corrections (red) and UDREIs (blue) against
// the day of year, over every started row, saved as a bitmap.
#include "udre/fast_correction_chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "forms.h"
#include "rtl/windows_path.h"
#include "udre/chart_x_value.h"
#include "udre/epoch_tables.h"
#include "udre/graphics1.h"

namespace udre {

namespace {

// Every PRN's chart needs the x of every row, and a month holds millions of
// rows. A started row keeps its time until the tables are reserved anew
// (decoding writes only the time of row RowCount), so the x values are
// computed once and serve every chart until then.
class RowXValues {
 public:
  // The x of rows 0 .. RowCount - 1.
  const std::vector<double>& Get() {
    const auto rows = static_cast<std::size_t>(std::max(RowCount, 0));
    if (reservation_ != EpochTablesReservations || rows < xs_.size()) {
      xs_.clear();
      reservation_ = EpochTablesReservations;
    }
    xs_.reserve(rows);
    DayOfYearWithTimeClock x_of;
    for (std::size_t row = xs_.size(); row < rows; ++row) xs_.push_back(x_of(EpochTimes[row]));
    return xs_;
  }

 private:
  std::vector<double> xs_;
  std::uint64_t reservation_ = 0;
};

RowXValues row_x;

}  // namespace

void PlotFastCorrections(const std::string& TitleText, const std::string& BitmapPath,
                         std::int32_t Column) {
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
  const std::vector<double>& xs = row_x.Get();
  const std::size_t rows = xs.size();
  for (std::size_t first = 0; first < rows;) {
    const auto prc = PrcTable.ColumnRun(column, first, rows);
    const auto udreis = UdreiTable.ColumnRun(column, first, rows);
    for (std::size_t i = 0; i < prc.size(); ++i) {
      const double x = xs[first + i];
      if (prc[i].HasValue()) {
        const double p = prc[i];
        if (p < MinY) MinY = p;
        if (p > MaxY) MaxY = p;
        prc_line.AddXY(x, p);
      }
      const std::int32_t udrei = udreis[i];
      if (udrei == NoUdrei) continue;
      const double u = udrei;
      if (u > MaxY) MaxY = u;  // UDREIs never lower the minimum
      udrei_line.AddXY(x, u);
    }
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
