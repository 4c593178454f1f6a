// The analysis run: reads "downloaded.lst" and the message logs it names,
// decodes them into the epoch tables, charts every monitored PRN and reports
// progress and failures as console lines.
#pragma once

#include <cstdint>
#include <vector>

#include "udre/chart_step.h"

namespace udre {

// Table rows reserved per listed log.
inline constexpr std::int32_t RowsPerFile = 3000;
// A PRN is charted only if one of its started rows holds a UDREI below this.
inline constexpr std::int32_t UdreiNotMonitored = 14;

extern std::int32_t FileCount;  // log entries of the list (first pass)
extern std::int32_t FilesRead;  // logs opened so far in the second pass
extern bool DataAvailable;      // false from the first no-data marker of the second pass on

// The whole run of one build; returns the process exit code: 0 after a normal
// run and when a command-line parameter was given (nothing else is done then),
// 1 after a failure line.
int RunUdreAnalysis(int argc, char* argv[], const ChartStep& chart);

// Whether a started row holds a UDREI below UdreiNotMonitored for the PRN;
// false for a PRN outside the mask.
bool IsPrnMonitored(std::int32_t prn);

// IsPrnMonitored for every mask slot at once, in one pass over the rows
// (the output stage would otherwise read the whole table once per PRN).
std::vector<bool> MonitoredSlots();

}  // namespace udre
