/*
 * Checks that BuildUdreiHistogram counts, for each mask slot, how many started rows hold each
 * UDREI from 0 to 15, skipping NoUdrei and rows at or beyond RowCount. SetRows fills the shared
 * tables as the decoder would.
 */
#include <gtest/gtest.h>

#include "udre/epoch_tables.h"
#include "udre/message_decoding.h"
#include "udre/udrei_histogram.h"

namespace {

using namespace udre;

void SetRows(int prn_count, const std::vector<std::vector<std::int32_t>>& rows) {
  PrnList.clear();
  for (int p = 1; p <= prn_count; ++p) PrnList.push_back(p);
  PrnCount = prn_count;
  RowCount = 0;
  // Five spare rows let a test write past RowCount without leaving the tables.
  ReserveEpochTables(rows.size() + 5);
  for (const auto& udreis : rows) {
    StartNewRow();
    for (std::size_t s = 0; s < udreis.size(); ++s)
      UdreiTable[static_cast<std::size_t>(RowCount - 1)][s] = udreis[s];
  }
}

TEST(BuildUdreiHistogram, CountsEveryColumnSkippingNoUdrei) {
  // Column 0 holds 0, 0, 7 and 99, which gives two counts at 0 and one at 7.
  SetRows(3, {{0, 99, 15}, {0, 14, 15}, {7, 99, 15}, {99, 99, 15}});
  UdreiTable[4][0] = 3;  // beyond RowCount: not counted
  BuildUdreiHistogram();
  ASSERT_EQ(UdreiHistogram.Rows(), 16u);
  ASSERT_EQ(UdreiHistogram.Columns(), 3u);
  for (std::size_t u = 0; u < 16; ++u) {
    SCOPED_TRACE(u);
    EXPECT_EQ(UdreiHistogram[u][0], u == 0 ? 2 : u == 7 ? 1 : 0);
    EXPECT_EQ(UdreiHistogram[u][1], u == 14 ? 1 : 0);
    EXPECT_EQ(UdreiHistogram[u][2], u == 15 ? 4 : 0);
  }
}

TEST(BuildUdreiHistogram, EmptyTablesGiveZeroCountsAndReplaceEarlierOnes) {
  SetRows(2, {{1, 1}});
  BuildUdreiHistogram();
  EXPECT_EQ(UdreiHistogram[1][0], 1);
  // After a rebuild from empty tables, every count is zero, so earlier counts are replaced rather
  // than added.
  SetRows(2, {});
  BuildUdreiHistogram();
  for (std::size_t u = 0; u < 16; ++u) EXPECT_EQ(UdreiHistogram[u][0] + UdreiHistogram[u][1], 0);
  // Zero PRNs still give 16 rows, with no columns.
  SetRows(0, {{}, {}});
  BuildUdreiHistogram();
  EXPECT_EQ(UdreiHistogram.Rows(), 16u);
  EXPECT_EQ(UdreiHistogram.Columns(), 0u);
}

}  // namespace
