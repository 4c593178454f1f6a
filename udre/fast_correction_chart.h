// The chart step of QX_UDRE: one PRN's fast corrections and UDREIs against
// the day of year.
#pragma once

#include <cstdint>
#include <string>

namespace udre {

// Every PRN's chart needs the x of every started row, and a month holds
// millions of rows: they are computed once, after decoding and before the
// first chart, when there is a PRN to chart.
void PrepareFastCorrectionCharts();

void PlotFastCorrections(const std::string& TitleText, const std::string& BitmapPath, std::int32_t Column);

}  // namespace udre
