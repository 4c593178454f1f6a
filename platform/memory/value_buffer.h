// A growable list of plain values whose room may be filled in place.
//
// Unlike std::vector, room added with AppendUnwritten is left unwritten for
// the caller to fill once, and long lists live in reusable blocks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "memory/blocks.h"

namespace memory {

template <class T>
class ValueBuffer {
  static_assert(std::is_trivially_copyable_v<T>, "values are moved as bytes");

 public:
  ValueBuffer() = default;
  ValueBuffer(ValueBuffer&& other) noexcept
      : block_(std::move(other.block_)), size_(std::exchange(other.size_, 0)) {}
  ValueBuffer& operator=(ValueBuffer&& other) noexcept {
    block_ = std::move(other.block_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return block_.Bytes() / sizeof(T); }
  T* data() { return static_cast<T*>(block_.Data()); }
  const T* data() const { return static_cast<const T*>(block_.Data()); }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  const T& back() const { return data()[size_ - 1]; }

  void push_back(const T& value) {
    if (size_ == capacity()) Grow(size_ + 1);
    data()[size_++] = value;
  }

  // Makes room for `count` values after the last one, left unwritten, and
  // returns where they begin.
  T* AppendUnwritten(std::size_t count) {
    if (count > std::numeric_limits<std::size_t>::max() - size_) throw std::bad_alloc();
    if (size_ + count > capacity()) Grow(size_ + count);
    T* room = data() + size_;
    size_ += count;
    return room;
  }

  // Drops the values from `size` on.
  void Truncate(std::size_t size) { size_ = std::min(size_, size); }
  void clear() { size_ = 0; }

  void reserve(std::size_t values) {
    if (values > capacity()) MoveTo(values);
  }

 private:
  // Doubles, so that adding values one by one copies each only a few times.
  void Grow(std::size_t needed) { MoveTo(std::max({needed, 2 * capacity(), std::size_t{16}})); }

  void MoveTo(std::size_t values) {
    if (values > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
    Block grown = Block::Reusable(values * sizeof(T));
    if (size_ > 0) std::memcpy(grown.Data(), block_.Data(), size_ * sizeof(T));
    block_ = std::move(grown);
  }

  Block block_;
  std::size_t size_ = 0;
};

}  // namespace memory
