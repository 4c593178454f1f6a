// Start-up sequence of trellmon around the run-time's main driver.
#pragma once

#include "numeric.h"

// The base start-up object: registers the function table, runs the module
// initialisers in table order and holds a library reference; its destructor
// runs the terminators in reverse order and drops the reference.
class mwLibInit {
 public:
  explicit mwLibInit(const mclMainInfo* info);
  virtual ~mwLibInit() noexcept(false);
  mwLibInit(const mwLibInit&) = delete;
  mwLibInit& operator=(const mwLibInit&) = delete;

 protected:
  const mclMainInfo* info_;

 private:
  void RunTerminators(int count);
  mwLibraryInitBuiltins reference_;
};

// The start-up object with graphics: starts the graphics run-time; its
// destructor waits until every chart window has been closed and stops it.
class mwLibhgInit : public mwLibInit {
 public:
  mwLibhgInit(int* argc, char** argv, const mclMainInfo* info);
  ~mwLibhgInit() noexcept(false) override;

 private:
  std::int32_t graphicsFlag_ = 0;
};

// Writes the exception report of an error raised by the start-up.
void ReportStartupException(const mwException& error);

// Builds the start-up object, runs entry through the main driver and takes
// the object down again. Returns 0, or 1 after an exception report.
int RunWithFigures(int argc, char** argv, mlxFunctionPtr entry, int nlhs, const mclMainInfo* info);

// Static initialiser and terminator of the main module: take and drop its
// library reference.
void ConstructLibraryInit_main();
void DestroyLibraryInit_main();
