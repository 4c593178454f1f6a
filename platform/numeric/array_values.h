// The elements of a raw array, column by column.
//
// Long arrays live in blocks of the memory layer, on huge pages: a first touch
// of fresh memory then costs a page fault per 2 MiB instead of one per 4 KiB,
// which on a million records is most of the time the run-time spends outside
// the chart. A freed block goes straight back to the system. Growing doubles
// the room, so that an array grown element by element moves each element only
// a few times.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "memory/blocks.h"

class ArrayValues {
 public:
  ArrayValues() = default;
  explicit ArrayValues(std::size_t size);  // every element 0
  ArrayValues(std::initializer_list<double> values);
  ArrayValues(const ArrayValues& other);
  ArrayValues& operator=(const ArrayValues& other);
  ArrayValues(ArrayValues&& other) noexcept;
  ArrayValues& operator=(ArrayValues&& other) noexcept;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  double* data() { return static_cast<double*>(block_.Data()); }
  const double* data() const { return static_cast<const double*>(block_.Data()); }
  double* begin() { return data(); }
  double* end() { return data() + size_; }
  const double* begin() const { return data(); }
  const double* end() const { return data() + size_; }
  double& operator[](std::size_t k) { return data()[k]; }
  double operator[](std::size_t k) const { return data()[k]; }

  // New elements are 0.
  void resize(std::size_t size);
  // Room for `count` elements; room never reached costs no memory.
  void reserve(std::size_t count);
  void push_back(double value) {
    if (size_ == Capacity()) MoveTo(NextCapacity(size_ + 1));
    data()[size_++] = value;
  }

 private:
  std::size_t Capacity() const { return block_.Bytes() / sizeof(double); }
  std::size_t NextCapacity(std::size_t needed) const;
  // Moves the elements into a zero-filled block of room for `capacity`.
  void MoveTo(std::size_t capacity);

  memory::Block block_;
  std::size_t size_ = 0;
};

// Marks the whole 2 MiB pages within [memory, memory + bytes), not touched
// yet, for huge pages; only a hint.
void AdviseHugePages(void* memory, std::size_t bytes);
