#include "udre/epoch_tables.h"

#include <algorithm>
#include <new>

#include "memory/reservation.h"

namespace udre {

TPrnList PrnList;
std::int32_t PrnCount = 0;
TEpochTimes EpochTimes;
TUdreiTable UdreiTable;
TPrcTable PrcTable;
std::int32_t RowCount = 0;

namespace {

void ReserveRows(std::size_t rows) {
  // Every old cell goes before the new ones are taken.
  EpochTimes.Release();
  UdreiTable.Release();
  PrcTable.Release();
  const auto columns = static_cast<std::size_t>(PrnCount);
  EpochTimes.Reset(rows);
  UdreiTable.Reset(rows, columns);
  PrcTable.Reset(rows, columns);
}

void GrowRows(std::size_t rows) {
  // The tables whose cells never move grow first: the size of EpochTimes
  // tells which rows exist.
  UdreiTable.GrowRows(rows);
  PrcTable.GrowRows(rows);
  EpochTimes.Resize(rows);
}

}  // namespace

void ReserveEpochTables(std::size_t rows) {
  // A long list with a full mask can ask for more than the address space
  // holds, although its logs fill far fewer rows; the tables then take what
  // can be had and grow as the rows come.
  memory::ReserveWhatCanBeHad(rows, ReserveRows);
}

void EnsureRowAvailable() {
  const auto needed = static_cast<std::size_t>(RowCount) + 1;
  if (needed <= EpochTimes.Size()) return;
  constexpr std::size_t kMinimumGrowth = 3000;
  const std::size_t least = needed + kMinimumGrowth;
  try {
    GrowRows(std::max(EpochTimes.Size() * 2, least));
  } catch (const std::bad_alloc&) {
    GrowRows(least);  // the rows may still fit when twice as many do not
  }
}

}  // namespace udre
