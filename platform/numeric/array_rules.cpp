/*
 * Shared rules of the numeric run-time's array operations: fitting a value into a class's range,
 * the truth of an array, checking subscripts, storing one element with growth, fetching inputs and
 * reading numbers as text. Failures raise through mclRaiseError.
 */
#include "array_rules.h"

#include <cmath>
#include <string>

#include "runtime.h"

namespace numeric_detail {

// NaN becomes 0; for Int16, 40000 gives 32767 and -2.5 rounds to -3.
double RoundSaturate(double value, double low, double high) {
  if (std::isnan(value)) return 0.0;
  double rounded = std::round(value);  // half away from zero
  if (rounded < low) return low;
  if (rounded > high) return high;
  return rounded;
}

double ConvertForClass(double value, mwClass cls) {
  switch (cls) {
    case mwClass::Double:
      return value;
    case mwClass::Int16:
      return RoundSaturate(value, -32768.0, 32767.0);
    case mwClass::Char:
      return RoundSaturate(value, 0.0, 65535.0);
    case mwClass::Logical:
      return value != 0.0 ? 1.0 : 0.0;
  }
  return value;
}

// An empty array is false; one zero element makes the whole array false, while NaN counts as
// nonzero.
bool IsTrue(const mxArray& array) {
  if (array.IsEmpty()) return false;
  for (double v : array.data)
    if (v == 0.0) return false;
  return true;
}

std::size_t CheckIndex(double value) {
  // The negated comparison also rejects NaN, which fails every comparison.
  if (!(value >= 1.0) || value != std::floor(value) || value > 9.0e15)
    mclRaiseError("Subscript indices must either be real positive integers or logicals.");
  return std::size_t(value);
}

void RaiseIndexError() { mclRaiseError("Index exceeds matrix dimensions."); }

void StoreAt(mxArray& array, std::size_t position, const mxArray& value) {
  if (value.NumberOfElements() != 1)
    mclRaiseError("In an assignment A(I) = B, the number of elements in B and I must be the same.");
  // An empty target takes the class of the stored value.
  if (array.IsEmpty()) array.cls = value.cls;
  // A row (or empty) array grows its columns and a column array its rows: storing at position 5 of
  // a 1-by-3 array makes it 1-by-5; a matrix with more than one row and column cannot grow.
  if (position > array.NumberOfElements()) {
    if (array.IsEmpty() || array.rows == 1) {
      array.rows = 1;
      array.cols = int(position);
    } else if (array.cols == 1) {
      array.rows = int(position);
    } else {
      mclRaiseError("In an assignment A(I) = B, a matrix A cannot be resized.");
    }
    array.data.resize(position);
  }
  array.data[position - 1] = ConvertForClass(value.data[0], array.cls);
}

const mxArray& Input(int nrhs, mxArray* prhs[], int k, const char* operation) {
  if (k >= nrhs || prhs == nullptr || prhs[k] == nullptr)
    mclRaiseError((std::string("Not enough input arguments to ") + operation + ".").c_str());
  return *prhs[k];
}

std::string ToText(const mxArray& array) {
  std::string text;
  text.reserve(array.data.size());
  // Codes outside 0 to 255 become '?'; fractional codes are truncated by the int conversion.
  for (double code : array.data) text += (code >= 0 && code <= 255) ? char(int(code)) : '?';
  return text;
}

}  // namespace numeric_detail
