#include "trellmon_frame.h"

#include "graphics_runtime.h"
#include "trellmon_constants.h"

mclLocalFunctionTable TrellmonLocalFunctions = {0, nullptr};

namespace {

// The graphics functions keep their own (empty) local tables and module hooks.
mclLocalFunctionTable TitleLocalFunctions = {0, nullptr};
mclLocalFunctionTable XlabelLocalFunctions = {0, nullptr};
mclLocalFunctionTable YlabelLocalFunctions = {0, nullptr};
void TitleModuleHook() {}
void XlabelModuleHook() {}
void YlabelModuleHook() {}

// Raises message through mlxError; the text value is freed while the error
// unwinds.
[[noreturn]] void RaiseEntryError(const char* message) {
  mwArray text = mwArray::Adopt(mclCreateString(message));
  mxArray* results[1] = {nullptr};
  mxArray* inputs[1] = {text.GetData()};
  mlxError(0, results, 1, inputs);
  throw mwException(message);  // mlxError does not come back
}

}  // namespace

const mlfFunctionTableEntry FunctionTable[4] = {
    {"trellmon", mlxTrellmon, 0, 0, &TrellmonLocalFunctions},
    {"title", mlxTitle, -2, 1, &TitleLocalFunctions},
    {"xlabel", mlxXlabel, -2, 1, &XlabelLocalFunctions},
    {"ylabel", mlxYlabel, -2, 1, &YlabelLocalFunctions},
};

const mclInitTermPair InitTermTable[6] = {
    {libmmfileInitialize, libmmfileTerminate}, {libmwsglmInitialize, libmwsglmTerminate},
    {TrellmonModuleInit, TrellmonModuleTerm},  {TitleModuleHook, TitleModuleHook},
    {XlabelModuleHook, XlabelModuleHook},      {YlabelModuleHook, YlabelModuleHook},
};

const mclMainInfo MainInfo = {1, 4, FunctionTable, 0, nullptr, 0, nullptr, 6, InitTermTable};

const char* const TrellmonOutputsMessage =
    "Run-time Error: File: trellmon Line: 1 Column: 1 The function \"trellmon\" was called with more "
    "than the declared number of outputs (0).";
const char* const TrellmonInputsMessage =
    "Run-time Error: File: trellmon Line: 1 Column: 1 The function \"trellmon\" was called with more "
    "than the declared number of inputs (0).";

void mlxTrellmon(int nlhs, mxArray*[], int nrhs, mxArray*[]) {
  mclCppContext context;
  try {
    mclEnterCppContext(&context);
    if (nlhs > 0) RaiseEntryError(TrellmonOutputsMessage);
    if (nrhs > 0) RaiseEntryError(TrellmonInputsMessage);
    TrellmonBody();
    mclExitCppContext(&context);
  } catch (...) {
    // Also a failure that is not the run-time's own: the context is left
    // and the failure goes on to the main driver's report.
    mlxTrellmonCatch(&context);
  }
}

void mlxTrellmonCatch(mclCppContext* context) { mclCppError(context); }
