// QX_UDRE2: charts how often each UDREI occurs for each monitored PRN.
#include "udre/analysis_run.h"
#include "udre/forms_application.h"
#include "udre/udrei_distribution_chart.h"
#include "udre/udrei_histogram.h"

int main(int argc, char* argv[]) {
  static constexpr udre::ChartStep kUdreiDistributionChart{
      &udre::BuildUdreiHistogram, "Distribution of UDREIs for PRN ", "_2.bmp", &udre::PlotUdreiDistribution,
      &udre::FormsApplication};
  return udre::RunUdreAnalysis(argc, argv, kUdreiDistributionChart);
}
