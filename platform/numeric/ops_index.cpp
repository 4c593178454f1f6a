// Indexing, shape and concatenation operations.
#include <algorithm>
#include <cmath>
#include <vector>

#include "array_rules.h"
#include "operations.h"
#include "runtime.h"

using namespace numeric_detail;

namespace {

// Also true for a scalar and for empties such as 1-by-0.
bool IsVector(const mxArray& a) { return a.rows == 1 || a.cols == 1; }

// The positions an index selects along a dimension of the given extent.
std::vector<std::size_t> Positions(const mxArray& index, std::size_t extent) {
  std::vector<std::size_t> positions;
  if (index.colon) {
    for (std::size_t k = 1; k <= extent; ++k) positions.push_back(k);
    return positions;
  }
  for (double value : index.data) {
    std::size_t position = CheckIndex(value);
    if (position > extent) RaiseIndexError();
    positions.push_back(position);
  }
  return positions;
}

const mxArray& ValueOf(const mwArray& value) {
  if (!value.HasValue()) mclRaiseError("The value is undefined.");
  return *value.GetData();
}

void SetOutput(mxArray* plhs[], int k, mxArray* array) { plhs[k] = array; }

// a(index) for one index, 1-by-1 whatever the shapes: what loops over a
// vector ask for, without a list of positions.
mwArray ElementAt(const mxArray& a, double index) {
  const std::size_t position = CheckIndex(index);
  if (position > a.NumberOfElements()) RaiseIndexError();
  mxArray* result = mclCreateArray(a.cls, 1, 1);
  result->data[0] = a.data[position - 1];
  return mwArray::Adopt(result);
}

}  // namespace

mwArray mclArrayRef1(const mwArray& array, const mwArray& index) {
  const mxArray& a = ValueOf(array);
  const mxArray& k = ValueOf(index);
  // A single index takes the 1-by-1 path and skips the shape rules below.
  if (!k.colon && k.NumberOfElements() == 1) return ElementAt(a, k.data[0]);
  std::vector<std::size_t> positions = Positions(k, a.NumberOfElements());
  // A colon gives a column of every element; a vector indexed by a vector follows the orientation
  // of a; otherwise the result takes the shape of the index: row a(1:3) is 1-by-3, and a scalar
  // indexed by [1 1] is 1-by-2.
  int rows = int(positions.size()), cols = 1;
  if (!k.colon) {
    if (IsVector(a) && IsVector(k) && a.NumberOfElements() != 1) {
      if (a.rows == 1) rows = 1, cols = int(positions.size());
    } else {
      rows = k.rows;
      cols = k.cols;
    }
  }
  mxArray* result = mclCreateArray(a.cls, rows, cols);
  for (std::size_t n = 0; n < positions.size(); ++n) result->data[n] = a.data[positions[n] - 1];
  return mwArray::Adopt(result);
}

mwArray mclArrayRef2(const mwArray& array, const mwArray& rowIndex, const mwArray& colIndex) {
  const mxArray& a = ValueOf(array);
  const mxArray& rowSelection = ValueOf(rowIndex);
  if (rowSelection.colon) {
    // Whole columns lie one after the other; one alone shares the matrix's memory.
    std::vector<std::size_t> cols = Positions(ValueOf(colIndex), std::size_t(a.cols));
    const std::size_t rows = std::size_t(a.rows);
    // Columns are contiguous in column-major data, so a single column is a window into a's values
    // from offset (col-1)*rows, and no values are copied.
    if (cols.size() == 1)
      return mwArray::Adopt(
          mclCreateArrayOf(a.cls, a.rows, 1, ArrayValues::Share(a.data, (cols[0] - 1) * rows, rows)));
    ArrayValues data(rows * cols.size());
    for (std::size_t c = 0; c < cols.size(); ++c)
      std::copy_n(a.data.begin() + (cols[c] - 1) * rows, rows, data.begin() + c * rows);
    return mwArray::Adopt(mclCreateArrayOf(a.cls, a.rows, int(cols.size()), std::move(data)));
  }
  std::vector<std::size_t> rows = Positions(rowSelection, std::size_t(a.rows));
  std::vector<std::size_t> cols = Positions(ValueOf(colIndex), std::size_t(a.cols));
  // The general case goes through 1-based At element by element and checks each row and column
  // against its own extent.
  mxArray* result = mclCreateArray(a.cls, int(rows.size()), int(cols.size()));
  for (std::size_t c = 0; c < cols.size(); ++c)
    for (std::size_t r = 0; r < rows.size(); ++r)
      result->At(int(r + 1), int(c + 1)) = a.At(int(rows[r]), int(cols[c]));
  return mwArray::Adopt(result);
}

mwArray mclIntArrayRef1(const mwArray& array, int index) { return ElementAt(ValueOf(array), double(index)); }

// The scalar indexes are not colons, so the general path yields a 1-by-1 result.
mwArray mclIntArrayRef2(const mwArray& array, int row, int col) {
  return mclArrayRef2(array, mwArray::Adopt(mclInitializeDouble(double(row))),
                      mwArray::Adopt(mclInitializeDouble(double(col))));
}

void mclArrayAssign1(mwArray& array, const mwArray& value, const mwArray& index) {
  const mxArray& k = ValueOf(index);
  // Only one scalar index is supported here; a colon or a list raises.
  if (k.colon || k.NumberOfElements() != 1)
    mclRaiseError("In an assignment A(I) = B, the number of elements in B and I must be the same.");
  std::size_t position = CheckIndex(k.data[0]);
  mxArray source = ValueOf(value);  // a copy: value may share array's holder
  // An undefined target starts as a 0-by-0 array of the source's class before StoreAt writes into
  // it.
  if (!array.HasValue()) array = mwArray::Adopt(mclCreateArray(source.cls, 0, 0));
  StoreAt(*array.MutableData(), position, source);
}

void mclIntArrayAssign1(mwArray& array, const mwArray& value, int index) {
  mclArrayAssign1(array, value, mwArray::Adopt(mclInitializeDouble(double(index))));
}

// The marker is a 1-by-1 Char ':' with colon set; Positions and mclArrayRef1 and mclArrayRef2 test
// the flag, not the character.
void mlxColon(int, mxArray* plhs[], int nrhs, mxArray*[]) {
  if (nrhs != 0) mclRaiseError("This run-time supports the colon only as the whole-dimension index.");
  mxArray* colon = mclCreateArray(mwClass::Char, 1, 1);
  colon->data[0] = ':';
  colon->colon = true;
  SetOutput(plhs, 0, colon);
}

// a is the indexed array, k the subscript position holding end, and n the number of subscripts:
// for a 3-by-4, a(end) gives 12, a(end,1) gives 3 and a(1,end) gives 4.
void mlxEnd(int, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  const mxArray& a = Input(nrhs, prhs, 0, "end");
  const mxArray& k = Input(nrhs, prhs, 1, "end");
  const mxArray& n = Input(nrhs, prhs, 2, "end");
  if (k.NumberOfElements() != 1 || n.NumberOfElements() != 1 || k.data[0] < 1 || k.data[0] > n.data[0] ||
      n.data[0] > 2 || k.data[0] != std::floor(k.data[0]) || n.data[0] != std::floor(n.data[0]))
    mclRaiseError("Invalid subscript position for end.");
  double last;
  if (n.data[0] == 1) last = double(a.NumberOfElements());
  else last = k.data[0] == 1 ? a.rows : a.cols;
  SetOutput(plhs, 0, mclInitializeDouble(last));
}

int mclLengthInt(const mwArray& array) {
  const mxArray& a = ValueOf(array);
  // An empty array has length 0 even when one dimension is not: a 3-by-0 gives 0, not 3.
  return a.IsEmpty() ? 0 : std::max(a.rows, a.cols);
}

mwArray mlfScalar(double value) { return mwArray::Adopt(mclInitializeDouble(value)); }

void mlxCtranspose(int, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  const mxArray& a = Input(nrhs, prhs, 0, "ctranspose");
  const std::size_t rows = std::size_t(a.rows), cols = std::size_t(a.cols);
  ArrayValues data(rows * cols);
  const double* in = a.data.data();
  double* out = data.data();
  // Tile by tile, so that both the reads and the writes stay within a few
  // cache lines of each other. The columns are read in order, so an input
  // that expires gives back the memory of the columns done as it goes (a
  // gap table of a million records is not held twice).
  constexpr std::size_t kTile = 32;
  // That is 2,097,152 elements, so memory goes back in large steps rather than after each tile.
  constexpr std::size_t kGiveBackEvery = std::size_t{2} << 20;  // elements
  std::size_t given_back = 0;
  for (std::size_t c0 = 0; c0 < cols; c0 += kTile) {
    for (std::size_t r0 = 0; r0 < rows; r0 += kTile) {
      const std::size_t cEnd = std::min(c0 + kTile, cols), rEnd = std::min(r0 + kTile, rows);
      for (std::size_t c = c0; c < cEnd; ++c)
        for (std::size_t r = r0; r < rEnd; ++r) out[r * cols + c] = in[c * rows + r];
    }
    const std::size_t done = std::min(c0 + kTile, cols) * rows;
    // Later reads touch only columns from done on, so the front already copied can be released.
    if (a.expiring && done - given_back >= kGiveBackEvery) {
      prhs[0]->data.GiveBackFront(done);
      given_back = done;
    }
  }
  // The result swaps the dimensions and keeps the class; the values are real doubles, so nothing
  // is conjugated.
  SetOutput(plhs, 0, mclCreateArrayOf(a.cls, a.cols, a.rows, std::move(data)));
}

void mlxInt16(int, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  const mxArray& a = Input(nrhs, prhs, 0, "int16");
  mxArray* result = mclCopyArray(&a);
  result->cls = mwClass::Int16;
  for (double& v : result->data) v = ConvertForClass(v, mwClass::Int16);
  SetOutput(plhs, 0, result);
}

// Only 0-by-0 parts are dropped; other empties such as 3-by-0 stay and must match in rows.
void mlxHorzcat(int, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  std::vector<const mxArray*> parts;
  for (int k = 0; k < nrhs; ++k) {
    const mxArray& part = Input(nrhs, prhs, k, "horzcat");
    if (part.rows == 0 && part.cols == 0) continue;
    parts.push_back(&part);
  }
  if (parts.empty()) {
    // When every part is 0-by-0, the result is a 0-by-0 of the first argument's class.
    mwClass cls = nrhs > 0 ? prhs[0]->cls : mwClass::Double;
    SetOutput(plhs, 0, mclCreateArray(cls, 0, 0));
    return;
  }
  auto any = [&](mwClass cls) {
    return std::any_of(parts.begin(), parts.end(), [cls](const mxArray* p) { return p->cls == cls; });
  };
  auto all = [&](mwClass cls) {
    return std::all_of(parts.begin(), parts.end(), [cls](const mxArray* p) { return p->cls == cls; });
  };
  // Char outranks Int16, and Logical survives only when every part is Logical: logical with double
  // gives Double, and char with int16 gives Char.
  mwClass cls = any(mwClass::Char)      ? mwClass::Char
                : any(mwClass::Int16)   ? mwClass::Int16
                : all(mwClass::Logical) ? mwClass::Logical
                                        : mwClass::Double;
  int rows = parts.front()->rows, cols = 0;
  for (const mxArray* part : parts) {
    if (part->rows != rows) mclRaiseError("Dimensions of matrices being concatenated are not consistent.");
    cols += part->cols;
  }
  mxArray* result = mclCreateArray(cls, rows, cols);
  std::size_t n = 0;
  // Column-major data laid end to end puts the parts' columns side by side.
  for (const mxArray* part : parts)
    for (double v : part->data) result->data[n++] = ConvertForClass(v, cls);
  SetOutput(plhs, 0, result);
}

void mlxFind(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  const mxArray& a = Input(nrhs, prhs, 0, "find");
  std::vector<std::size_t> found;
  for (std::size_t k = 0; k < a.data.size(); ++k)
    if (a.data[k] != 0.0) found.push_back(k);
  int count = int(found.size());
  // A row input gives row outputs; a matrix, a column or a scalar gives columns.
  bool asRow = a.rows == 1 && a.cols != 1;
  bool empty00 = a.rows == 0 && a.cols == 0;
  auto make = [&](mwClass cls) {
    if (empty00) return mclCreateArray(cls, 0, 0);
    return asRow ? mclCreateArray(cls, 1, count) : mclCreateArray(cls, count, 1);
  };
  std::vector<mxArray*> outputs;
  // No requested output still yields one, and at most three are made.
  int wanted = std::clamp(nlhs, 1, 3);
  for (int k = 0; k < wanted; ++k) outputs.push_back(make(k == 2 ? a.cls : mwClass::Double));
  for (int n = 0; n < count; ++n) {
    std::size_t k = found[std::size_t(n)];
    std::size_t rows = a.rows > 0 ? std::size_t(a.rows) : 1;
    if (wanted == 1) {
      outputs[0]->data[std::size_t(n)] = double(k + 1);
    } else {
      // Row and column come from the 0-based linear index: k 4 in a 3-by-2 gives row 2, column 2.
      outputs[0]->data[std::size_t(n)] = double(k % rows + 1);
      outputs[1]->data[std::size_t(n)] = double(k / rows + 1);
      // The third output holds the found values in a's own class.
      if (wanted == 3) outputs[2]->data[std::size_t(n)] = a.data[k];
    }
  }
  for (int k = 0; k < wanted; ++k) SetOutput(plhs, k, outputs[std::size_t(k)]);
}

void mlxIsempty(int, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  const mxArray& a = Input(nrhs, prhs, 0, "isempty");
  mxArray* result = mclCreateArray(mwClass::Logical, 1, 1);
  result->data[0] = a.IsEmpty() ? 1.0 : 0.0;
  SetOutput(plhs, 0, result);
}
