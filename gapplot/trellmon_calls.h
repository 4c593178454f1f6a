// Calls of the body that go through an argument list, and the assignment to
// ans of a result that a statement does not assign to a named variable.
#pragma once

#include "numeric.h"

// Each gathers its inputs (up to the first without value), passes their count
// and slots to the operation and returns what the operation left in its one
// result slot: no value when it left the slot empty.
mwArray CallFigure(mwVarargin varargin);                         // no output requested
mwArray CallPlot(mwVarargin varargin);                           // no output requested
mwArray CallLegend(mwVarargin varargin);                         // no output requested
mwArray CallHorzcat(mwVarargin varargin);                        // one output requested
mwArray CallPrint(mwVarargout& varargout, mwVarargin varargin);  // varargout's outputs requested

// ans = result when the call handed one back, else ans keeps its value; with
// display on, the value is then shown under the name "ans".
void AssignAns(mwArray& ans, const mwArray& result, bool display);
