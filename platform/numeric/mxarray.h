// The run-time's raw array: a two-dimensional matrix stored column by column,
// and the calls that make, copy and free one.
//
// Every element is held as a double whatever the class: a 16-bit integer holds
// a whole number in -32768..32767, a character its 16-bit code, a logical 0 or
// 1. Element (r, c), counted from 1, lies at data[(c - 1) * rows + (r - 1)].
//
// Raw arrays are handed around by pointer in the argument lists of the mlx
// operations. Whoever receives one from a constructor or in an output slot
// owns it and frees it with mclDestroyArray (or hands it to an mwArray).
#pragma once

#include <cstddef>

#include "array_values.h"

enum class mwClass { Double, Int16, Char, Logical };

// 16-bit character code of the run-time's texts.
using mxChar = char16_t;

struct mxArray {
  mwClass cls = mwClass::Double;
  int rows = 0;
  int cols = 0;
  ArrayValues data;    // rows * cols elements, column by column
  bool colon = false;  // the whole-dimension index made by mlxColon
  // An input that the caller lets go of as soon as the call returns: the
  // called function may use up its elements.
  bool expiring = false;

  std::size_t NumberOfElements() const { return data.size(); }
  bool IsEmpty() const { return data.empty(); }
  double& At(int row, int col) { return data[std::size_t(col - 1) * rows + (row - 1)]; }
  double At(int row, int col) const { return data[std::size_t(col - 1) * rows + (row - 1)]; }
};

// A new array of the given class and shape, every element 0. Raises for a
// negative dimension.
mxArray* mclCreateArray(mwClass cls, int rows, int cols);
// A new array that takes over data, rows * cols elements column by column.
mxArray* mclCreateArrayOf(mwClass cls, int rows, int cols, ArrayValues data);
// A 1-by-n character row from 8-bit text (each byte one code).
mxArray* mclCreateString(const char* text);
// A copy of an array (never a colon index).
mxArray* mclCopyArray(const mxArray* array);

// Constructors of the module constants.
mxArray* mclInitializeString(int length, const mxChar* codes);
mxArray* mclInitializeCharVector(int rows, int cols, const mxChar* codes);  // column by column
mxArray* mclInitializeDouble(double value);
mxArray* mclInitializeDoubleVector(int rows, int cols, const double* data);  // data may be null when empty
double mclGetInf();

// Hands an array to the value layer (an mwArray holder); returns it.
mxArray* mclCppOwnsArray(mxArray* array);
// Frees an array; null is ignored.
void mclDestroyArray(mxArray* array);
// Memory of the run-time (array holders): null-safe allocation pair.
void* mclSafeMalloc(std::size_t bytes);
void mclSafeFree(void* memory);

// Instrumentation for tests: raw arrays and holder blocks alive now.
long mclLiveArrayCount();
long mclLiveBlockCount();
