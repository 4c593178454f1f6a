/*
 * Implements the reference-counted value handle: each mwArray points to a holder in mclSafeMalloc
 * memory, copies only raise its count, and Release frees the holder when the count reaches zero,
 * along with the array if owned. Readers go through Data, which raises for a valueless handle.
 * Writers go through MutableData, which first swaps a shared or borrowed holder for one owning a
 * copy. mclCall marks inputs held by the argument list alone as expiring for the call, then adopts
 * every output slot as a new value.
 */
#include "mwarray.h"

#include <new>
#include <utility>

#include "array_rules.h"
#include "runtime.h"

using numeric_detail::RaiseIndexError;

// Builds the holder in place; Release undoes this with an explicit destructor call and
// mclSafeFree.
mwArray mwArray::MakeHolder(mxArray* array, bool owned) {
  if (array == nullptr) return mwArray();
  void* memory = mclSafeMalloc(sizeof(mwArrayHolder));
  auto* holder = new (memory) mwArrayHolder{array, 1, owned};
  return mwArray(holder);
}

mwArray mwArray::Adopt(mxArray* array) { return MakeHolder(mclCppOwnsArray(array), true); }
mwArray mwArray::Borrow(mxArray* array) { return MakeHolder(array, false); }

mwArray::mwArray(double value) : mwArray(Adopt(mclInitializeDouble(value))) {}
mwArray::mwArray(const char* text) : mwArray(Adopt(mclCreateString(text))) {}

mwArray mwArray::DoubleMatrix(int rows, int cols, const std::vector<double>& columnMajor) {
  if (columnMajor.size() != std::size_t(rows) * std::size_t(cols))
    mclRaiseError("The number of values does not match the dimensions.");
  return Adopt(mclInitializeDoubleVector(rows, cols, columnMajor.data()));
}

// Rows shorter than the longest are padded with blanks: {"ab", "c"} gives a 2-by-2 array whose
// second row is 'c' then ' '.
mwArray mwArray::CharMatrix(const std::vector<std::string>& rows) {
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.size());
  mxArray* array = mclCreateArray(mwClass::Char, int(rows.size()), int(width));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < width; ++c)
      array->At(int(r + 1), int(c + 1)) = c < rows[r].size() ? static_cast<unsigned char>(rows[r][c]) : ' ';
  return Adopt(array);
}

mwArray::mwArray(const mwArray& other) noexcept : holder_(other.holder_) {
  if (holder_) ++holder_->referenceCount;
}

mwArray::mwArray(mwArray&& other) noexcept : holder_(std::exchange(other.holder_, nullptr)) {}

mwArray& mwArray::operator=(const mwArray& other) noexcept {
  // The count rises before Release, so assigning a value to itself never drops the holder to zero
  // and frees it.
  if (other.holder_) ++other.holder_->referenceCount;
  Release();
  holder_ = other.holder_;
  return *this;
}

mwArray& mwArray::operator=(mwArray&& other) noexcept {
  if (this != &other) {
    Release();
    holder_ = std::exchange(other.holder_, nullptr);
  }
  return *this;
}

mwArray::~mwArray() { Release(); }

void mwArray::Release() noexcept {
  mwArrayHolder* holder = std::exchange(holder_, nullptr);
  if (holder == nullptr) return;
  if (--holder->referenceCount > 0) return;
  if (holder->owned) mclDestroyArray(holder->array);
  holder->~mwArrayHolder();
  mclSafeFree(holder);
}

mxArray* mwArray::MakeOutput() const { return holder_ ? mclCopyArray(holder_->array) : nullptr; }

const mxArray& mwArray::Data() const {
  if (holder_ == nullptr) mclRaiseError("The value is undefined.");
  return *holder_->array;
}

mxArray* mwArray::MutableData() {
  const mxArray& current = Data();
  // The copy is made while the old holder still lives. The assignment then releases that holder,
  // which frees a borrowed array's holder but never the borrowed array.
  if (holder_->referenceCount > 1 || !holder_->owned) *this = Adopt(mclCopyArray(&current));
  return holder_->array;
}

mwClass mwArray::ClassID() const { return Data().cls; }
int mwArray::Rows() const { return Data().rows; }
int mwArray::Cols() const { return Data().cols; }
int mwArray::NumberOfElements() const { return int(Data().NumberOfElements()); }
bool mwArray::IsEmpty() const { return Data().IsEmpty(); }

double mwArray::Get(int index) const {
  const mxArray& array = Data();
  if (index < 1 || std::size_t(index) > array.NumberOfElements()) RaiseIndexError();
  return array.data[std::size_t(index - 1)];
}

double mwArray::Get(int row, int col) const {
  const mxArray& array = Data();
  if (row < 1 || col < 1 || row > array.rows || col > array.cols) RaiseIndexError();
  return array.At(row, col);
}

std::vector<double> mwArray::Values() const {
  const mxArray& array = Data();
  return {array.data.begin(), array.data.end()};
}

// Share moves the array's block behind a shared_ptr through its mutable members, so the first
// later write to either side copies.
ArrayValues mwArray::SharedValues() const {
  const mxArray& array = Data();
  return ArrayValues::Share(array.data, 0, array.data.size());
}

std::string mwArray::RowText(int row) const {
  const mxArray& array = Data();
  if (row < 1 || row > array.rows) RaiseIndexError();
  std::string text;
  for (int c = 1; c <= array.cols; ++c) {
    double code = array.At(row, c);
    // NaN fails both tests and becomes '?'; a fraction such as 65.5 is cut to code 65.
    text += (code >= 0 && code <= 255) ? char(int(code)) : '?';
  }
  return text;
}

std::string mwArray::Text() const { return numeric_detail::ToText(Data()); }

void mwArray::Set(int index, double value) {
  // An index below 1 raises the subscript error here. Larger ones reach StoreAt, which grows the
  // array or raises by the assignment rules.
  if (index < 1) numeric_detail::CheckIndex(double(index));
  mxArray scalar;
  scalar.cls = mwClass::Double;
  scalar.rows = scalar.cols = 1;
  scalar.data = {value};
  numeric_detail::StoreAt(*MutableData(), std::size_t(index), scalar);
}

// Each slot points into a copy kept in values_, so the slots stay valid as long as this list
// lives.
mwVarargin::mwVarargin(std::initializer_list<mwArray> values) {
  for (const mwArray& value : values) {
    if (!value.HasValue()) break;  // gathered up to the first absent one
    values_.push_back(value);
    slots_.push_back(value.GetData());
  }
}

mwVarargout::~mwVarargout() {
  for (mxArray* slot : slots_) mclDestroyArray(slot);
}

mwArray mwVarargout::Take(int k) {
  // Nulling the slot keeps the destructor from freeing an array the returned value now owns. at
  // raises std::out_of_range for a k outside the list.
  mxArray* slot = std::exchange(slots_.at(std::size_t(k)), nullptr);
  return mwArray::Adopt(slot);
}

std::vector<mwArray> mclCall(mlxFunctionPtr function, int nlhs, std::initializer_list<mwArray> inputs) {
  std::vector<mxArray*> in;
  for (const mwArray& input : inputs) {
    in.push_back(input.GetData());
    // Held by the list alone (a result or a value moved in): it goes when the call returns.
    if (in.back() != nullptr) in.back()->expiring = input.IsOwned() && input.ReferenceCount() == 1;
  }
  // At least one slot is passed, also for nlhs 0, and each slot is adopted below. So a zero-output
  // call still yields one value, which has no value when the slot stays empty.
  std::vector<mxArray*> out(std::size_t(nlhs > 0 ? nlhs : 1), nullptr);
  // The mark holds for this call only, also when the function raises.
  struct ClearMarks {
    const std::vector<mxArray*>& inputs;
    ~ClearMarks() {
      for (mxArray* input : inputs)
        if (input != nullptr) input->expiring = false;
    }
  } clear_marks{in};
  function(nlhs, out.data(), int(in.size()), in.data());
  std::vector<mwArray> results;
  for (int k = 0; k < (nlhs > 0 ? nlhs : 1); ++k) results.push_back(mwArray::Adopt(out[std::size_t(k)]));
  return results;
}

mwArray mclCall1(mlxFunctionPtr function, std::initializer_list<mwArray> inputs) {
  return std::move(mclCall(function, 1, inputs)[0]);
}
