// mwArray: the value type of the numeric run-time.
//
// An mwArray is a handle on a shared holder {array, reference count, owned
// flag}. A default-constructed mwArray holds no value.
//
// Value rules:
//  - Copying or assigning an mwArray shares the holder (the count rises);
//    nothing is copied.
//  - An indexed store (mclArrayAssign1, mclIntArrayAssign1, Set) into a value
//    whose holder is shared, or not owned, first gives this mwArray a holder of
//    its own with a copy of the array. So a module constant never changes
//    through a variable that was assigned from it.
//  - When the last handle lets go, the holder destroys its array (only if it
//    owns it, with mclDestroyArray) and is freed with mclSafeFree.
//
// Reading a value (graphics functions and the body):
//   mwArray x = mwArray::Borrow(prhs[0]);      // view on an input slot, not owned
//   x.Rows(), x.Cols(), x.Get(r, c)            // 1-based, element as double
//   x.IsChar(), x.RowText(r)                   // a text row as 8-bit text
//   x.Text()                                   // all codes, column by column
// Returning a value in an output slot:
//   plhs[0] = result.MakeOutput();             // a fresh array the caller owns
// Making values:
//   mwArray(2.5), mwArray("text"),
//   mwArray::DoubleMatrix(rows, cols, {column-major values}),
//   mwArray::CharMatrix({"row1", "row2"})      // rows padded with blanks
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "mxarray.h"

struct mwArrayHolder {
  mxArray* array;
  int referenceCount;
  bool owned;
};

class mwArray {
 public:
  constexpr mwArray() noexcept = default;
  mwArray(const mwArray& other) noexcept;
  mwArray(mwArray&& other) noexcept;
  mwArray& operator=(const mwArray& other) noexcept;
  mwArray& operator=(mwArray&& other) noexcept;
  ~mwArray();

  explicit mwArray(double value);      // 1-by-1 double
  explicit mwArray(const char* text);  // 1-by-n character row

  // Takes an array into a new holder (count 1). Adopt hands it to the value
  // layer (mclCppOwnsArray) and owns it; Borrow only
  // looks at it and never frees it. Null gives an mwArray without value.
  static mwArray Adopt(mxArray* array);
  static mwArray Borrow(mxArray* array);

  static mwArray DoubleMatrix(int rows, int cols, const std::vector<double>& columnMajor);
  static mwArray CharMatrix(const std::vector<std::string>& rows);

  bool HasValue() const { return holder_ != nullptr; }
  // The array to pass in an input slot (still owned by this value); null
  // without value.
  mxArray* GetData() const { return holder_ ? holder_->array : nullptr; }
  // A fresh copy for an output slot; the receiver owns it.
  mxArray* MakeOutput() const;
  // Lets go of the holder (the count drops; the last one frees it).
  void Release() noexcept;

  int ReferenceCount() const { return holder_ ? holder_->referenceCount : 0; }
  bool IsOwned() const { return holder_ && holder_->owned; }

  // Reading; raise "Undefined variable." style errors through the run-time
  // when the value is missing, and the index error out of range.
  mwClass ClassID() const;
  int Rows() const;
  int Cols() const;
  int NumberOfElements() const;
  bool IsEmpty() const;
  bool IsChar() const { return ClassID() == mwClass::Char; }
  double Get(int index) const;  // one index, column by column
  double Get(int row, int col) const;
  std::vector<double> Values() const;  // column by column
  // The elements column by column, sharing this array's block: no copy
  // until one of the two is written to.
  ArrayValues SharedValues() const;
  std::string RowText(int row) const;  // codes above 255 become '?'
  std::string Text() const;

  // Indexed store with copy-on-write; grows as mclArrayAssign1 does.
  void Set(int index, double value);

  // The array for writing: gives this value its own holder first when the
  // holder is shared or not owned.
  mxArray* MutableData();

 private:
  explicit mwArray(mwArrayHolder* holder) noexcept : holder_(holder) {}
  static mwArray MakeHolder(mxArray* array, bool owned);
  const mxArray& Data() const;

  mwArrayHolder* holder_ = nullptr;
};

// Argument list of a call: the values gathered up to the first one without
// value; Size() and Data() give the count and the input slots.
class mwVarargin {
 public:
  mwVarargin() = default;
  mwVarargin(std::initializer_list<mwArray> values);
  int Size() const { return int(values_.size()); }
  mxArray** Data() { return slots_.data(); }
  const mwArray& operator[](int k) const { return values_[std::size_t(k)]; }

 private:
  std::vector<mwArray> values_;
  std::vector<mxArray*> slots_;
};

// Output list of a call; requests `count` outputs (none by default).
class mwVarargout {
 public:
  explicit mwVarargout(int count = 0) : slots_(std::size_t(count), nullptr) {}
  mwVarargout(const mwVarargout&) = delete;
  mwVarargout& operator=(const mwVarargout&) = delete;
  ~mwVarargout();
  int Size() const { return int(slots_.size()); }
  mxArray** Data() { return slots_.data(); }
  // Takes output k out of the list (no value if the call left it empty).
  mwArray Take(int k);

 private:
  std::vector<mxArray*> slots_;
};

// Calls an mlx operation with nlhs outputs and the given inputs; returns the
// outputs as values (no value where the operation left a slot empty).
using mlxFunctionPtr = void (*)(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
std::vector<mwArray> mclCall(mlxFunctionPtr function, int nlhs, std::initializer_list<mwArray> inputs);
// The same with one output requested; returns it.
mwArray mclCall1(mlxFunctionPtr function, std::initializer_list<mwArray> inputs);
