// The registered entry of trellmon and the tables the start-up hands to the
// run-time.
#pragma once

#include "numeric.h"

// Local function table of trellmon: no local functions.
extern mclLocalFunctionTable TrellmonLocalFunctions;
// trellmon, title, xlabel, ylabel.
extern const mlfFunctionTableEntry FunctionTable[4];
// Six {initialiser, terminator} pairs, run in order and in reverse.
extern const mclInitTermPair InitTermTable[6];
extern const mclMainInfo MainInfo;

// The messages of the two argument checks of mlxTrellmon.
extern const char* const TrellmonOutputsMessage;
extern const char* const TrellmonInputsMessage;

// The registered entry: raises when outputs or inputs are requested, else
// runs TrellmonBody inside the run-time's C++ context.
void mlxTrellmon(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
// Its handler: hands the error being handled back to the run-time, which
// raises it again towards the caller.
[[noreturn]] void mlxTrellmonCatch(mclCppContext* context);

// The body of trellmon (no inputs, no outputs).
void TrellmonBody();
