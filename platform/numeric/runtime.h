// Start, stop and frame services of the numeric run-time: library
// references, error and print handlers, function tables, the C++ context
// around a registered entry, and the main driver.
#pragma once

#include <cstdint>

#include "mwarray.h"
#include "mwexception.h"

// ---- Start and stop -------------------------------------------------------

// A library reference. All instances share one counter: taking the first
// initialises the run-time (mclLibmatlbInitialize(0, 0),
// mclLibmmfileInitialize, mclInitMemoryManager, mclSetCppErrorHandler with
// mwCppErrorHandler, mlfSetPrintHandler with mwCppPrintHandler); dropping the
// last shuts it down (mclLibmatlbTerminate).
class mwLibraryInitBuiltins {
 public:
  mwLibraryInitBuiltins();
  ~mwLibraryInitBuiltins();
  mwLibraryInitBuiltins(const mwLibraryInitBuiltins&) = delete;
  mwLibraryInitBuiltins& operator=(const mwLibraryInitBuiltins&) = delete;
};

void mclLibmatlbInitialize(int, int);
void mclLibmatlbTerminate();
void mclLibmmfileInitialize();
void mclInitMemoryManager();
void libmmfileInitialize();
void libmmfileTerminate();

// Instrumentation for tests.
int mclLibraryReferenceCount();
int mclRuntimeInitializeCount();  // times mclLibmatlbInitialize ran
int mclRuntimeTerminateCount();   // times mclLibmatlbTerminate ran
bool mclRuntimeIsInitialized();
int mclOpenFileCount();  // files opened by fopen and not closed yet

// ---- Errors and printing --------------------------------------------------

// An error handler receives every error (isError true) and warning. The one
// installed at start-up, mwCppErrorHandler, throws an mwException carrying
// the message and its own source position for errors, and writes warnings as
// "Warning: " + message through the print handler.
using mclCppErrorHandlerFn = void (*)(const char* message, bool isError);
void mclSetCppErrorHandler(mclCppErrorHandlerFn handler);
void mwCppErrorHandler(const char* message, bool isError);

// A print handler receives all output of the run-time; mwCppPrintHandler
// writes it to standard output and flushes. Returns the previous handler.
using mclPrintHandlerFn = void (*)(const char* text);
mclPrintHandlerFn mlfSetPrintHandler(mclPrintHandlerFn handler);
void mwCppPrintHandler(const char* text);

// Raises a run-time error through the installed error handler. Never returns:
// without a handler (or if it returns) an mwException without source file is
// thrown.
[[noreturn]] void mclRaiseError(const char* message);
// Hands a warning to the error handler.
void mclWarning(const char* message);
// Writes text through the print handler (standard output before start-up).
void mclPrintString(const char* text);

// ---- Function tables ------------------------------------------------------

struct mclLocalFunctionEntry {
  const char* name;
  mlxFunctionPtr function;
  std::int32_t nargin;
  std::int32_t nargout;
};

struct mclLocalFunctionTable {
  std::int32_t count;
  const mclLocalFunctionEntry* entries;
};

// One entry of a program's function table. nargin -2: one named input
// followed by a variable input list.
struct mlfFunctionTableEntry {
  const char* name;
  mlxFunctionPtr function;
  std::int32_t nargin;
  std::int32_t nargout;
  mclLocalFunctionTable* localTable;
};

// Registers a function table (replacing the one registered before).
void mlfFunctionTableSetup(int count, const mlfFunctionTableEntry* table);
// The registered entry of that name, or null.
const mlfFunctionTableEntry* mclFindFunction(const char* name);
int mclRegisteredFunctionCount();

// Installs a local function table and returns the one in force before.
mclLocalFunctionTable* mclSetCurrentLocalFunctionTable(mclLocalFunctionTable* table);
mclLocalFunctionTable* mclGetCurrentLocalFunctionTable();

// Installs a local function table for its lifetime and restores the previous
// one when it goes, also when an error leaves the scope.
class mwLocalFunctionTable {
 public:
  explicit mwLocalFunctionTable(mclLocalFunctionTable* table)
      : previous_(mclSetCurrentLocalFunctionTable(table)) {}
  ~mwLocalFunctionTable() { mclSetCurrentLocalFunctionTable(previous_); }
  mwLocalFunctionTable(const mwLocalFunctionTable&) = delete;
  mwLocalFunctionTable& operator=(const mwLocalFunctionTable&) = delete;

 private:
  mclLocalFunctionTable* previous_;
};

// ---- C++ context around a registered entry --------------------------------

// The record a registered entry keeps for one call.
struct mclCppContext {
  int depth = 0;                                // nesting depth on entry
  mclLocalFunctionTable* localTable = nullptr;  // table in force on entry
};

void mclEnterCppContext(mclCppContext* context);
void mclExitCppContext(mclCppContext* context);
// Called from the handler of a registered entry: leaves the context (the
// local function table in force on entry is made current again) and raises
// the error being handled again towards the caller, message unchanged.
[[noreturn]] void mclCppError(mclCppContext* context);
int mclCppContextDepth();  // for tests

// mlxError(0, plhs, 1, {message}): raises the message.
void mlxError(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);

// ---- Main driver ----------------------------------------------------------

struct mclInitTermPair {
  void (*initialize)();
  void (*terminate)();
};

struct mclMainInfo {
  std::int32_t leading;
  std::int32_t functionCount;
  const mlfFunctionTableEntry* functionTable;
  std::int32_t globalCount;
  const void* globalTable;
  std::int32_t pathCount;
  const char* const* pathTable;
  std::int32_t initTermCount;
  const mclInitTermPair* initTermTable;
};

void mclAddPaths(int count, const char* const* paths);

// Sets up the run-time's root (takes no words out of the argument list),
// then calls entry once with nlhs outputs and every command-line word after
// the program name as one text input, in order. Returns 0 when the entry
// returns; on an mwException, or any other failure, writes the exception
// report and returns 1.
int mclMainhg(int* argc, char** argv, mlxFunctionPtr entry, int nlhs, const mclMainInfo* info);
