/*
 * Builds the 18 run-time arrays that trellmon reads as module constants, and releases them again,
 * from static construction and destruction rather than from main. constantsModule is defined after
 * the constants, the library reference and the release counts, which share its priority. It runs
 * TrellmonConstantsInit, which takes the reference first and then builds each constant from the
 * code tables below. TrellmonConstantsTerm releases the constants in reverse table order,
 * recording each reference count for the test hooks, and drops the reference only after that.
 */
#include "trellmon_constants.h"

#include <cstddef>
#include <optional>

// The constants and this module's library reference are set up before every
// other static object of the program and taken down after all of them.
#define TRELLMON_CONSTANTS_PHASE __attribute__((init_priority(1000)))

mwArray CommandText TRELLMON_CONSTANTS_PHASE;
mwArray GapsFileName TRELLMON_CONSTANTS_PHASE;
mwArray ReadMode TRELLMON_CONSTANTS_PHASE;
mwArray ScanFormat TRELLMON_CONSTANTS_PHASE;
mwArray ScanSize TRELLMON_CONSTANTS_PHASE;
mwArray ScalarOne TRELLMON_CONSTANTS_PHASE;
mwArray HoldArgument TRELLMON_CONSTANTS_PHASE;
mwArray LineSpecMatrix TRELLMON_CONSTANTS_PHASE;
mwArray EmptyMatrix TRELLMON_CONSTANTS_PHASE;
mwArray ScalarTwo TRELLMON_CONSTANTS_PHASE;
mwArray ScalarZero TRELLMON_CONSTANTS_PHASE;
mwArray XLabelText TRELLMON_CONSTANTS_PHASE;
mwArray YLabelText TRELLMON_CONSTANTS_PHASE;
mwArray TitlePrefix TRELLMON_CONSTANTS_PHASE;
mwArray FileNameStart TRELLMON_CONSTANTS_PHASE;
mwArray FileNameMiddle TRELLMON_CONSTANTS_PHASE;
mwArray FileNameEnd TRELLMON_CONSTANTS_PHASE;
mwArray PrintDevice TRELLMON_CONSTANTS_PHASE;

namespace {

// A text literal as its 16-bit codes without the terminating zero.
template <std::size_t N>
constexpr std::array<mxChar, N - 1> Codes(const char16_t (&text)[N]) {
  std::array<mxChar, N - 1> codes{};
  // The final zero is dropped: u"r" has N = 2 and gives one code, so no terminator is ever passed
  // on.
  for (std::size_t k = 0; k + 1 < N; ++k) codes[k] = text[k];
  return codes;
}

constexpr auto CommandTextData = Codes(u"dremkastor.exe");
constexpr auto GapsFileNameData = Codes(u"gaps.txt");
constexpr auto ReadModeData = Codes(u"r");
constexpr auto ScanFormatData = Codes(
    u"%d %lf %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i");
double ScanSizeData[2] = {32.0, 0.0};  // the second becomes infinity when built
constexpr auto HoldArgumentData = Codes(u"on");
// 32 rows of 4 characters, column by column.
constexpr auto LineSpecMatrixData = Codes(
    u"--------::::::::----------------"
    u"+o*xsdhp+o*xsdhp........--------"
    u"rgbcmykrgbcmykwr+o*xsdhp+o*xsdhp"
    u"                gbcmykwrgbcmykwr");
constexpr auto XLabelTextData = Codes(u"DOY");
constexpr auto YLabelTextData = Codes(u"Gap(s)");
constexpr auto TitlePrefixData = Codes(u"Gaps in MSGs - Doy  ");
constexpr auto FileNameStartData = Codes(u"Gaps form ");
constexpr auto FileNameMiddleData = Codes(u" to ");
constexpr auto FileNameEndData = Codes(u".jpg");
constexpr auto PrintDeviceData = Codes(u"-djpeg");

// "%d %lf" is 6 codes and each of the 30 " %i" adds 3, so 6 + 90 = 96.
static_assert(ScanFormatData.size() == 96);
// mclInitializeCharVector below is told 32 by 4, so the table must hold exactly 128 codes.
static_assert(LineSpecMatrixData.size() == 32 * 4);

// The entries are in build order. TrellmonConstantsTerm walks this table backwards, and
// releaseCounts uses the same positions.
mwArray* const Constants[TrellmonConstantCount] = {
    &CommandText,  &GapsFileName,   &ReadMode,      &ScanFormat,     &ScanSize,    &ScalarOne,
    &HoldArgument, &LineSpecMatrix, &EmptyMatrix,   &ScalarTwo,      &ScalarZero,  &XLabelText,
    &YLabelText,   &TitlePrefix,    &FileNameStart, &FileNameMiddle, &FileNameEnd, &PrintDevice};

// It is empty until TrellmonConstantsInit. Being optional lets Term drop the reference after the
// constants are released, instead of at this object's own destruction.
std::optional<mwLibraryInitBuiltins> moduleReference TRELLMON_CONSTANTS_PHASE;
std::array<int, TrellmonConstantCount> releaseCounts TRELLMON_CONSTANTS_PHASE{};
// Stays 0 until TrellmonConstantsInit has run.
int initCountAtBuild = 0;

template <std::size_t N>
mwArray Text(const std::array<mxChar, N>& codes) {
  // N already excludes the terminator, so the string length equals the code count, e.g. 8 for
  // gaps.txt.
  return mwArray::Adopt(mclCppOwnsArray(mclInitializeString(int(N), codes.data())));
}

mwArray Owned(mxArray* array) { return mwArray::Adopt(mclCppOwnsArray(array)); }

// Builds the constants before main and releases them after it.
struct ConstantsModule {
  ConstantsModule() { TrellmonConstantsInit(); }
  ~ConstantsModule() { TrellmonConstantsTerm(); }
} constantsModule TRELLMON_CONSTANTS_PHASE;

}  // namespace

void TrellmonConstantsInit() {
  moduleReference.emplace();  // the first reference initialises the run-time
  // This is read after the reference is taken, so the count includes it.
  initCountAtBuild = mclRuntimeInitializeCount();
  CommandText = Text(CommandTextData);
  GapsFileName = Text(GapsFileNameData);
  ReadMode = Text(ReadModeData);
  ScanFormat = Text(ScanFormatData);
  // The second value is filled in only here, after the reference is taken and before ScanSize is
  // made from the array.
  ScanSizeData[1] = mclGetInf();
  ScanSize = Owned(mclInitializeDoubleVector(1, 2, ScanSizeData));
  ScalarOne = Owned(mclInitializeDouble(1.0));
  HoldArgument = Text(HoldArgumentData);
  // Codes are read column by column, so the first 32 codes form the first column.
  LineSpecMatrix = Owned(mclInitializeCharVector(32, 4, LineSpecMatrixData.data()));
  EmptyMatrix = Owned(mclInitializeDoubleVector(0, 0, nullptr));
  ScalarTwo = Owned(mclInitializeDouble(2.0));
  ScalarZero = Owned(mclInitializeDouble(0.0));
  XLabelText = Text(XLabelTextData);
  YLabelText = Text(YLabelTextData);
  TitlePrefix = Text(TitlePrefixData);
  FileNameStart = Text(FileNameStartData);
  FileNameMiddle = Text(FileNameMiddleData);
  FileNameEnd = Text(FileNameEndData);
  PrintDevice = Text(PrintDeviceData);
}

void TrellmonConstantsTerm() {
  for (int k = TrellmonConstantCount - 1; k >= 0; --k) {
    // The count is read before Release, so it shows how many handles still held the array at that
    // moment.
    releaseCounts[std::size_t(k)] = Constants[k]->ReferenceCount();
    Constants[k]->Release();  // the last handle destroys the array and frees the holder
  }
  moduleReference.reset();  // the last reference shuts the run-time down
}

// These hooks are registered in InitTermTable. The constants are already built by static
// construction before main, so there is nothing left for them to do.
void TrellmonModuleInit() {}
void TrellmonModuleTerm() {}

std::array<int, TrellmonConstantCount> TrellmonConstantsReleaseCounts() { return releaseCounts; }
int TrellmonConstantsInitCountAtBuild() { return initCountAtBuild; }
