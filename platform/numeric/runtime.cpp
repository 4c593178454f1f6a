/*
 * Keeps the numeric run-time's state in plain file-scope variables: a shared library reference
 * count that starts and stops the run-time, counters for tests, the error and print handlers, the
 * registered function table, the current local function table and a context nesting depth. Errors
 * pass through mclRaiseError to the error handler, and output through mclPrintString to the print
 * handler. mclEnterCppContext saves the depth and local table into a caller's record, and
 * mclExitCppContext puts them back, so the two calls pair up. mclMainhg turns each command-line
 * word into an array, calls the entry and destroys its outputs whether it returns or throws.
 */
#include "runtime.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "array_rules.h"
#include "file_table.h"

namespace {

// Plain values only, so that they are set before any static initialiser of
// the program runs.
int referenceCount = 0;
int initializeCount = 0;
int terminateCount = 0;
bool initialized = false;
mclCppErrorHandlerFn errorHandler = nullptr;
mclPrintHandlerFn printHandler = nullptr;
const mlfFunctionTableEntry* functionTable = nullptr;
int functionTableCount = 0;
mclLocalFunctionTable* currentLocalTable = nullptr;
int contextDepth = 0;

}  // namespace

// ---- Start and stop -------------------------------------------------------

mwLibraryInitBuiltins::mwLibraryInitBuiltins() {
  // Only the first reference starts the run-time; later ones only add to the count.
  if (referenceCount == 0) {
    mclLibmatlbInitialize(0, 0);
    mclLibmmfileInitialize();
    mclInitMemoryManager();
    mclSetCppErrorHandler(mwCppErrorHandler);
    mlfSetPrintHandler(mwCppPrintHandler);
  }
  ++referenceCount;
}

mwLibraryInitBuiltins::~mwLibraryInitBuiltins() {
  // The reference that brings the shared count back to 0 terminates the run-time.
  if (--referenceCount == 0) mclLibmatlbTerminate();
}

void mclLibmatlbInitialize(int, int) {
  initialized = true;
  ++initializeCount;
}

void mclLibmatlbTerminate() {
  // Files, handlers and the function table are cleared so that a later start begins from nothing;
  // currentLocalTable and contextDepth are left as they are.
  numeric_detail::CloseAllFiles();
  errorHandler = nullptr;
  printHandler = nullptr;
  functionTable = nullptr;
  functionTableCount = 0;
  initialized = false;
  ++terminateCount;
}

void mclLibmmfileInitialize() {}
void mclInitMemoryManager() {}
void libmmfileInitialize() {}
void libmmfileTerminate() {}

int mclLibraryReferenceCount() { return referenceCount; }
int mclRuntimeInitializeCount() { return initializeCount; }
int mclRuntimeTerminateCount() { return terminateCount; }
bool mclRuntimeIsInitialized() { return initialized; }
int mclOpenFileCount() { return numeric_detail::OpenFileCount(); }

// ---- Errors and printing --------------------------------------------------

void mclSetCppErrorHandler(mclCppErrorHandlerFn handler) { errorHandler = handler; }

void mwCppErrorHandler(const char* message, bool isError) {
  // An error throws with this file's name and line, so mclRaiseError never reaches its own throw
  // through this handler.
  if (isError) throw mwException(message, std::string(__FILE_NAME__), __LINE__);
  mclPrintString((std::string("Warning: ") + message + "\n").c_str());
}

mclPrintHandlerFn mlfSetPrintHandler(mclPrintHandlerFn handler) {
  mclPrintHandlerFn previous = printHandler;
  printHandler = handler;
  return previous;
}

void mwCppPrintHandler(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

void mclRaiseError(const char* message) {
  // If no handler is installed, or the handler returns, the throw below still runs, so this never
  // returns.
  if (errorHandler) errorHandler(message, true);
  throw mwException(message);
}

void mclWarning(const char* message) {
  if (errorHandler) errorHandler(message, false);
}

// With no handler, before start-up or after terminate cleared it, text goes straight to standard
// output.
void mclPrintString(const char* text) { (printHandler ? printHandler : mwCppPrintHandler)(text); }

// ---- Function tables ------------------------------------------------------

void mlfFunctionTableSetup(int count, const mlfFunctionTableEntry* table) {
  functionTable = table;
  functionTableCount = count;
}

const mlfFunctionTableEntry* mclFindFunction(const char* name) {
  // Linear search by exact name; with duplicate names the first entry wins, and with no table the
  // count is 0 and null comes back.
  for (int k = 0; k < functionTableCount; ++k)
    if (std::strcmp(functionTable[k].name, name) == 0) return &functionTable[k];
  return nullptr;
}

int mclRegisteredFunctionCount() { return functionTableCount; }

mclLocalFunctionTable* mclSetCurrentLocalFunctionTable(mclLocalFunctionTable* table) {
  mclLocalFunctionTable* previous = currentLocalTable;
  currentLocalTable = table;
  return previous;
}

mclLocalFunctionTable* mclGetCurrentLocalFunctionTable() { return currentLocalTable; }

// ---- C++ context ----------------------------------------------------------

void mclEnterCppContext(mclCppContext* context) {
  // The record keeps the depth before entry: global 0 gives record 0 and global 1.
  context->depth = contextDepth++;
  context->localTable = currentLocalTable;
}

void mclExitCppContext(mclCppContext* context) {
  // Restores the saved depth rather than decrementing, so leaving an outer context also unwinds
  // inner ones that never exited, for example 3 back to 1.
  contextDepth = context->depth;
  currentLocalTable = context->localTable;
}

void mclCppError(mclCppContext* context) {
  mclExitCppContext(context);
  // Inside a catch handler this rethrows the active exception as is; outside one, a generic error
  // is raised.
  if (std::current_exception()) throw;  // the error being handled, unchanged
  throw mwException("Unknown error.");
}

int mclCppContextDepth() { return contextDepth; }

void mlxError(int, mxArray*[], int nrhs, mxArray* prhs[]) {
  const mxArray& message = numeric_detail::Input(nrhs, prhs, 0, "error");
  // The first input is converted to text and raised through the error handler.
  mclRaiseError(numeric_detail::ToText(message).c_str());
}

// ---- Main driver ----------------------------------------------------------

void mclAddPaths(int, const char* const*) {}

namespace {
// The root of this run-time is the current directory; it takes no word out
// of the argument list.
void SetUpRoot(int*) {}
}  // namespace

int mclMainhg(int* argc, char** argv, mlxFunctionPtr entry, int nlhs, const mclMainInfo*) {
  try {
    SetUpRoot(argc);
    std::vector<mwArray> words;
    // argv[0] is skipped; words keeps the arrays alive while inputs holds their data pointers.
    for (int k = 1; k < *argc; ++k) words.push_back(mwArray(argv[k]));
    std::vector<mxArray*> inputs;
    for (const mwArray& word : words) inputs.push_back(word.GetData());
    // At least one slot even when nlhs is 0 or negative, so the entry always gets a valid array.
    std::vector<mxArray*> outputs(std::size_t(nlhs > 0 ? nlhs : 1), nullptr);
    try {
      entry(nlhs, outputs.data(), int(inputs.size()), inputs.data());
    } catch (...) {
      // Outputs are destroyed before rethrowing, so the failure path releases them as the normal
      // path does.
      for (mxArray* output : outputs) mclDestroyArray(output);
      throw;
    }
    for (mxArray* output : outputs) mclDestroyArray(output);
    return 0;
  } catch (...) {
    // Any exception, not just mwException, is reported and turned into exit status 1.
    mclReportCurrentException();
    return 1;
  }
}
