// Memory for the x and y values of series.
//
// A chart of a month of logs holds millions of points per series, and every
// chart of a run needs about as much room as the one before. Long value
// lists therefore live in blocks on huge pages, and a block that a series
// gives back is kept for the next series instead of going back to the
// system, where a new block would cost a page fault per page again.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace chartseries {

// Value lists of at least this many bytes take long blocks.
inline constexpr std::size_t kLongBlockBytes = std::size_t{4} << 20;

// A block of at least `bytes`, a kept one when one is large enough; raises
// std::bad_alloc when none can be had.
void* TakeLongBlock(std::size_t bytes);
// Gives back a block of TakeLongBlock, to be kept for a later one.
void GiveBackLongBlock(void* block) noexcept;

// The allocator of the value lists. Its resize also leaves new values
// unwritten, so that a series can make room for a run of points and have
// them written in place, once.
template <class T>
struct SeriesValueAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = SeriesValueAllocator<U>;
  };
  SeriesValueAllocator() = default;
  template <class U>
  SeriesValueAllocator(const SeriesValueAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n >= kLongBlockBytes / sizeof(T)) return static_cast<T*>(TakeLongBlock(n * sizeof(T)));
    return std::allocator<T>::allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n >= kLongBlockBytes / sizeof(T)) return GiveBackLongBlock(p);
    std::allocator<T>::deallocate(p, n);
  }

  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
      ::new (static_cast<void*>(p)) U;
    } else {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  }
};

}  // namespace chartseries
