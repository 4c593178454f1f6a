/*
 * Checks how message-log lines are decoded into the run's shared globals: the PRN mask (PrnList,
 * PrnCount), the row counter RowCount, Type24Offset, and the per-row EpochTimes, UdreiTable and
 * PrcTable. Each test first puts these globals into a known state, mostly through StartTables,
 * which stands for the first pass over a log. It then feeds lines built with LogLine and
 * MessageBits to DecodePrnMask or DecodeMessageLine and reads the tables back. All tests share the
 * same globals, so each one must reset them before decoding, and only rows below RowCount are
 * meaningful.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "message_builder.h"
#include "rtl/date_time.h"
#include "rtl/exceptions.h"
#include "udre/analysis_run.h"
#include "udre/epoch_tables.h"
#include "udre/message_decoding.h"

namespace {

using namespace udre;
using udre_test::LogLine;
using udre_test::MaskMessage;
using udre_test::MessageBits;
using udre_test::PrnRange;

// A run's state after the first pass: the mask of `prn_count` PRNs 1.. and
// `rows` reserved rows.
void StartTables(int prn_count, std::size_t rows = 100) {
  // Slot s holds PRN s + 1; for example, a prn_count of 3 gives the mask {1, 2, 3}.
  PrnList = PrnRange(1, prn_count);
  PrnCount = prn_count;
  RowCount = 0;
  // Reset explicitly because a Type24Offset left by an earlier line survives later lines (see
  // Type24OffsetStaysForMasksOfWholeBlocks).
  Type24Offset = 0;
  ReserveEpochTables(rows);
}

// Copies one table row into a plain vector, so a whole row can be compared with a vector literal
// in a single assertion.
std::vector<std::int32_t> UdreiRow(int row) {
  const auto cells = UdreiTable[static_cast<std::size_t>(row)];
  std::vector<std::int32_t> values;
  for (std::size_t s = 0; s < cells.size(); ++s) values.push_back(cells[s]);
  return values;
}

// Slots [first, first + count) hold a UDREI (and a PRC unless `no_prc`);
// all others 99 and NaN.
void ExpectFilledSlots(int row, int first, int count, bool no_prc = false) {
  for (int s = 0; s < PrnCount; ++s) {
    SCOPED_TRACE(testing::Message() << "slot " << s);
    const bool carried = s >= first && s < first + count;
    const auto udrei = UdreiTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(s)];
    const auto prc = PrcTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(s)];
    // An empty UDREI cell holds NoUdrei and an empty correction cell holds NaN, so each cell shows
    // by itself whether its slot was carried.
    EXPECT_EQ(udrei != NoUdrei, carried);
    EXPECT_EQ(!std::isnan(prc), carried && !no_prc);
  }
}

// Message whose slot fields carry distinct values: fast correction i =
// (i + 1) metres, UDREI i = i % 14, at the bit positions of `type`.
MessageBits CorrectionsMessage(int type, int entries) {
  // Caps the entry count at the type's slot capacity: 51 for type 6, 6 for type 24 and 13
  // otherwise. Callers can therefore pass 60 and get a full message.
  entries = std::min(entries, type == 6 ? 51 : type == 24 ? 6 : 13);
  MessageBits m;
  for (int i = 0; i < entries; ++i) {
    // Types 2 to 5 put correction i at bit 18 + 12i and UDREI i at bit 174 + 4i. Type 24 uses 14 +
    // 12i and 86 + 4i instead. With i % 14, no UDREI is ever 14, 15 or NoUdrei.
    if (type >= 2 && type <= 5) {
      m.SetPrc(18 + 12 * i, i + 1.0).Set(174 + 4 * i, 4, static_cast<std::uint32_t>(i % 14));
    } else if (type == 6) {
      m.Set(22 + 4 * i, 4, static_cast<std::uint32_t>(i % 14));
    } else {
      m.SetPrc(14 + 12 * i, i + 1.0).Set(86 + 4 * i, 4, static_cast<std::uint32_t>(i % 14));
    }
  }
  return m;
}

TEST(DecodePrnMask, MaskDigitsStandForPrns) {
  const std::string zeros(64, '0');
  auto with = [&](std::size_t digit, char c) {
    std::string payload = zeros;
    payload[digit - 1] = c;
    return payload;
  };
  // Digit d covers message bits 4(d-1) to 4d-1, and PRN p is bit 13 + p. So '3' in digit 4 sets
  // bits 14 and 15, giving PRNs 1 and 2. Digit 56 ends at bit 223, which is PRN 210. The cases of
  // 55 zeros and of an empty payload show that missing digits read as set bits.
  struct Case {
    std::string payload;
    std::vector<std::int32_t> prns;
  } const cases[] = {
      {zeros, {}},
      {with(4, '3'), {1, 2}},
      {with(4, 'C'), {}},  // bits 12 and 13 are the type field's last bits
      {with(5, '8'), {3}},
      {with(56, '1'), {210}},
      {with(57, 'F'), {}},  // the issue of data is not read
      {with(5, 'f'), {3, 4, 5, 6}},
      {zeros.substr(0, 55), {207, 208, 209, 210}},
      {"", PrnRange(1, 210)},
      {MaskMessage({2, 24, 120, 124}).Hex(), {2, 24, 120, 124}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payload);
    // The mask globals are cleared before every case, so each result stands alone.
    PrnList.clear();
    PrnCount = 0;
    DecodePrnMask(LogLine(1, c.payload));
    EXPECT_EQ(PrnList, c.prns);
    EXPECT_EQ(PrnCount, static_cast<std::int32_t>(c.prns.size()));
  }
  PrnList.clear();
  PrnCount = 0;
  DecodePrnMask("130 23 11 04 02 00 04 1");  // no blank: the whole rest is the payload
  EXPECT_EQ(PrnCount, 210);                  // digits 4..56 are all missing
}

TEST(DecodeMessageLine, RefusesMalformedTimeStampsAndTypes) {
  const std::string payload = CorrectionsMessage(2, 13).Hex();
  // The refused lines cover month 13, day 0, 30 February, 29 February in year 03, non-digit year
  // and type fields, a missing payload, and a doubled blank.
  const std::string refused[] = {
      "",
      "130 23 11 04 02 00 04",        // time stamp only
      LogLine(2, payload, 60),        // second 60
      LogLine(2, payload, 0, 60),     // minute 60
      LogLine(2, payload, 0, 0, 24),  // hour 24
      LogLine(2, payload, 0, 0, 2, 1, 13),
      LogLine(2, payload, 0, 0, 2, 0, 1),
      LogLine(2, payload, 0, 0, 2, 30, 2),
      LogLine(2, payload, 0, 0, 2, 29, 2, 3),
      "130 2x 11 04 02 00 04 2 " + payload,
      "130 23 11 04 02 00 04 2x " + payload,
      "130 23 11 04 02 00 04 2",
      "130 23 11 04 02 00 04  2 " + payload,
  };
  StartTables(22);
  for (const auto& line : refused) {
    SCOPED_TRACE(line);
    EXPECT_THROW(DecodeMessageLine(line), rtl::EConvertError);
  }
  // A refused line leaves no row behind.
  EXPECT_EQ(RowCount, 0);
  EXPECT_NO_THROW(DecodeMessageLine(LogLine(2, payload, 0, 0, 2, 29, 2, 4)));
  EXPECT_NO_THROW(DecodeMessageLine(LogLine(2, payload, 0, 0, 2, 1, 1, 0)));
  // Year 00 becomes 2000, and 29 February 04 was accepted as row 0.
  EXPECT_EQ(EpochTimes[1], rtl::EncodeDateTime(2000, 1, 1, 2, 0, 0, 0));
  EXPECT_NO_THROW(DecodeMessageLine("130 -1 12 31 23 59 59 024 " + payload));
  // Year -1 becomes 1999, and the type "024" is read as 24, a row-starting type.
  EXPECT_EQ(EpochTimes[2], rtl::EncodeDateTime(1999, 12, 31, 23, 59, 59, 0));
  EXPECT_EQ(RowCount, 3);
}

// Types other than 2 to 6 and 24 start no row, but each one writes its time into
// EpochTimes[RowCount], overwriting the previous one. The later type-3 line then takes that same
// row with its own time.
TEST(DecodeMessageLine, OtherTypesOnlyLeaveTheirTimeInTheNextSlot) {
  StartTables(22);
  const std::string mask = MaskMessage({5, 6}).Hex();
  for (const int type : {0, 1, 7, 9, 17, 23, 25, 63, -2}) {
    SCOPED_TRACE(type);
    // Each line gets its own second, so the check shows which line wrote last; type -2 uses second
    // 59.
    DecodeMessageLine(LogLine(type, mask, type < 0 ? 59 : type % 60));
    EXPECT_EQ(RowCount, 0);
    EXPECT_EQ(EpochTimes[0], rtl::EncodeDateTime(2023, 11, 4, 2, 0, type < 0 ? 59 : type % 60, 0));
  }
  EXPECT_EQ(PrnCount, 22);  // a type-1 line of the second pass leaves the mask
  DecodeMessageLine(LogLine(3, mask, 7));
  EXPECT_EQ(RowCount, 1);
  EXPECT_EQ(EpochTimes[0], rtl::EncodeDateTime(2023, 11, 4, 2, 0, 7, 0));
}

TEST(DecodeMessageLine, RowStartsWithoutMaskHaveNoSlots) {
  // With an empty mask, every row-starting type still counts a row; it just has no slots to fill.
  StartTables(0);
  for (const int type : {2, 3, 4, 5, 6, 24}) DecodeMessageLine(LogLine(type, std::string(64, 'F')));
  EXPECT_EQ(RowCount, 6);
}

// Which slots each row-starting type fills, per mask size.
TEST(DecodeMessageLine, SlotsFilledPerTypeAndMaskSize) {
  // Examples from the cases: with 22 PRNs, type 3 fills slots 13 to 21 and type 4 fills none. Type
  // 24 takes the offset of the last partial 13-slot block, capped at 39: 22 gives offset 13 and
  // slots 13 to 18, 27 gives 26 and one slot, 60 gives 39. Masks of 13, 26 or 39 PRNs store
  // nothing.
  struct Case {
    int prn_count, type, first, count, type24_offset;
  } const cases[] = {
      {22, 2, 0, 13, 0},   {22, 3, 13, 9, 0},   {22, 4, 0, 0, 0},  {22, 5, 0, 0, 0},  {22, 6, 0, 22, 0},
      {22, 24, 13, 6, 13}, {5, 24, 0, 5, 0},    {13, 24, 0, 0, 0}, {26, 24, 0, 0, 0}, {39, 24, 0, 0, 0},
      {51, 5, 39, 12, 0},  {51, 24, 39, 6, 39}, {51, 6, 0, 51, 0}, {39, 5, 0, 0, 0},  {26, 3, 13, 13, 0},
      {27, 24, 26, 1, 26}, {40, 24, 39, 1, 39}, {12, 24, 0, 6, 0}, {60, 6, 0, 51, 0}, {60, 5, 39, 13, 0},
      {60, 24, 39, 6, 39},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "PrnCount " << c.prn_count << " type " << c.type);
    StartTables(c.prn_count);
    DecodeMessageLine(LogLine(c.type, CorrectionsMessage(c.type, 60).Hex()));
    ASSERT_EQ(RowCount, 1);
    EXPECT_EQ(Type24Offset, c.type24_offset);
    ExpectFilledSlots(0, c.first, c.count, c.type == 6);  // type 6 carries no PRC
    for (int i = 0; i < c.count; ++i) {
      const auto slot = static_cast<std::size_t>(c.first + i);
      // Slot first + i carries message entry i, so the entries restart at 0 whatever the offset.
      EXPECT_EQ(UdreiTable[0][slot], i % 14);
      if (c.type != 6) {
        EXPECT_EQ(PrcTable[0][slot], i + 1.0);
      }
    }
  }
}

TEST(DecodeMessageLine, Type24OffsetStaysForMasksOfWholeBlocks) {
  StartTables(22);
  DecodeMessageLine(LogLine(24, CorrectionsMessage(24, 6).Hex()));
  EXPECT_EQ(Type24Offset, 13);
  PrnList = PrnRange(1, 13);
  PrnCount = 13;
  // After the mask shrinks to one whole block, the tables are reserved again and RowCount is
  // reset, so the next type-24 line writes row 0.
  ReserveEpochTables(10);
  RowCount = 0;
  DecodeMessageLine(LogLine(24, CorrectionsMessage(24, 6).Hex()));
  EXPECT_EQ(Type24Offset, 13);  // kept, nothing stored
  ExpectFilledSlots(0, 0, 0);
}

TEST(DecodeMessageLine, SharedDigit44OfFastCorrectionMessages) {
  // Digit 44 holds message bits 172..175: the last two bits of fast
  // correction 12 and the first two of UDREI 0.
  StartTables(13);
  MessageBits m;
  // Correction 12 is set to -0.125, so its bits 162 to 173 are all ones, and UDREI 0 is 1100 at
  // bits 174 to 177. The test shows that neither field spills into the other.
  m.SetPrc(18 + 12 * 12, -0.125).Set(174, 4, 0b1100);
  DecodeMessageLine(LogLine(2, m.Hex()));
  EXPECT_EQ(PrcTable[0][12], -0.125);
  EXPECT_EQ(UdreiTable[0][0], 12);
  EXPECT_EQ(PrcTable[0][0], 0.0);  // zero bits store 0.0, not NaN
  EXPECT_EQ(UdreiTable[0][1], 0);  // and 0, not 99
}

TEST(DecodeMessageLine, ShortAndMalformedPayloadsStayInRange) {
  StartTables(13);
  // Missing digits read as set bits, so each 12-bit correction is 0xFFF, which is -1 unit or
  // -0.125 m, and each UDREI is 1111, which is 15.
  DecodeMessageLine(LogLine(2, "53"));  // every field lies past the payload's end
  for (std::size_t s = 0; s < 13; ++s) {
    EXPECT_EQ(UdreiTable[0][s], 15);
    EXPECT_EQ(PrcTable[0][s], -0.125);
  }
}

TEST(DecodeMessageLine, TablesGrowBeyondTheReservedRowsKeepingEveryRow) {
  // Reserves only 3000 rows for 7001 lines, so the tables must grow more than once and still keep
  // every earlier row.
  StartTables(3, 3000);
  for (int i = 0; i < 7001; ++i) {
    // Even lines are type 6, so even rows have a NaN correction; odd lines are type 2, which
    // carries both fields.
    const int type = i % 2 ? 2 : 6;
    DecodeMessageLine(LogLine(type, CorrectionsMessage(type, 3).Hex(), i % 60, i / 60 % 60, 2 + i / 3600));
  }
  ASSERT_EQ(RowCount, 7001);
  for (int r = 0; r < RowCount; ++r) {
    ASSERT_EQ(EpochTimes[static_cast<std::size_t>(r)],
              rtl::EncodeDateTime(2023, 11, 4, 2 + r / 3600, r / 60 % 60, r % 60, 0));
    // Entries 0, 1 and 2 hold UDREIs i % 14, whichever of the two types filled the row.
    ASSERT_EQ(UdreiRow(r), (std::vector<std::int32_t>{0, 1, 2}));
    ASSERT_EQ(std::isnan(PrcTable[static_cast<std::size_t>(r)][2]), r % 2 == 0);
  }
}

TEST(EpochTables, AReservationBeyondTheAddressSpaceTakesWhatCanBeHad) {
  // 2^42 rows of 51 slots would take some 700 TB, more than any address space.
  constexpr std::size_t kRows = std::size_t{1} << 42;
  // The test expects fewer rows than requested, with all three tables kept at the same row count
  // and still usable for decoding.
  StartTables(51, kRows);
  EXPECT_LT(EpochTimes.Size(), kRows);
  EXPECT_EQ(UdreiTable.Rows(), EpochTimes.Size());
  EXPECT_EQ(PrcTable.Rows(), EpochTimes.Size());
  DecodeMessageLine(LogLine(6, CorrectionsMessage(6, 51).Hex()));
  ASSERT_EQ(RowCount, 1);
  ExpectFilledSlots(0, 0, 51, true);
  // Reserving zero rows gives back the large allocation before later tests run.
  ReserveEpochTables(0);  // the address space goes back
}

TEST(IsPrnMonitored, NeedsAStartedRowWithAUdreiBelow14) {
  StartTables(3);
  // PrnList is replaced after StartTables, so slots 0 to 2 stand for PRNs 7, 120 and 133 while
  // PrnCount stays 3.
  PrnList = {7, 120, 133};
  auto row = [](std::vector<std::int32_t> udreis) {
    // StartNewRow advances RowCount, so the new row is RowCount - 1.
    StartNewRow();
    for (std::size_t s = 0; s < udreis.size(); ++s)
      UdreiTable[static_cast<std::size_t>(RowCount - 1)][s] = udreis[s];
  };
  // A PRN is monitored only if some row below RowCount has a UDREI below 14 in its slot. PRN 7
  // sees 14 and 15, PRN 120 sees only 99, and PRN 133 sees 13.
  EXPECT_FALSE(IsPrnMonitored(7));  // no rows
  row({14, 99, 13});
  row({15, 99, 99});
  UdreiTable[2][1] = 0;  // a row not started does not count
  EXPECT_FALSE(IsPrnMonitored(7));
  EXPECT_FALSE(IsPrnMonitored(120));
  EXPECT_TRUE(IsPrnMonitored(133));
  EXPECT_FALSE(IsPrnMonitored(5));  // not in the mask
  EXPECT_EQ(MonitoredSlots(), (std::vector<bool>{false, false, true}));
}

TEST(IsPrnMonitored, MonitoredSlotsAgreesOnRandomTables) {
  std::mt19937 random(7);
  const std::int8_t values[] = {0, 5, 13, 14, 15, 99};
  for (int round = 0; round < 50; ++round) {
    // Uses 0 to 7 columns and 0 to 29 rows within 40 reserved rows. The values straddle the 13/14
    // boundary and include 15 and 99.
    const int columns = static_cast<int>(random() % 8);
    StartTables(columns, 40);
    const int rows = static_cast<int>(random() % 30);
    for (int r = 0; r < rows; ++r) {
      StartNewRow();
      for (int s = 0; s < columns; ++s)
        UdreiTable[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)] = values[random() % 6];
    }
    const std::vector<bool> monitored = MonitoredSlots();
    // The result has one entry per slot even when there are no rows.
    ASSERT_EQ(monitored.size(), static_cast<std::size_t>(columns));
    for (int s = 0; s < columns; ++s)
      ASSERT_EQ(monitored[static_cast<std::size_t>(s)], IsPrnMonitored(PrnList[static_cast<std::size_t>(s)]));
  }
}

TEST(EpochTables, CellsHoldEveryDecodedValueExactly) {
  // UDREIs 0..15 and 99 in 8 bits; every fast correction in 16 bits.
  StartTables(1, 1);
  StartNewRow();
  // Every 12-bit correction, in steps of 0.125 m, must read back unchanged from the narrower cell
  // type.
  for (int units = -2048; units <= 2047; ++units) {
    PrcTable[0][0] = units * 0.125;
    ASSERT_EQ(static_cast<double>(PrcTable[0][0]), units * 0.125);
  }
  EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(NoPrc)), 0xFFF8000000000000u);
  // NoUdrei must survive being narrowed into an 8-bit cell.
  UdreiTable[0][0] = static_cast<std::int8_t>(NoUdrei);
  EXPECT_EQ(static_cast<std::int32_t>(UdreiTable[0][0]), NoUdrei);
}

}  // namespace
