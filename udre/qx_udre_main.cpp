// QX_UDRE: charts each monitored PRN's fast corrections and UDREIs.
#include "udre/analysis_run.h"
#include "udre/fast_correction_chart.h"
#include "udre/forms_application.h"

int main(int argc, char* argv[]) {
  // The first field is null where QX_UDRE2 puts BuildUdreiHistogram, because this chart reads
  // PrcTable and UdreiTable directly.
  static constexpr udre::ChartStep kFastCorrectionChart{nullptr,
                                                        "Fast corrections for PRN ", "_1.bmp",
                                                        &udre::PlotFastCorrections, &udre::FormsApplication};
  return udre::RunUdreAnalysis(argc, argv, kFastCorrectionChart);
}
