// The PRN mask and the epoch tables that decoded messages fill, program-wide
// for the whole run.
//
// Mask slot s (0-based) is entry s of PrnList and column s of UdreiTable and
// PrcTable; routines that take a slot as an argument count it from 1.
// Rows 0 .. RowCount-1 are started rows; later rows hold zeros.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "memory/column_table.h"
#include "memory/zero_filled_storage.h"
#include "rtl/date_time.h"

namespace udre {

using rtl::TDateTime;

using TPrnList = std::vector<std::int32_t>;
using TEpochTimes = memory::ZeroFilledArray<TDateTime>;
// A row's slot that its message carries no UDREI for.
inline constexpr std::int32_t NoUdrei = 99;
// A row's slot that its message carries no fast correction for: the quiet
// NaN FFF8000000000000. Readers test with std::isnan.
inline constexpr double NoPrc = std::bit_cast<double>(std::uint64_t{0xFFF8000000000000});

// A fast correction in 16 bits: a count of 0.125 m, which holds every value
// decoding gives (-256.0 .. +255.875 m) exactly, or none. It reads as a
// double in metres, NoPrc for none, and takes a double; zero bytes read 0.0.
class PrcCell {
 public:
  operator double() const { return HasValue() ? units_ * kMetresPerUnit : NoPrc; }
  PrcCell& operator=(double metres) {
    units_ = std::isnan(metres) ? kNone : static_cast<std::int16_t>(metres / kMetresPerUnit);
    return *this;
  }
  bool HasValue() const { return units_ != kNone; }
  // The metres of a cell that has a value, without the test for none (for
  // a cell without one, kNone * kMetresPerUnit).
  double UncheckedMetres() const { return units_ * kMetresPerUnit; }

  // The layout, for code that reads many cells at once: a cell is its count.
  static constexpr double kMetresPerUnit = 0.125;
  static constexpr std::int16_t kNone = std::numeric_limits<std::int16_t>::min();

 private:
  std::int16_t units_;
};
static_assert(sizeof(PrcCell) == sizeof(std::int16_t));

// A month of logs fills millions of rows, so the cells are as small as their
// values allow: a UDREI is 0..15 or 99 and reads as std::int32_t, a fast
// correction a PrcCell; nothing is rounded. Table[r][c] is the cell of row r
// and slot c; the charts read a slot's column in runs (ColumnRun).
using TUdreiTable = memory::ColumnTable<std::int8_t>;
using TPrcTable = memory::ColumnTable<PrcCell>;

extern TPrnList PrnList;        // PRNs 1..210 of the mask, ascending
extern std::int32_t PrnCount;   // entries of PrnList, the tables' columns
extern TEpochTimes EpochTimes;  // per row: time of the message that started it
extern TUdreiTable UdreiTable;  // per row and slot: UDREI 0..15 or NoUdrei
extern TPrcTable PrcTable;      // per row and slot: PRC in metres or NaN
extern std::int32_t RowCount;   // rows started

// Gives EpochTimes `rows` entries and UdreiTable and PrcTable `rows` rows of
// PrnCount columns, all zero; fewer when that many cannot be had (the tables
// then grow with EnsureRowAvailable).
void ReserveEpochTables(std::size_t rows);

// Makes sure row RowCount exists, reserving more rows (all values kept) when
// the logs hold more row-starting messages than were reserved.
void EnsureRowAvailable();

}  // namespace udre
