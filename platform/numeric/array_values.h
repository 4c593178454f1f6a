// The elements of a raw array, column by column.
//
// Long arrays live in blocks of the memory layer, on huge pages: a first touch
// of fresh memory then costs a page fault per 2 MiB instead of one per 4 KiB,
// which on a million records is most of the time the run-time spends outside
// the chart. A freed block goes straight back to the system. Growing doubles
// the room, so that an array grown element by element moves each element only
// a few times.
//
// A run of another array's elements (a whole column of a matrix) may share
// that array's block instead of copying it; whichever of them is written to
// first takes a copy of its own (the block lives as long as one of them).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>

#include "memory/blocks.h"

class ArrayValues {
 public:
  ArrayValues() = default;
  explicit ArrayValues(std::size_t size);  // every element 0
  ArrayValues(std::initializer_list<double> values);
  ArrayValues(const ArrayValues& other);  // a copy of the elements
  ArrayValues& operator=(const ArrayValues& other);
  ArrayValues(ArrayValues&& other) noexcept;
  ArrayValues& operator=(ArrayValues&& other) noexcept;

  // Elements [first, first + count) of whole, sharing its block.
  static ArrayValues Share(const ArrayValues& whole, std::size_t first, std::size_t count);

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const double* data() const { return first_; }
  const double* begin() const { return first_; }
  const double* end() const { return first_ + size_; }
  double operator[](std::size_t k) const { return first_[k]; }
  // Writing access: a shared block is copied first.
  double* data() {
    if (IsShared()) MoveTo(size_);
    return first_;
  }
  double* begin() { return data(); }
  double* end() { return data() + size_; }
  double& operator[](std::size_t k) { return data()[k]; }

  // The first `count` elements will not be read again (the array is being
  // used up): the memory they take may go back to the system. Elements of a
  // block shared with another array stay as they are.
  void GiveBackFront(std::size_t count) noexcept;

  // New elements are 0.
  void resize(std::size_t size);
  // Room for `count` elements; room never reached costs no memory.
  void reserve(std::size_t count);
  void push_back(double value) {
    if (size_ == capacity_ || IsShared()) MoveTo(NextCapacity(size_ + 1));
    first_[size_++] = value;
  }

 private:
  bool IsShared() const { return shared_ && shared_.use_count() > 1; }
  std::size_t NextCapacity(std::size_t needed) const;
  // Moves the elements into a zero-filled block of their own with room for `capacity`.
  void MoveTo(std::size_t capacity);

  // The block, of this array alone (own_) or once shared (shared_, own_
  // empty then). Mutable: sharing leaves the elements as they are.
  mutable memory::Block own_;
  mutable std::shared_ptr<memory::Block> shared_;
  mutable double* first_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // elements from first_ to the end of the block
};
