// Reserving room for more items than the system may be able to give.
#pragma once

#include <cstddef>
#include <new>

namespace memory {

// Calls reserve(count), which raises std::bad_alloc when the room for count
// items cannot be had, with `wanted`. When that is refused, halves the count
// until a reservation is granted and then keeps half of that one: what runs
// next needs room too, and the reservation can still grow into it. Returns the
// count reserved. Raises std::bad_alloc only when no room at all can be had.
template <class Reserve>
std::size_t ReserveWhatCanBeHad(std::size_t wanted, Reserve&& reserve) {
  try {
    reserve(wanted);
    return wanted;
  } catch (const std::bad_alloc&) {
  }
  for (std::size_t count = wanted / 2;; count /= 2) {
    try {
      reserve(count);
    } catch (const std::bad_alloc&) {
      if (count == 0) throw;
      continue;
    }
    reserve(count / 2);
    return count / 2;
  }
}

}  // namespace memory
