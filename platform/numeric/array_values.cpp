/*
 * Holds an array's doubles in a block that is either owned alone (own_) or, once Share has handed
 * out a part, held through a shared_ptr. Every writing path checks IsShared and calls MoveTo.
 * MoveTo copies the current elements into a fresh zero-filled block and drops the shared
 * reference, so the other holder's block is left untouched.
 */
#include "array_values.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

ArrayValues::ArrayValues(std::size_t size) {
  MoveTo(size);
  size_ = size;
}

ArrayValues::ArrayValues(std::initializer_list<double> values) : ArrayValues(values.size()) {
  std::copy(values.begin(), values.end(), first_);
}

// MoveTo copies size_ elements from first_ before it takes its new block, so the other's pointer
// becomes the source of the copy. own_ and shared_ are still empty here, so nothing of the other's
// is released.
ArrayValues::ArrayValues(const ArrayValues& other) : size_(other.size_) {
  // size_ is set, so MoveTo copies from first_: point it at the other's elements.
  first_ = other.first_;
  MoveTo(other.size_);
}

ArrayValues& ArrayValues::operator=(const ArrayValues& other) {
  if (this != &other) *this = ArrayValues(other);
  return *this;
}

ArrayValues::ArrayValues(ArrayValues&& other) noexcept
    : own_(std::move(other.own_)),
      shared_(std::move(other.shared_)),
      first_(std::exchange(other.first_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

ArrayValues& ArrayValues::operator=(ArrayValues&& other) noexcept {
  if (this != &other) {
    own_ = std::move(other.own_);
    shared_ = std::move(other.shared_);
    first_ = std::exchange(other.first_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

// The first call moves whole's own block behind a shared_ptr, and the part then points into that
// block. Example: Share(w, 4, 3) starts at w.first_ + 4, holds 3 elements and counts capacity_ - 4
// to the block's end.
ArrayValues ArrayValues::Share(const ArrayValues& whole, std::size_t first, std::size_t count) {
  if (!whole.shared_) {
    whole.shared_ = std::make_shared<memory::Block>(std::move(whole.own_));
    whole.first_ = static_cast<double*>(whole.shared_->Data());
  }
  ArrayValues part;
  part.shared_ = whole.shared_;
  part.first_ = whole.first_ + first;
  part.size_ = count;
  part.capacity_ = whole.capacity_ - first;
  return part;
}

void ArrayValues::GiveBackFront(std::size_t count) noexcept {
  if (IsShared()) return;
  memory::Block& block = shared_ ? *shared_ : own_;
  block.GiveBackPages(first_, std::min(count, size_) * sizeof(double));
}

void ArrayValues::resize(std::size_t size) {
  if (IsShared()) MoveTo(std::max(size, size_));
  if (size > capacity_) MoveTo(NextCapacity(size));
  else if (size > size_) std::fill(first_ + size_, first_ + size, 0.0);  // once held others
  size_ = size;
}

void ArrayValues::reserve(std::size_t count) {
  if (count > capacity_) MoveTo(count);
}

std::size_t ArrayValues::NextCapacity(std::size_t needed) const {
  // Example: capacity 16 needing 17 gives 32, an empty array needing 1 gets 16, and capacity 100
  // needing 500 gets 500.
  return std::max({needed, 2 * capacity_, std::size_t{16}});
}

void ArrayValues::MoveTo(std::size_t capacity) {
  if (capacity > std::numeric_limits<std::size_t>::max() / sizeof(double)) throw std::bad_alloc();
  memory::Block grown = memory::Block::Zeroed(capacity * sizeof(double));
  // The copy comes before own_ is replaced, because first_ may point into own_, which that move
  // frees.
  if (size_ > 0) std::memcpy(grown.Data(), first_, size_ * sizeof(double));
  own_ = std::move(grown);
  shared_.reset();
  first_ = static_cast<double*>(own_.Data());
  capacity_ = own_.Bytes() / sizeof(double);
}
