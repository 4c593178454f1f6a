// The fast path of a long series' reduction to pixel columns: the points that
// follow one another in one column, taken a vector of them at a time.
#pragma once

#include <cstddef>

#include "polyline.h"

namespace chartrender {

inline constexpr std::size_t kNoPoint = static_cast<std::size_t>(-1);

// What the points from `from` on give while they lie in `column` with
// finite positions, taken whole vectors at a time: where those vectors end
// (`end`; a few more such points may follow it), and the first lowest and
// the first highest mapped y among them that go past `low` and `high` (at
// kNoPoint where none does).
struct BlocksInColumn {
  std::size_t end = 0;
  double low = 0, high = 0;
  std::size_t low_at = kNoPoint, high_at = kNoPoint;
};

// Every x86-64 and arm64 processor runs the widest vectors it has.
BlocksInColumn TakeBlocksInColumn(const double* x, const double* y, std::size_t from, std::size_t count,
                                  double column, double low, double high, AxisMapping map_x,
                                  AxisMapping map_y);

}  // namespace chartrender
