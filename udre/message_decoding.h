// Decoding of message-log lines into the epoch tables.
//
// Log line, characters counted from 1: 5-6 year within the century (the year
// is 2000 + yy), 8-9 month, 11-12 day, 14-15 hour, 17-18 minute, 20-21
// second, from 23 up to the first blank the decimal message type, after that
// blank the 250-bit message in upper-case hexadecimal digits from the
// preamble on. Message bit 0 is the first preamble bit; payload digit k holds
// bits 4(k-1) to 4(k-1)+3.
#pragma once

#include <cstdint>
#include <string_view>

namespace udre {

// Messages of type 24 store their entries from this slot on (0, 13, 26, 39);
// 0 at program start, written only by the mixed branch.
extern std::int32_t Type24Offset;

// Appends every PRN set in a type-1 line's 210-bit mask (message bits 14 to
// 223) to PrnList. A payload character that is not an upper-case hexadecimal
// digit, and a digit missing at the payload's end, count as four set bits.
// Reads neither time stamp nor type field; raises nothing.
void DecodePrnMask(std::string_view line);

// Stores the line's time stamp in EpochTimes[RowCount]; a message of type 2 to
// 6 or 24 then starts a row and stores the values it carries. EConvertError
// for a malformed time stamp, an invalid date or time, or a bad type field.
void DecodeMessageLine(std::string_view line);

// Starts row RowCount with NoUdrei and NaN in every slot and counts it.
void StartNewRow();

// The branches of DecodeMessageLine, each filling the row just started.
// Fast corrections of block `block` (types 2 to 5 carry blocks 0 to 3).
void DecodeFastCorrections(std::string_view payload, int block);
// Integrity information (type 6): the UDREIs of slots 0 to 50.
void DecodeIntegrityInformation(std::string_view payload);
// Mixed fast corrections (type 24): six entries of the mask's last block.
void DecodeMixedCorrections(std::string_view payload);

}  // namespace udre
