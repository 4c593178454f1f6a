// QX_UDRE2's chart: how often each UDREI value 0..15 occurs for a PRN, as
// sixteen bars saved as a bitmap.
#include "udre/udrei_distribution_chart.h"

#include "forms.h"
#include "rtl/windows_path.h"
#include "udre/graphics2.h"
#include "udre/udrei_histogram.h"

namespace udre {

void PlotUdreiDistribution(const std::string& TitleText, const std::string& BitmapPath, std::int32_t Column) {
  Application->CreateForm(Form2);
  TChart& chart = *Form2->Chart1;
  TChartSeries& bars = *chart.Series(0);

  const auto column = static_cast<std::size_t>(Column - 1);
  for (std::size_t u = 0; u < 16; ++u) {
    // Every value gets its bar, a count of 0 included.
    bars.AddXY(static_cast<double>(u), static_cast<double>(UdreiHistogram[u][column]));
  }

  chart.Title.Text.Clear();
  chart.Title.Text.Add(TitleText);
  chart.Title.Font.Size = 16;

  chart.BottomAxis.Title.Caption = "UDREI [-]";
  chart.BottomAxis.Title.Font.Size = 12;
  chart.BottomAxis.LabelsFont.Size = 10;

  chart.LeftAxis.Title.Caption = "Number of samples [-]";
  chart.LeftAxis.Title.Font.Size = 12;
  chart.LeftAxis.LabelsFont.Size = 10;
  // Both axes keep their automatic ranges.

  chart.SaveToBitmapFile(rtl::ToLocalPath(BitmapPath));

  // A failure above leaves the form with the application until the program ends.
  Form2->Close();
  delete Form2;
  Form2 = nullptr;
}

}  // namespace udre
