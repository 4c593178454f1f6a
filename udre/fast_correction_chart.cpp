// QX_UDRE's chart: a PRN's fast corrections (red) and UDREIs (blue) against
// the day of year, over every started row, saved as a bitmap.
#include "udre/fast_correction_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "forms.h"
#include "rtl/date_time.h"
#include "rtl/windows_path.h"
#include "udre/epoch_tables.h"
#include "udre/graphics1.h"

namespace udre {

namespace {

// Day of the year with the time of day as its fraction; the milliseconds
// are dropped.
double DayOfYearWithTime(TDateTime t) {
  const rtl::TimeParts time = rtl::DecodeTime(t);
  const int day = rtl::DayOfTheYear(t);
  return day + (((time.hour + time.minute / 60.0) + time.second / 3600.0) / 24.0);
}

// Every PRN's chart needs the x of every row, and a month holds millions of
// rows; the x of a row is kept with the time it was computed from and used
// again as long as the row still holds that time.
class RowXMemo {
 public:
  double X(std::size_t row, TDateTime t) {
    if (row >= entries_.size()) entries_.resize(std::max(row + 1, static_cast<std::size_t>(RowCount)));
    Entry& entry = entries_[row];
    if (!(entry.time == t)) entry = {t, DayOfYearWithTime(t)};
    return entry.x;
  }

 private:
  struct Entry {
    TDateTime time = std::numeric_limits<double>::quiet_NaN();  // equal to no time: not computed yet
    double x = 0;
  };
  std::vector<Entry> entries_;
};

RowXMemo row_x;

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
  const auto rows = static_cast<std::size_t>(std::max(RowCount, 0));
  for (std::size_t first = 0; first < rows;) {
    const auto prc = PrcTable.ColumnRun(column, first, rows);
    const auto udreis = UdreiTable.ColumnRun(column, first, rows);
    for (std::size_t i = 0; i < prc.size(); ++i) {
      const std::size_t row = first + i;
      const double x = row_x.X(row, EpochTimes[row]);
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
