// Rules shared by the operations of the run-time (internal).
#pragma once

#include <string>

#include "mxarray.h"

namespace numeric_detail {

// Rounds half away from zero and saturates to [low, high]; NaN gives 0.
double RoundSaturate(double value, double low, double high);
// A value converted to be stored in an array of class cls.
double ConvertForClass(double value, mwClass cls);
// True when the array is not empty and every element is non-zero.
bool IsTrue(const mxArray& array);
// A whole-number index >= 1, else raises the subscript error.
std::size_t CheckIndex(double value);
// Stores value at one-index position (1-based), growing the array by the
// rules of mclArrayAssign1. The caller has made the array its own.
void StoreAt(mxArray& array, std::size_t position, const mxArray& value);
// Throws the "Index exceeds matrix dimensions." error.
[[noreturn]] void RaiseIndexError();
// The array in an input slot; raises when the slot is missing.
const mxArray& Input(int nrhs, mxArray* prhs[], int k, const char* operation);
// A character row or matrix as 8-bit text, column by column.
std::string ToText(const mxArray& array);

}  // namespace numeric_detail
