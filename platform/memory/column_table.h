// A table that decoding fills row by row and the charts read column by column.
//
// The cells are stored column after column in chunks of kChunkRows rows. A
// chart then reads one PRN's column as a few long contiguous runs instead of
// picking one cell out of every row of a table of hundreds of megabytes;
// writing a row touches one cell of each column, a few dozen sequential
// streams that the caches handle well. Growing adds chunks and moves nothing.
// Every cell starts as zero bytes; chunk memory no row reaches is never touched.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "memory/blocks.h"

namespace memory {

template <class T>
class ColumnTable {
  static_assert(std::is_trivially_copyable_v<T>, "zero bytes must be a valid value");

 public:
  static constexpr std::size_t kChunkRows = std::size_t{1} << 16;

  // One row's cells, row[c] for column c.
  template <class CellType>
  class RowCells {
   public:
    RowCells(CellType* first, std::size_t columns) : first_(first), columns_(columns) {}
    CellType& operator[](std::size_t column) const { return first_[column * kColumnStride]; }
    std::size_t size() const { return columns_; }

   private:
    CellType* first_;
    std::size_t columns_;
  };

  std::size_t Rows() const { return rows_; }
  std::size_t Columns() const { return columns_; }

  // A table without columns has no cells to point at.
  RowCells<T> operator[](std::size_t row) { return {columns_ == 0 ? nullptr : &At(row, 0), columns_}; }
  RowCells<const T> operator[](std::size_t row) const {
    return {columns_ == 0 ? nullptr : &At(row, 0), columns_};
  }

  // The cells of `column` from row `first` on, up to row `end` (exclusive) or
  // the end of first's chunk, whichever comes first. Reading a column is a
  // loop over these runs: for (r = 0; r < end; r += run.size()).
  std::span<const T> ColumnRun(std::size_t column, std::size_t first, std::size_t end) const {
    const std::size_t chunk_end = (first / kChunkRows + 1) * kChunkRows;
    return {&At(first, column), std::min(end, chunk_end) - first};
  }

  // Replaces the contents by rows x columns zero cells.
  void Reset(std::size_t rows, std::size_t columns) {
    chunks_.clear();
    blocks_.clear();  // the old cells go before the new ones are taken
    rows_ = 0;
    columns_ = columns;
    GrowRows(rows);
  }

  // Makes the table at least `rows` rows long; the new rows are zero and
  // every existing cell stays where it is.
  void GrowRows(std::size_t rows) {
    const std::size_t chunks = rows / kChunkRows + (rows % kChunkRows != 0);
    if (chunks > chunks_.size()) AddChunks(chunks - chunks_.size());
    rows_ = std::max(rows_, rows);
  }

  void Release() {
    chunks_.clear();
    blocks_.clear();
    rows_ = 0;
  }

 private:
  // Column c of a chunk begins c * kColumnStride cells into it. The stride is
  // one cache line more than kChunkRows: at a power of two the cells of one
  // row would all fall into the same cache set and keep evicting each other.
  static constexpr std::size_t kColumnStride = kChunkRows + std::max<std::size_t>(1, 64 / sizeof(T));

  T& At(std::size_t row, std::size_t column) const {
    return chunks_[row / kChunkRows][column * kColumnStride + row % kChunkRows];
  }

  void AddChunks(std::size_t count) {
    const std::size_t chunk_cells = columns_ * kColumnStride;
    if (chunk_cells != 0 && count > std::numeric_limits<std::size_t>::max() / sizeof(T) / chunk_cells)
      throw std::bad_alloc();
    chunks_.reserve(chunks_.size() + count);
    blocks_.push_back(Block::Zeroed(count * chunk_cells * sizeof(T)));
    T* cells = static_cast<T*>(blocks_.back().Data());
    for (std::size_t k = 0; k < count; ++k)
      chunks_.push_back(cells == nullptr ? nullptr : cells + k * chunk_cells);
  }

  std::vector<T*> chunks_;
  std::vector<Block> blocks_;  // one per reservation; a block holds whole chunks
  std::size_t rows_ = 0;
  std::size_t columns_ = 0;
};

}  // namespace memory
