/*
 * Brings the run-time up around the main driver: the base start-up object registers functions and
 * paths and runs the table's initialisers, and the graphics one then starts the graphics run-time.
 * Their destructors undo this in reverse. RunWithFigures keeps the object alive only around
 * mclMainhg and turns any escaping exception into a report and status 1.
 */
#include "trellmon_startup.h"

#include "graphics_runtime.h"

mwLibInit::mwLibInit(const mclMainInfo* info) : info_(info) {
  mlfFunctionTableSetup(info->functionCount, info->functionTable);
  if (info->pathCount != 0 && info->pathTable != nullptr) mclAddPaths(info->pathCount, info->pathTable);
  int done = 0;
  try {
    for (; done < info->initTermCount; ++done)
      if (info->initTermTable[done].initialize) info->initTermTable[done].initialize();
  } catch (...) {
    // done counts only initialisers that returned, so the one that threw gets no terminator. A
    // null initialiser still counts, so its terminator still runs.
    RunTerminators(done);  // only what was set up
    throw;
  }
}

mwLibInit::~mwLibInit() noexcept(false) { RunTerminators(info_->initTermCount); }

void mwLibInit::RunTerminators(int count) {
  for (int k = count - 1; k >= 0; --k)
    if (info_->initTermTable[k].terminate) info_->initTermTable[k].terminate();
}

mwLibhgInit::mwLibhgInit(int* argc, char** argv, const mclMainInfo* info) : mwLibInit(info) {
  graphicsFlag_ = 1;
  mlfHGInitialize(argc, argv);
}

mwLibhgInit::~mwLibhgInit() noexcept(false) {
  if (graphicsFlag_) {
    mlfHGWaitForFiguresToDie();
    mlfHGTerminate();
  }
}

void ReportStartupException(const mwException& error) { mclWriteExceptionReport(error); }

int RunWithFigures(int argc, char** argv, mlxFunctionPtr entry, int nlhs, const mclMainInfo* info) {
  try {
    int status = 0;
    {
      mwLibhgInit startup(&argc, argv, info);
      status = mclMainhg(&argc, argv, entry, nlhs, info);
    }
    return status;
  } catch (const mwException& error) {
    mwException copy = error;  // the base type, as the report reads it
    ReportStartupException(copy);
    return 1;
  } catch (...) {
    mclReportCurrentException();  // a failure outside the run-time, by its message
    return 1;
  }
}
