// The one step in which the two builds differ: what the output stage does
// for the monitored PRNs. Each program's main hands its build's step to
// RunUdreAnalysis.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "udre/application_hooks.h"

namespace udre {

// Draws one PRN's chart and saves it as a bitmap at BitmapPath, replacing
// an existing file; Column is the PRN's mask slot counted from 1. Raises on
// any failure; returns only after the bitmap has been written.
using ChartRoutine = void (*)(const std::string& TitleText, const std::string& BitmapPath,
                              std::int32_t Column);

struct ChartStep {
  void (*Prepare)();              // run once before the first chart; may be null
  std::string_view TitlePrefix;   // the PRN number follows it
  std::string_view BitmapSuffix;  // follows ".\img\QX_UDRE_PRN" and the three-digit PRN
  ChartRoutine Plot;
  const ApplicationHooks* Application = nullptr;  // that owns the chart forms; none when null
};

}  // namespace udre
