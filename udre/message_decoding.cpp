/*
 * Turns message-log lines into rows of the epoch tables. DecodePrnMask fills PrnList from a type-1
 * mask, and this sets the slot order that every later row follows. DecodeMessageLine stores each
 * line's time. A type it knows then starts a row through StartNewRow and passes it to a branch,
 * which writes PRCs and UDREIs into that row from mask slot 0 upward. The mask must be decoded
 * first, because each branch bounds its slot count by PrnCount.
 */
#include "udre/message_decoding.h"

#include <algorithm>

#include "rtl/conversions.h"
#include "rtl/date_time.h"
#include "rtl/text_cut.h"
#include "udre/brennholm_functions.h"
#include "udre/epoch_tables.h"
#include "udre/message_fields.h"

namespace udre {

std::int32_t Type24Offset = 0;

namespace {

constexpr int kSlotsPerBlock = 13;
// A type-6 message carries 51 UDREIs; slots beyond stay NoUdrei even if a
// malformed mask lists more PRNs.
constexpr int kIntegritySlots = 51;
constexpr int kMixedEntries = 6;

}  // namespace

void DecodePrnMask(std::string_view line) {
  // From character 23 on: the type field, a blank, then the hexadecimal message.
  const std::string_view rest = rtl::CopyFrom(line, 23);
  const std::int64_t blank = rtl::Pos(' ', rest);
  const std::string_view payload = rtl::Copy(rest, blank + 1, static_cast<std::int64_t>(rest.size()) - blank);
  std::int32_t prn = -1;  // the PRN the next mask bit stands for; bits 12 and 13 count for none
  // Digits 4 to 56 hold message bits 12 to 223, and prn first reaches 1 at bit 14. For example, a
  // digit 4 of '3' (0011) appends PRNs 1 and 2.
  for (std::int64_t digit = 4; digit <= 56; ++digit) {
    const std::string bits = IntToBin4(HexDigitToInt(rtl::Copy(payload, digit, 1)));
    for (int i = 0; i < 4; ++i) {
      if (bits[i] == '1' && prn > 0) {
        PrnList.push_back(prn);
        ++PrnCount;
      }
      ++prn;
    }
  }
}

// Every slot is reset because each message fills only some slots (13, 51 or 6). Slots it leaves
// stay NoUdrei/NoPrc instead of holding old memory.
void StartNewRow() {
  EnsureRowAvailable();
  ++RowCount;
  const auto row = static_cast<std::size_t>(RowCount - 1);
  const auto udrei = UdreiTable[row];
  const auto prc = PrcTable[row];
  for (std::size_t s = 0; s < udrei.size(); ++s) {
    udrei[s] = static_cast<std::int8_t>(NoUdrei);
    prc[s] = NoPrc;
  }
}

void DecodeFastCorrections(std::string_view payload, int block) {
  // For example, with PrnCount 30, block 2 gives slots 26 to 29. Block 3 gives count -9 and
  // returns without writing.
  const int first_slot = kSlotsPerBlock * block;
  const int count = std::min(PrnCount - first_slot, kSlotsPerBlock);
  if (count <= 0) return;
  const auto row = static_cast<std::size_t>(RowCount - 1);
  const auto prc = PrcTable[row];
  const auto udrei = UdreiTable[row];
  // With well-formed digits, entry i's 12 bits start at message bit 12i+18, and its UDREI starts
  // at bit 4i+174.
  for (int i = 0; i < count; ++i) prc[first_slot + i] = ReadFastCorrection(payload, 3 * i + 5);
  for (int i = 0; i < count; ++i)
    udrei[first_slot + i] = static_cast<std::int8_t>(ReadUdrei(payload, i + 44));
}

void DecodeIntegrityInformation(std::string_view payload) {
  // Only UDREIs are written here; the row's PRCs keep the NoPrc values set by StartNewRow. UDREI i
  // starts at message bit 4i+22.
  const int count = std::min(PrnCount, kIntegritySlots);
  const auto udrei = UdreiTable[static_cast<std::size_t>(RowCount - 1)];
  for (int i = 0; i < count; ++i) udrei[i] = static_cast<std::int8_t>(ReadUdrei(payload, i + 6));
}

void DecodeMixedCorrections(std::string_view payload) {
  // The block identifier in the message is not read: the entries go to the
  // mask's last block of 13 when the mask fills it only in part.
  int count = 0;
  // For example, PrnCount 20 gives offset 13 and count 7, which is capped to 6 slots (13 to 18).
  if (PrnCount < 13) {
    Type24Offset = 0;
    count = PrnCount;
  } else if (PrnCount > 13 && PrnCount < 26) {
    Type24Offset = 13;
    count = PrnCount - 13;
  } else if (PrnCount > 26 && PrnCount < 39) {
    Type24Offset = 26;
    count = PrnCount - 26;
  } else if (PrnCount > 39) {
    Type24Offset = 39;
    count = PrnCount - 39;
  }
  count = std::min(count, kMixedEntries);
  if (count <= 0) return;
  const auto row = static_cast<std::size_t>(RowCount - 1);
  const auto prc = PrcTable[row];
  const auto udrei = UdreiTable[row];
  // With well-formed digits, entry i's correction starts at message bit 12i+14 and its UDREI at
  // bit 4i+86.
  for (int i = 0; i < count; ++i) prc[Type24Offset + i] = ReadFastCorrection(payload, 3 * i + 4);
  for (int i = 0; i < count; ++i)
    udrei[Type24Offset + i] = static_cast<std::int8_t>(ReadUdrei(payload, i + 22));
}

void DecodeMessageLine(std::string_view line) {
  const std::int32_t yy = rtl::StrToInt(rtl::Copy(line, 5, 2));
  const std::int32_t month = rtl::StrToInt(rtl::Copy(line, 8, 2));
  const std::int32_t day = rtl::StrToInt(rtl::Copy(line, 11, 2));
  const std::int32_t hour = rtl::StrToInt(rtl::Copy(line, 14, 2));
  const std::int32_t minute = rtl::StrToInt(rtl::Copy(line, 17, 2));
  const std::int32_t second = rtl::StrToInt(rtl::Copy(line, 20, 2));
  // EncodeDateTime raises for an impossible date or time, such as month 13.
  const rtl::TDateTime time = rtl::EncodeDateTime(2000 + yy, month, day, hour, minute, second, 0);
  // The time is stored before the type is known. StartNewRow then increments RowCount, which makes
  // this slot the new row's time.
  EnsureRowAvailable();
  EpochTimes[static_cast<std::size_t>(RowCount)] = time;

  const std::string_view rest = rtl::CopyFrom(line, 23);
  const std::int64_t blank = rtl::Pos(' ', rest);
  // The type is the text between character 23 and the first blank.
  const std::int32_t type = rtl::StrToInt(rtl::Copy(rest, 1, blank - 1));
  const std::string_view payload = rtl::Copy(rest, blank + 1, static_cast<std::int64_t>(rest.size()) - blank);

  switch (type) {
    case 2:
    case 3:
    case 4:
    case 5:
      StartNewRow();
      // Types 2 to 5 carry mask blocks 0 to 3, for example type 4 carries slots 26 to 38.
      DecodeFastCorrections(payload, type - 2);
      break;
    case 6:
      StartNewRow();
      DecodeIntegrityInformation(payload);
      break;
    case 24:
      StartNewRow();
      DecodeMixedCorrections(payload);
      break;
    default:
      break;  // only its time stays, in the slot the next line overwrites
  }
}

}  // namespace udre
