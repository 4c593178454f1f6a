// Comparison, arithmetic, truth values, loop bounds and variable checks.
#include <climits>
#include <cmath>
#include <string>

#include "array_rules.h"
#include "operations.h"
#include "runtime.h"

using namespace numeric_detail;

namespace {

// Every operation in this file reads its operands through this, so an unset value raises an error
// before any of its fields are used.
const mxArray& ValueOf(const mwArray& value) {
  if (!value.HasValue()) mclRaiseError("The value is undefined.");
  return *value.GetData();
}

// Applies op element by element with scalar expansion.
template <typename Op>
mwArray ElementWise(const mxArray& a, const mxArray& b, mwClass cls, Op op) {
  // A one-element operand is reused at every position, and the result takes the shape of the other
  // operand (of a when both are scalars): a 1-by-1 [5] and a 2-by-3 b give six values op(5, b[k]).
  bool aScalar = a.NumberOfElements() == 1, bScalar = b.NumberOfElements() == 1;
  const mxArray& shape = aScalar ? b : a;
  // Two operands that are both not scalars must have equal rows and columns, so a 2-by-3 with a
  // 3-by-2 raises even though their counts agree.
  if (!aScalar && !bScalar && (a.rows != b.rows || a.cols != b.cols))
    mclRaiseError("Matrix dimensions must agree.");
  const std::size_t count = shape.data.size();
  ArrayValues values(count);
  double* out = values.data();
  for (std::size_t k = 0; k < count; ++k)
    out[k] = ConvertForClass(op(a.data[aScalar ? 0 : k], b.data[bScalar ? 0 : k]), cls);
  return mwArray::Adopt(mclCreateArrayOf(cls, shape.rows, shape.cols, std::move(values)));
}

}  // namespace

mwArray mclNe(const mwArray& left, const mwArray& right) {
  return ElementWise(ValueOf(left), ValueOf(right), mwClass::Logical,
                     [](double x, double y) { return x != y ? 1.0 : 0.0; });
}

// Two scalars are compared directly without building an array; otherwise IsTrue of the whole
// logical result decides the answer.
bool mclLtBool(const mwArray& left, const mwArray& right) {
  const mxArray& a = ValueOf(left);
  const mxArray& b = ValueOf(right);
  if (a.NumberOfElements() == 1 && b.NumberOfElements() == 1) return a.data[0] < b.data[0];
  mwArray less = ElementWise(a, b, mwClass::Logical,
                             [](double x, double y) { return x < y ? 1.0 : 0.0; });
  return IsTrue(*less.GetData());
}

bool mclNotBool(const mwArray& value) { return !IsTrue(ValueOf(value)); }

mwArray mclPlus(const mwArray& left, const mwArray& right) {
  const mxArray& a = ValueOf(left);
  const mxArray& b = ValueOf(right);
  // Int16 wins when either side is Int16; every other pair of classes, Logical and Char included,
  // adds as Double.
  mwClass cls = (a.cls == mwClass::Int16 || b.cls == mwClass::Int16) ? mwClass::Int16 : mwClass::Double;
  return ElementWise(a, b, cls, [](double x, double y) { return x + y; });
}

int mclForIntStart(int first) { return first; }

// Gives the int bound for a loop "i <= last"; an empty or NaN bound returns INT_MIN, so such a
// loop runs for no start above INT_MIN.
int mclForIntEnd(const mwArray& last) {
  const mxArray& a = ValueOf(last);
  if (a.IsEmpty() || std::isnan(a.data[0])) return INT_MIN;
  // Only the first element counts and it is rounded down: a bound of 3.7 ends the loop after 3.
  double value = std::floor(a.data[0]);
  if (value <= double(INT_MIN)) return INT_MIN;
  if (value >= double(INT_MAX)) return INT_MAX - 1;  // keeps "i <= last; ++i" finite
  return int(value);
}

// The first argument is ignored; only the name goes into the message.
void mclValidateError(int, const char* name) {
  mclRaiseError((std::string("Undefined function or variable '") + name + "'.").c_str());
}

// Returns the same holder it was given, so a check can wrap a use inside an expression.
const mwArray& mclVa(const mwArray& value, const char* name) {
  if (!value.HasValue()) mclValidateError(1, name);
  return value;
}
