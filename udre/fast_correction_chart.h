// The chart step of QX_UDRE: one PRN's fast corrections and UDREIs against
// the day of year.
#pragma once

#include <cstdint>
#include <string>

namespace udre {

void PlotFastCorrections(const std::string& TitleText, const std::string& BitmapPath, std::int32_t Column);

}  // namespace udre
