// The chart step of QX_UDRE2: how often each UDREI occurs for one PRN
// (from UdreiHistogram, which BuildUdreiHistogram fills first).
#pragma once

#include <cstdint>
#include <string>

namespace udre {

void PlotUdreiDistribution(const std::string& TitleText, const std::string& BitmapPath, std::int32_t Column);

}  // namespace udre
