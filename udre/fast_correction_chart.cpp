// Stand-in until the chart forms exist: refuses to draw, so a run never
// reports a chart it has not written.
#include "udre/fast_correction_chart.h"

#include "rtl/exceptions.h"

namespace udre {

void PlotFastCorrections(const std::string& /*TitleText*/, const std::string& BitmapPath,
                         std::int32_t /*Column*/) {
  throw rtl::Exception("chart drawing not available: " + BitmapPath + " not written");
}

}  // namespace udre
