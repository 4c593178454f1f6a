#include "udre/epoch_tables.h"

namespace udre {

TPrnList PrnList;
std::int32_t PrnCount = 0;
TEpochTimes EpochTimes;
TUdreiTable UdreiTable;
TPrcTable PrcTable;
std::int32_t RowCount = 0;

void ReserveEpochTables(std::size_t rows) {
  const auto columns = static_cast<std::size_t>(PrnCount);
  EpochTimes.Reset(rows);
  UdreiTable.Reset(rows, columns);
  PrcTable.Reset(rows, columns);
}

void EnsureRowAvailable() {
  const auto needed = static_cast<std::size_t>(RowCount) + 1;
  if (needed <= EpochTimes.Size()) return;
  constexpr std::size_t kMinimumGrowth = 3000;
  std::size_t rows = EpochTimes.Size() * 2;
  if (rows < needed + kMinimumGrowth) rows = needed + kMinimumGrowth;
  EpochTimes.Resize(rows);
  UdreiTable.GrowRows(rows);
  PrcTable.GrowRows(rows);
}

}  // namespace udre
