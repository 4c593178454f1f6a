#include "udre/udrei_histogram.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace udre {

TUdreiHistogram UdreiHistogram;

void BuildUdreiHistogram() {
  constexpr std::size_t kUdreiValues = 16;
  const auto columns = static_cast<std::size_t>(PrnCount);
  const auto rows = static_cast<std::size_t>(std::max(RowCount, 0));
  UdreiHistogram.Reset(kUdreiValues, columns);
  for (std::size_t j = 0; j < columns; ++j) {
    // Decoding stores only 0..15 or NoUdrei; NoUdrei (and anything else
    // outside 0..15) goes to a last bin that is not kept.
    std::array<std::int32_t, kUdreiValues + 1> counts{};
    for (std::size_t first = 0; first < rows;) {
      const auto run = UdreiTable.ColumnRun(j, first, rows);
      for (const std::int8_t value : run) {
        ++counts[static_cast<std::uint8_t>(value) < kUdreiValues ? static_cast<std::size_t>(value)
                                                                 : kUdreiValues];
      }
      first += run.size();
    }
    for (std::size_t u = 0; u < kUdreiValues; ++u) UdreiHistogram[u][j] = counts[u];
  }
}

}  // namespace udre
