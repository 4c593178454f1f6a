// The module constants of trellmon, built before main and released after it.
#pragma once

#include <array>

#include "numeric.h"

extern mwArray CommandText;     // "dremkastor.exe"
extern mwArray GapsFileName;    // "gaps.txt"
extern mwArray ReadMode;        // "r"
extern mwArray ScanFormat;      // "%d %lf" and 30 times " %i"
extern mwArray ScanSize;        // [32, Inf]
extern mwArray ScalarOne;       // 1
extern mwArray HoldArgument;    // "on"
extern mwArray LineSpecMatrix;  // 32 by 4 line styles
extern mwArray EmptyMatrix;     // 0 by 0 double
extern mwArray ScalarTwo;       // 2
extern mwArray ScalarZero;      // 0
extern mwArray XLabelText;      // "DOY"
extern mwArray YLabelText;      // "Gap(s)"
extern mwArray TitlePrefix;     // "Gaps in MSGs - Doy  "
extern mwArray FileNameStart;   // "Gaps form "
extern mwArray FileNameMiddle;  // " to "
extern mwArray FileNameEnd;     // ".jpg"
extern mwArray PrintDevice;     // "-djpeg"

constexpr int TrellmonConstantCount = 18;

// Static initialiser and terminator of the module (run before and after main).
void TrellmonConstantsInit();
void TrellmonConstantsTerm();

// Module hooks of the initialiser table; both do nothing.
void TrellmonModuleInit();
void TrellmonModuleTerm();

// For tests: the reference count each constant had when the last
// TrellmonConstantsTerm let go of it, in build order (0 without value), and
// the run-time's initialisation count when the first constant was built.
std::array<int, TrellmonConstantCount> TrellmonConstantsReleaseCounts();
int TrellmonConstantsInitCountAtBuild();
