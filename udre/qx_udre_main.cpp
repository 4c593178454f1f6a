// QX_UDRE: charts each monitored PRN's fast corrections and UDREIs.
#include <malloc.h>

#include "udre/analysis_run.h"
#include "udre/fast_correction_chart.h"
#include "udre/forms_application.h"

int main(int argc, char* argv[]) {
  // A month of logs gives each chart point lists of tens of megabytes. Kept
  // by the process once a chart has freed them, they serve the next chart
  // instead of the kernel handing out (and clearing) fresh pages every time.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  static constexpr udre::ChartStep kFastCorrectionChart{nullptr, "Fast corrections for PRN ", "_1.bmp",
                                                        &udre::PlotFastCorrections, &udre::FormsApplication};
  return udre::RunUdreAnalysis(argc, argv, kFastCorrectionChart);
}
