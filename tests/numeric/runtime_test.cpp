// Library references, error and print handlers, context, tables, driver.
#include <new>
#include <stdexcept>

#include "test_support.h"

// This test has no fixture, so no reference is held at the start. The first of three references
// initialises the run-time once, and only the last one's destruction terminates it.
TEST(LibraryReference, FirstReferenceInitialisesAndLastShutsDown) {
  ASSERT_EQ(mclLibraryReferenceCount(), 0);
  int initialised = mclRuntimeInitializeCount(), terminated = mclRuntimeTerminateCount();
  {
    mwLibraryInitBuiltins first;
    EXPECT_TRUE(mclRuntimeIsInitialized());
    {
      mwLibraryInitBuiltins second;
      mwLibraryInitBuiltins third;
      EXPECT_EQ(mclLibraryReferenceCount(), 3);
    }
    EXPECT_EQ(mclRuntimeInitializeCount(), initialised + 1);
    EXPECT_EQ(mclRuntimeTerminateCount(), terminated);
  }
  EXPECT_EQ(mclRuntimeTerminateCount(), terminated + 1);
  EXPECT_FALSE(mclRuntimeIsInitialized());
}

// Without the fixture no handler is installed, so a raised error has no file position.
TEST(ErrorHandler, WithoutTheRuntimeAnErrorCarriesNoFile) {
  try {
    mclRaiseError("plain");
    FAIL();
  } catch (const mwException& error) {
    EXPECT_EQ(error.Message(), "plain");
    EXPECT_FALSE(error.HasFile());
  }
}

using RuntimeServices = RuntimeTest;

// With the fixture's reference, errors raised by the run-time carry the file runtime.cpp and a
// positive line.
TEST_F(RuntimeServices, InstalledHandlerThrowsWithItsOwnPosition) {
  try {
    mclIntArrayRef1(mwArray(1.0), 2);
    FAIL();
  } catch (const mwException& error) {
    EXPECT_EQ(error.Message(), "Index exceeds matrix dimensions.");
    EXPECT_TRUE(error.HasFile());
    EXPECT_EQ(error.File(), "runtime.cpp");
    EXPECT_GT(error.Line(), 0);
  }
}

TEST_F(RuntimeServices, WarningsGoThroughThePrintHandler) {
  StdoutCapture capture;
  mclWarning("careful");
  EXPECT_EQ(capture.Stop(), "Warning: careful\n");
}

TEST_F(RuntimeServices, ExceptionReportHasTwoLines) {
  struct Case {
    mwException error;
    std::string expected;
  };
  const Case cases[] = {
      {mwException("boom", std::string("handler.cpp"), 42),
       "Exception!  File: handler.cpp, Line: 42\n    boom\n"},
      {mwException("no file", std::nullopt, 7), "Exception!  File: No File Info., Line: 7\n    no file\n"},
  };
  for (const Case& c : cases) {
    StdoutCapture capture;
    // The report is "Exception!" with the file and line, then the message indented four spaces. An
    // absent file prints as "No File Info.".
    mclWriteExceptionReport(c.error);
    EXPECT_EQ(capture.Stop(), c.expected);
  }
}

TEST_F(RuntimeServices, MlxErrorRaisesItsMessageAndCppErrorRaisesItAgainUnchanged) {
  // The entry table is current before the context is entered. The body installs its own, which
  // leaving the context must undo.
  mclLocalFunctionTable entryTable = {0, nullptr}, bodyTable = {0, nullptr};
  mclSetCurrentLocalFunctionTable(&entryTable);
  mclCppContext context;
  try {
    try {
      mclEnterCppContext(&context);
      mclSetCurrentLocalFunctionTable(&bodyTable);
      mwArray message("it failed");
      mxArray* out[1] = {nullptr};
      mxArray* in[1] = {message.GetData()};
      mlxError(0, out, 1, in);
      FAIL() << "mlxError came back";
    } catch (mwException&) {
      EXPECT_EQ(mclCppContextDepth(), 1);
      // mclCppError rethrows the same message and leaves the context. Afterwards the depth is back
      // to 0 and the entry table is current again.
      mclCppError(&context);
    }
  } catch (const mwException& error) {
    EXPECT_EQ(error.Message(), "it failed");
  }
  EXPECT_EQ(mclCppContextDepth(), 0);
  EXPECT_EQ(mclGetCurrentLocalFunctionTable(), &entryTable);
  // Resets the current table so later tests do not see a pointer to this test's stack tables.
  mclSetCurrentLocalFunctionTable(nullptr);
}

TEST_F(RuntimeServices, LocalFunctionTableIsRestoredAlsoThroughAnError) {
  mclLocalFunctionTable outer = {0, nullptr}, inner = {0, nullptr};
  mclLocalFunctionTable* before = mclSetCurrentLocalFunctionTable(&outer);
  EXPECT_EQ(ErrorOf([&] {
              // The guard installs inner for its scope. Its destruction during the throw from
              // mclValidateError puts outer back.
              mwLocalFunctionTable installed(&inner);
              EXPECT_EQ(mclGetCurrentLocalFunctionTable(), &inner);
              mclValidateError(1, "x");
            }),
            "Undefined function or variable 'x'.");
  EXPECT_EQ(mclGetCurrentLocalFunctionTable(), &outer);
  mclSetCurrentLocalFunctionTable(before);
}

namespace {
// Filled by RecordingEntry on each call so the test can inspect what the driver passed.
std::vector<std::string> seenInputs;
int seenOutputs = -1;
void RecordingEntry(int nlhs, mxArray*[], int nrhs, mxArray* prhs[]) {
  seenOutputs = nlhs;
  seenInputs.clear();
  for (int k = 0; k < nrhs; ++k) seenInputs.push_back(mwArray::Borrow(prhs[k]).Text());
  // A first word of "fail" raises through the run-time, exercising the driver's report path.
  if (nrhs > 0 && seenInputs[0] == "fail") mclRaiseError("entry failed");
}
void Noop(int, mxArray*[], int, mxArray*[]) {}
}  // namespace

TEST_F(RuntimeServices, MainDriverPassesEveryWordAsTextAndReportsErrors) {
  const mlfFunctionTableEntry table[] = {{"noop", Noop, 0, 0, nullptr}};
  // mclFindFunction looks entries up by name and returns nullptr for a name not in the table.
  mlfFunctionTableSetup(1, table);
  EXPECT_EQ(mclFindFunction("noop"), &table[0]);
  EXPECT_EQ(mclFindFunction("other"), nullptr);

  char program[] = "prog", one[] = "one", two[] = "two words", fail[] = "fail";
  char* words[] = {program, one, two, nullptr};
  int argc = 3;
  {
    StdoutCapture capture;
    // Words after the program name arrive as text inputs with 0 outputs; "two words" stays one
    // input. Success returns 0 and prints nothing.
    EXPECT_EQ(mclMainhg(&argc, words, RecordingEntry, 0, nullptr), 0);
    EXPECT_EQ(capture.Stop(), "");
  }
  EXPECT_EQ(seenOutputs, 0);
  EXPECT_EQ(seenInputs, (std::vector<std::string>{"one", "two words"}));

  char* failing[] = {program, fail, nullptr};
  argc = 2;
  StdoutCapture capture;
  // An error inside the entry makes the driver return 1 and print a report positioned in
  // runtime.cpp.
  EXPECT_EQ(mclMainhg(&argc, failing, RecordingEntry, 0, nullptr), 1);
  std::string report = capture.Stop();
  EXPECT_TRUE(report.starts_with("Exception!  File: runtime.cpp, Line: ")) << report;
  EXPECT_TRUE(report.ends_with("\n    entry failed\n")) << report;
}

namespace {
// Each entry throws something that is not an mwException, reaching the driver's other handlers.
void BadAllocEntry(int, mxArray*[], int, mxArray*[]) { throw std::bad_alloc(); }
void LibraryFailureEntry(int, mxArray*[], int, mxArray*[]) { throw std::runtime_error("library failed"); }
void UnknownFailureEntry(int, mxArray*[], int, mxArray*[]) { throw 42; }
}  // namespace

TEST_F(RuntimeServices, MainDriverReportsFailuresOutsideTheRunTimeByTheirMessage) {
  struct Case {
    mlxFunctionPtr entry;
    std::string message;
  };
  const Case cases[] = {{BadAllocEntry, "std::bad_alloc"},
                        {LibraryFailureEntry, "library failed"},
                        {UnknownFailureEntry, "Unknown error."}};
  char program[] = "prog";
  char* words[] = {program, nullptr};
  for (const Case& c : cases) {
    int argc = 1;
    StdoutCapture capture;
    EXPECT_EQ(mclMainhg(&argc, words, c.entry, 0, nullptr), 1);
    EXPECT_EQ(capture.Stop(), "Exception!  File: No File Info., Line: 0\n    " + c.message + "\n");
  }
}
