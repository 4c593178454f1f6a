#include "array_values.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

ArrayValues::ArrayValues(std::size_t size) {
  MoveTo(size);
  size_ = size;
}

ArrayValues::ArrayValues(std::initializer_list<double> values) : ArrayValues(values.size()) {
  std::copy(values.begin(), values.end(), data());
}

ArrayValues::ArrayValues(const ArrayValues& other) : ArrayValues() {
  MoveTo(other.size_);
  if (other.size_ > 0) std::memcpy(data(), other.data(), other.size_ * sizeof(double));
  size_ = other.size_;
}

ArrayValues& ArrayValues::operator=(const ArrayValues& other) {
  if (this != &other) *this = ArrayValues(other);
  return *this;
}

ArrayValues::ArrayValues(ArrayValues&& other) noexcept
    : block_(std::move(other.block_)), size_(std::exchange(other.size_, 0)) {}

ArrayValues& ArrayValues::operator=(ArrayValues&& other) noexcept {
  block_ = std::move(other.block_);
  size_ = std::exchange(other.size_, 0);
  return *this;
}

void ArrayValues::resize(std::size_t size) {
  if (size > Capacity()) MoveTo(NextCapacity(size));
  else if (size > size_) std::fill(data() + size_, data() + size, 0.0);  // once held others
  size_ = size;
}

void ArrayValues::reserve(std::size_t count) {
  if (count > Capacity()) MoveTo(count);
}

std::size_t ArrayValues::NextCapacity(std::size_t needed) const {
  return std::max({needed, 2 * Capacity(), std::size_t{16}});
}

void ArrayValues::MoveTo(std::size_t capacity) {
  if (capacity > std::numeric_limits<std::size_t>::max() / sizeof(double)) throw std::bad_alloc();
  memory::Block grown = memory::Block::Zeroed(capacity * sizeof(double));
  if (size_ > 0) std::memcpy(grown.Data(), block_.Data(), size_ * sizeof(double));
  block_ = std::move(grown);
}

void AdviseHugePages(void* memory, std::size_t bytes) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(memory);
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}
