/*
 * Every call below follows one pattern: the helper gives the operation its argument count and
 * slots plus one empty result slot, and wraps whatever the operation left there. AssignAns then
 * copies a result into ans only when it holds a value.
 */
#include "trellmon_calls.h"

#include "graphics_functions.h"

namespace {

// The operation's result slot is only filled when it succeeds, so an error
// that unwinds from it leaves nothing behind.
mwArray CallWithArgumentList(mlxFunctionPtr operation, int nlhs, mwVarargin& varargin) {
  mxArray* result[1] = {nullptr};
  operation(nlhs, result, varargin.Size(), varargin.Data());
  return mwArray::Adopt(result[0]);
}

}  // namespace

mwArray CallFigure(mwVarargin varargin) { return CallWithArgumentList(mlxFigure, 0, varargin); }
mwArray CallPlot(mwVarargin varargin) { return CallWithArgumentList(mlxPlot, 0, varargin); }
mwArray CallLegend(mwVarargin varargin) { return CallWithArgumentList(mlxLegend, 0, varargin); }
mwArray CallHorzcat(mwVarargin varargin) { return CallWithArgumentList(mlxHorzcat, 1, varargin); }

mwArray CallPrint(mwVarargout& varargout, mwVarargin varargin) {
  if (varargout.Size() == 0) return CallWithArgumentList(mlxPrint, 0, varargin);
  // With outputs requested, print fills varargout's own slots, and the first of them is handed
  // back as the result.
  mlxPrint(varargout.Size(), varargout.Data(), varargin.Size(), varargin.Data());
  return varargout.Take(0);
}

void AssignAns(mwArray& ans, const mwArray& result, bool display) {
  if (!result.HasValue()) return;
  ans = result;
  if (display) mclPrintArray(ans, "ans");
}
