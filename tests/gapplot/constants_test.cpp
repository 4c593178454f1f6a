// The module constants of trellmon, the argument checks of its entry and
// its start-up.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "trellmon_constants.h"
#include "trellmon_frame.h"
#include "trellmon_startup.h"

namespace {
// Rows run from 1 to Rows() inclusive, matching RowText's numbering; the whole matrix becomes one
// vector, so a single comparison reports every row that differs.
std::vector<std::string> Rows(const mwArray& text) {
  std::vector<std::string> rows;
  for (int r = 1; r <= text.Rows(); ++r) rows.push_back(text.RowText(r));
  return rows;
}
}  // namespace

// Each text constant must be a one-row char array whose column count equals its text's length, so
// no hidden padding or extra characters can slip in; for example "Gaps in MSGs - Doy  " keeps both
// trailing spaces and must have 20 columns.
TEST(TrellmonConstants, TextsAreExactlyTheirCharacters) {
  struct Case {
    const mwArray* constant;
    std::string text;
  };
  const Case cases[] = {
      {&CommandText, "dremkastor.exe"},
      {&GapsFileName, "gaps.txt"},
      {&ReadMode, "r"},
      {&HoldArgument, "on"},
      {&XLabelText, "DOY"},
      {&YLabelText, "Gap(s)"},
      {&TitlePrefix, "Gaps in MSGs - Doy  "},
      {&FileNameStart, "Gaps form "},
      {&FileNameMiddle, " to "},
      {&FileNameEnd, ".jpg"},
      {&PrintDevice, "-djpeg"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.constant->IsChar()) << c.text;
    EXPECT_EQ(c.constant->Rows(), 1) << c.text;
    EXPECT_EQ(c.constant->Cols(), int(c.text.size())) << c.text;
    EXPECT_EQ(c.constant->Text(), c.text);
  }
}

// The expected format is "%d %lf" followed by thirty " %i", giving 32 conversions joined by 31
// single spaces: 6 + 30 × 3 = 96 columns, with no trailing space.
TEST(TrellmonConstants, ScanFormatReadsRecordsOfThirtyTwoNumbers) {
  std::string format = ScanFormat.Text();
  EXPECT_EQ(ScanFormat.Cols(), 96);
  EXPECT_NE(format.back(), ' ');
  std::string expected = "%d %lf";
  for (int k = 0; k < 30; ++k) expected += " %i";
  EXPECT_EQ(format, expected);
  EXPECT_EQ(std::count(format.begin(), format.end(), ' '), 31);
  EXPECT_EQ(std::count(format.begin(), format.end(), '%'), 32);
}

// ScanSize must be the 1x2 double row [32, +Inf], whose first element matches ScanFormat's 32
// conversions; the second element is checked only as positive infinity.
TEST(TrellmonConstants, NumbersAndShapes) {
  EXPECT_EQ(ScanSize.ClassID(), mwClass::Double);
  EXPECT_EQ(ScanSize.Rows(), 1);
  EXPECT_EQ(ScanSize.Cols(), 2);
  EXPECT_EQ(ScanSize.Get(1), 32);
  EXPECT_TRUE(std::isinf(ScanSize.Get(2)) && ScanSize.Get(2) > 0);
  // EmptyMatrix is a 0x0 double, not an empty char array, and each scalar is a one-element double.
  EXPECT_EQ(EmptyMatrix.ClassID(), mwClass::Double);
  EXPECT_EQ(EmptyMatrix.Rows(), 0);
  EXPECT_EQ(EmptyMatrix.Cols(), 0);
  const std::vector<std::pair<const mwArray*, double>> scalars = {
      {&ScalarZero, 0}, {&ScalarOne, 1}, {&ScalarTwo, 2}};
  for (const auto& [constant, value] : scalars) {
    EXPECT_EQ(constant->ClassID(), mwClass::Double);
    EXPECT_EQ(constant->NumberOfElements(), 1);
    EXPECT_EQ(constant->Get(1), value);
  }
}

// The asserts stop the test before rows of a wrongly shaped matrix are compared. The rows cover
// the styles "-", ":", "-." and "--" in blocks of eight, and the single-character styles are
// padded with a trailing space to fill 4 columns.
TEST(TrellmonConstants, LineSpecMatrixRows) {
  ASSERT_EQ(LineSpecMatrix.Rows(), 32);
  ASSERT_EQ(LineSpecMatrix.Cols(), 4);
  const std::vector<std::string> expected = {"-+r ", "-og ", "-*b ", "-xc ", "-sm ", "-dy ", "-hk ", "-pr ",
                                             ":+g ", ":ob ", ":*c ", ":xm ", ":sy ", ":dk ", ":hw ", ":pr ",
                                             "-.+g", "-.ob", "-.*c", "-.xm", "-.sy", "-.dk", "-.hw", "-.pr",
                                             "--+g", "--ob", "--*c", "--xm", "--sy", "--dk", "--hw", "--pr"};
  EXPECT_EQ(Rows(LineSpecMatrix), expected);
}

// The constants are built during static start-up, so by the time tests run the run-time must have
// been initialised exactly once and not yet terminated.
TEST(TrellmonConstants, RunTimeWasInitialisedOnceBeforeTheFirstConstant) {
  EXPECT_EQ(TrellmonConstantsInitCountAtBuild(), 1);
  EXPECT_EQ(mclRuntimeInitializeCount(), 1);
  EXPECT_EQ(mclRuntimeTerminateCount(), 0);
  EXPECT_TRUE(mclRuntimeIsInitialized());
}

// Copies share a constant's data, so two copies of EmptyMatrix raise its count to 3. A write
// through a copy must leave the constant untouched, and once the copies go out of scope every
// constant is back to a single, owned reference.
TEST(TrellmonConstants, AConstantNeverChangesThroughAVariable) {
  {
    mwArray legend = EmptyMatrix;
    mwArray traced = EmptyMatrix;
    mwArray linemat = LineSpecMatrix;
    EXPECT_EQ(EmptyMatrix.ReferenceCount(), 3);
    // Writing 120 into traced must leave EmptyMatrix, which traced was copied from, with 0
    // elements.
    mclIntArrayAssign1(traced, mlfScalar(120), 1);
    // Linear element 1 of the column-major 32x4 matrix is row 1, column 1, so only the first
    // character changes: "-+r " becomes "x+r " in the copy.
    mclIntArrayAssign1(linemat, mwArray("x"), 1);
    EXPECT_EQ(linemat.RowText(1), "x+r ");
    EXPECT_EQ(EmptyMatrix.NumberOfElements(), 0);
    EXPECT_EQ(legend.NumberOfElements(), 0);
    EXPECT_EQ(LineSpecMatrix.RowText(1), "-+r ");
  }
  // All 18 constants are listed here.
  const mwArray* all[] = {&CommandText,    &GapsFileName, &ReadMode,       &ScanFormat,  &ScanSize,
                          &ScalarOne,      &HoldArgument, &LineSpecMatrix, &EmptyMatrix, &ScalarTwo,
                          &ScalarZero,     &XLabelText,   &YLabelText,     &TitlePrefix, &FileNameStart,
                          &FileNameMiddle, &FileNameEnd,  &PrintDevice};
  for (const mwArray* constant : all) {
    EXPECT_EQ(constant->ReferenceCount(), 1);
    EXPECT_TRUE(constant->IsOwned());
  }
}

// Each wrong argument count must raise its message with file information, leave outputs[0] null,
// and return the context depth and the local function table to where they were. outputs has nlhs +
// 1 slots, so outputs[0] exists even when nlhs is 0.
TEST(TrellmonEntry, ArgumentChecksRaiseTheirMessages) {
  mwArray word("x");
  struct Case {
    int nlhs;
    int nrhs;
    std::string message;
  };
  const Case cases[] = {
      {1, 0, TrellmonOutputsMessage},
      {0, 1, TrellmonInputsMessage},
      {0, 3, TrellmonInputsMessage},
      {2, 2, TrellmonOutputsMessage},  // outputs are checked first
  };
  mclLocalFunctionTable* before = mclGetCurrentLocalFunctionTable();
  for (const Case& c : cases) {
    // Every input slot points at the same "x" data; only the count matters here.
    std::vector<mxArray*> inputs(std::size_t(c.nrhs), word.GetData());
    std::vector<mxArray*> outputs(std::size_t(c.nlhs + 1), nullptr);
    try {
      mlxTrellmon(c.nlhs, outputs.data(), c.nrhs, inputs.data());
      ADD_FAILURE() << "no error";
    } catch (const mwException& error) {
      EXPECT_EQ(error.Message(), c.message);
      EXPECT_TRUE(error.HasFile());
    }
    EXPECT_EQ(outputs[0], nullptr);
    EXPECT_EQ(mclCppContextDepth(), 0);
    EXPECT_EQ(mclGetCurrentLocalFunctionTable(), before);
  }
  // The declared input count is 0, so any argument at all gives this message.
  EXPECT_EQ(std::string(TrellmonInputsMessage),
            "Run-time Error: File: trellmon Line: 1 Column: 1 The function \"trellmon\" was called with "
            "more than the declared number of inputs (0).");
}

// The entries are trellmon with 0 inputs and 0 outputs, then title, xlabel and ylabel with -2
// inputs and 1 output, each with an empty local table. MainInfo points at this 4-entry table, has
// no globals or paths, and has 6 init/term pairs; pair 0 is libmmfile's and pair 2 is the module's
// own.
TEST(TrellmonTables, FunctionTableAndStartUpRecord) {
  const std::vector<std::tuple<std::string, int, int>> entries = {
      {"trellmon", 0, 0}, {"title", -2, 1}, {"xlabel", -2, 1}, {"ylabel", -2, 1}};
  for (std::size_t k = 0; k < entries.size(); ++k) {
    EXPECT_EQ(FunctionTable[k].name, std::get<0>(entries[k]));
    EXPECT_EQ(FunctionTable[k].nargin, std::get<1>(entries[k]));
    EXPECT_EQ(FunctionTable[k].nargout, std::get<2>(entries[k]));
    ASSERT_NE(FunctionTable[k].localTable, nullptr);
    EXPECT_EQ(FunctionTable[k].localTable->count, 0);
  }
  EXPECT_EQ(FunctionTable[0].function, mlxTrellmon);
  EXPECT_EQ(FunctionTable[0].localTable, &TrellmonLocalFunctions);
  EXPECT_EQ(MainInfo.leading, 1);
  EXPECT_EQ(MainInfo.functionCount, 4);
  EXPECT_EQ(MainInfo.functionTable, FunctionTable);
  EXPECT_EQ(MainInfo.globalCount, 0);
  EXPECT_EQ(MainInfo.pathCount, 0);
  EXPECT_EQ(MainInfo.initTermCount, 6);
  EXPECT_EQ(InitTermTable[0].initialize, libmmfileInitialize);
  EXPECT_EQ(InitTermTable[2].initialize, TrellmonModuleInit);
  EXPECT_EQ(InitTermTable[2].terminate, TrellmonModuleTerm);
}

namespace {
int terminatorsRun = 0;
void CountingInit() {}
void CountingTerm() { ++terminatorsRun; }
void FailingInit() { throw std::runtime_error("module failed"); }
// The middle initialiser throws an exception that is not an mwException; the third pair is never
// reached.
const mclInitTermPair FailingPairs[3] = {
    {CountingInit, CountingTerm}, {FailingInit, CountingTerm}, {CountingInit, CountingTerm}};
// Laid out like MainInfo but with only the three FailingPairs.
const mclMainInfo FailingInfo = {1, 4, FunctionTable, 0, nullptr, 0, nullptr, 3, FailingPairs};
}  // namespace

// A start-up failure that is not the run-time's own still gets the report.
TEST(TrellmonStartUp, FailureOutsideTheRunTimeIsReportedByItsMessage) {
  char program[] = "trellmon";
  char* argv[] = {program, nullptr};
  terminatorsRun = 0;
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunWithFigures(1, argv, mlxTrellmon, 0, &FailingInfo), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Exception!  File: No File Info., Line: 0\n    module failed\n");
  EXPECT_EQ(terminatorsRun, 1);  // only the pair set up before the failure
}
