/*
 * Makes, copies and frees raw arrays with new and delete, and holder memory with malloc and free.
 * Each creation raises liveArrays or liveBlocks, and each free of a non-null pointer lowers it;
 * the test counters report these values.
 */
#include "mxarray.h"

#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#include "runtime.h"

namespace {
long liveArrays = 0;
long liveBlocks = 0;
}  // namespace

mxArray* mclCreateArray(mwClass cls, int rows, int cols) {
  // Checked before the size_t conversions, where a negative dimension would turn into a huge
  // element count.
  if (rows < 0 || cols < 0) mclRaiseError("Negative dimensions are not allowed.");
  return mclCreateArrayOf(cls, rows, cols, ArrayValues(std::size_t(rows) * std::size_t(cols)));
}

mxArray* mclCreateArrayOf(mwClass cls, int rows, int cols, ArrayValues data) {
  if (rows < 0 || cols < 0) mclRaiseError("Negative dimensions are not allowed.");
  if (data.size() != std::size_t(rows) * std::size_t(cols))
    mclRaiseError("The number of values does not match the dimensions.");
  auto* array = new mxArray;
  array->cls = cls;
  array->rows = rows;
  array->cols = cols;
  array->data = std::move(data);
  ++liveArrays;
  return array;
}

mxArray* mclCreateString(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0') ++length;
  mxArray* array = mclCreateArray(mwClass::Char, 1, int(length));
  // Going through unsigned char, a byte of 200 gives code 200 instead of a negative value where
  // char is signed.
  for (std::size_t k = 0; k < length; ++k) array->data[k] = static_cast<unsigned char>(text[k]);
  return array;
}

mxArray* mclCopyArray(const mxArray* array) {
  auto* copy = new mxArray(*array);
  // Only colon is cleared; every other field, the elements included, comes from the copy
  // constructor.
  copy->colon = false;
  ++liveArrays;
  return copy;
}

mxArray* mclInitializeString(int length, const mxChar* codes) {
  mxArray* array = mclCreateArray(mwClass::Char, 1, length);
  for (int k = 0; k < length; ++k) array->data[std::size_t(k)] = codes[k];
  return array;
}

mxArray* mclInitializeCharVector(int rows, int cols, const mxChar* codes) {
  mxArray* array = mclCreateArray(mwClass::Char, rows, cols);
  for (std::size_t k = 0; k < array->data.size(); ++k) array->data[k] = codes[k];
  return array;
}

mxArray* mclInitializeDouble(double value) {
  mxArray* array = mclCreateArray(mwClass::Double, 1, 1);
  array->data[0] = value;
  return array;
}

mxArray* mclInitializeDoubleVector(int rows, int cols, const double* data) {
  mxArray* array = mclCreateArray(mwClass::Double, rows, cols);
  // With rows * cols of 0 the loop never runs, so a null data pointer is not read.
  for (std::size_t k = 0; k < array->data.size(); ++k) array->data[k] = data[k];
  return array;
}

double mclGetInf() { return std::numeric_limits<double>::infinity(); }

mxArray* mclCppOwnsArray(mxArray* array) { return array; }

void mclDestroyArray(mxArray* array) {
  if (array == nullptr) return;
  delete array;
  --liveArrays;
}

void* mclSafeMalloc(std::size_t bytes) {
  // A zero request is raised to one byte, so a success always returns non-null. A failure throws
  // std::bad_alloc instead of returning null.
  void* memory = std::malloc(bytes == 0 ? 1 : bytes);
  if (memory == nullptr) throw std::bad_alloc();
  ++liveBlocks;
  return memory;
}

void mclSafeFree(void* memory) {
  if (memory == nullptr) return;
  std::free(memory);
  --liveBlocks;
}

long mclLiveArrayCount() { return liveArrays; }
long mclLiveBlockCount() { return liveBlocks; }
