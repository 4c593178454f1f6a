// Growable arrays and row tables in one zero-filled block each.
//
// Growing keeps every value and zero-fills the new part.
#pragma once

#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <type_traits>

#include "memory/blocks.h"

namespace memory {

template <class T>
class ZeroFilledArray {
  static_assert(std::is_trivially_copyable_v<T>, "zero bytes must be a valid value");

 public:
  std::size_t Size() const { return size_; }
  T& operator[](std::size_t i) { return Data()[i]; }
  const T& operator[](std::size_t i) const { return Data()[i]; }
  T* Data() { return static_cast<T*>(block_.Data()); }
  const T* Data() const { return static_cast<const T*>(block_.Data()); }

  // Replaces the contents by `size` zero elements.
  void Reset(std::size_t size) {
    block_ = Block();  // the old block goes before the new one is taken
    block_ = Allocate(size);
    size_ = size;
  }

  // Keeps the first min(size, Size()) elements; new ones are zero.
  void Resize(std::size_t size) {
    Block grown = Allocate(size);
    const std::size_t kept = size < size_ ? size : size_;
    if (kept > 0) std::memcpy(grown.Data(), block_.Data(), kept * sizeof(T));
    block_ = std::move(grown);
    size_ = size;
  }

  void Release() {
    block_ = Block();
    size_ = 0;
  }

 private:
  static Block Allocate(std::size_t size) {
    if (size > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
    return Block::Zeroed(size * sizeof(T));
  }

  Block block_;
  std::size_t size_ = 0;
};

// Rows of a fixed number of columns, stored row after row; table[r][c].
template <class T>
class RowTable {
 public:
  std::size_t Rows() const { return rows_; }
  std::size_t Columns() const { return columns_; }

  std::span<T> operator[](std::size_t row) { return {cells_.Data() + row * columns_, columns_}; }
  std::span<const T> operator[](std::size_t row) const { return {cells_.Data() + row * columns_, columns_}; }

  // Replaces the contents by rows x columns zero cells.
  void Reset(std::size_t rows, std::size_t columns) {
    if (columns != 0 && rows > std::numeric_limits<std::size_t>::max() / columns) throw std::bad_alloc();
    cells_.Reset(rows * columns);
    rows_ = rows;
    columns_ = columns;
  }

  // Keeps every row's values; new rows are zero.
  void ResizeRows(std::size_t rows) {
    if (columns_ != 0 && rows > std::numeric_limits<std::size_t>::max() / columns_) throw std::bad_alloc();
    cells_.Resize(rows * columns_);
    rows_ = rows;
  }

  void Release() {
    cells_.Release();
    rows_ = 0;
  }

 private:
  ZeroFilledArray<T> cells_;
  std::size_t rows_ = 0;
  std::size_t columns_ = 0;
};

}  // namespace memory
