/*
 * Tests memory::ColumnTable with int16 cells kept in chunks of kChunkRows rows. Cells are written
 * row by row through table[r][c] and read back both that way and through ColumnRun, which yields a
 * contiguous run of one column that never crosses a chunk end. Growth must keep earlier cells and
 * zero the new rows.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "memory/column_table.h"

namespace {

using memory::ColumnTable;
using Table = ColumnTable<std::int16_t>;
constexpr std::size_t kChunk = Table::kChunkRows;

std::int16_t Value(std::size_t row, std::size_t column) {
  // Gives each cell a distinct value that stays within int16: row 3, column 2 gives (21 + 2000) %
  // 30011 = 2021.
  return static_cast<std::int16_t>((row * 7 + column * 1000) % 30011);
}

void Fill(Table& table, std::size_t from, std::size_t to) {
  for (std::size_t r = from; r < to; ++r)
    for (std::size_t c = 0; c < table.Columns(); ++c) table[r][c] = Value(r, c);
}

// Reads every column through its runs and checks each cell and the run bounds.
void ExpectColumns(const Table& table, std::size_t rows) {
  for (std::size_t c = 0; c < table.Columns(); ++c) {
    std::size_t r = 0;
    while (r < rows) {
      // The run starts at row r and stops at rows or at the end of r's chunk, whichever comes
      // first.
      const auto run = table.ColumnRun(c, r, rows);
      ASSERT_GT(run.size(), 0u);
      ASSERT_LE(r % kChunk + run.size(), kChunk);  // a run never leaves its chunk
      for (std::size_t i = 0; i < run.size(); ++i) ASSERT_EQ(run[i], Value(r + i, c)) << "row " << r + i;
      r += run.size();
    }
    EXPECT_EQ(r, rows);
  }
}

TEST(ColumnTable, RowsWrittenAcrossChunksReadBackByRowAndByColumn) {
  Table table;
  table.Reset(2 * kChunk + 10, 5);
  EXPECT_EQ(table.Rows(), 2 * kChunk + 10);
  EXPECT_EQ(table[2 * kChunk + 9][4], 0);  // zero until written
  Fill(table, 0, table.Rows());
  ExpectColumns(table, table.Rows());
  // From kChunk - 2 only two rows remain in the first chunk; from kChunk, the end bound kChunk + 5
  // allows five.
  EXPECT_EQ(table.ColumnRun(3, kChunk - 2, table.Rows()).size(), 2u);
  EXPECT_EQ(table.ColumnRun(3, kChunk, kChunk + 5).size(), 5u);
  const Table& read_only = table;
  EXPECT_EQ(read_only[kChunk + 1][2], Value(kChunk + 1, 2));
  EXPECT_EQ(read_only[kChunk + 1].size(), 5u);
}

TEST(ColumnTable, GrowingKeepsEveryCellAndZeroFillsTheNewRows) {
  Table table;
  table.Reset(100, 3);
  Fill(table, 0, 100);
  table.GrowRows(kChunk + 50);  // into a second chunk, in a block of its own
  EXPECT_EQ(table[kChunk + 49][2], 0);
  table.GrowRows(10);  // never shrinks
  EXPECT_EQ(table.Rows(), kChunk + 50);
  Fill(table, 100, kChunk + 50);
  table.GrowRows(3 * kChunk + 1);
  Fill(table, kChunk + 50, 3 * kChunk + 1);
  ExpectColumns(table, 3 * kChunk + 1);
}

TEST(ColumnTable, ATableWithoutColumnsHasEmptyRows) {
  Table table;
  table.Reset(10, 0);
  EXPECT_EQ(table.Rows(), 10u);
  EXPECT_EQ(table[3].size(), 0u);
  table.GrowRows(kChunk + 1);
  EXPECT_EQ(table[kChunk].size(), 0u);
}

}  // namespace
