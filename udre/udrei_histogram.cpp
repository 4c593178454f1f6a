#include "udre/udrei_histogram.h"

namespace udre {

TUdreiHistogram UdreiHistogram;

void BuildUdreiHistogram() {
  constexpr std::size_t kUdreiValues = 16;
  const auto columns = static_cast<std::size_t>(PrnCount);
  UdreiHistogram.Reset(kUdreiValues, columns);
  for (std::int32_t r = 0; r < RowCount; ++r) {
    const auto row = UdreiTable[static_cast<std::size_t>(r)];
    for (std::size_t j = 0; j < columns; ++j) {
      const std::int32_t value = row[j];
      // Decoding stores only 0..15 or NoUdrei; anything else has no row to count in.
      if (value >= 0 && value < static_cast<std::int32_t>(kUdreiValues)) ++UdreiHistogram[static_cast<std::size_t>(value)][j];
    }
  }
}

}  // namespace udre
