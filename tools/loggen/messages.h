// Encoders of the SBAS messages the generator writes, with the field layout of DO-229.
// Each encoder fills the type and data fields; SealMessage adds preamble and CRC.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "loggen/message_bits.h"

namespace loggen {

// The 24-bit preamble is sent 8 bits per message: 0x53, 0x9A, 0xC6, then again.
inline constexpr std::array<uint8_t, 3> kPreambles = {0x53, 0x9A, 0xC6};

inline constexpr int kMaskBitCount = 210;              // PRNs 1..210
inline constexpr int kFastCorrectionsPerBlock = 13;    // types 2 to 5
inline constexpr int kIntegrityUdreis = 51;            // type 6
inline constexpr int kMixedCorrections = 6;            // type 24
inline constexpr double kFastCorrectionScale = 0.125;  // metres per unit

// Bit positions of the fields the analysis reads.
inline constexpr int kMaskFirstBit = 14;
inline constexpr int kFastCorrectionFirstBit = 18;
inline constexpr int kFastUdreiFirstBit = 174;
inline constexpr int kIntegrityUdreiFirstBit = 22;
inline constexpr int kMixedCorrectionFirstBit = 14;
inline constexpr int kMixedUdreiFirstBit = 86;

// Preamble part number `sequence` % 3 into bits 0-7, then the CRC into bits 226-249.
void SealMessage(MessageBits& bits, uint64_t sequence);

// The fast correction in metres as the 12-bit count of 0.125 m, rounded to the nearest
// count and held within -256.0 .. +255.875 m.
int32_t FastCorrectionCount(double metres);

// Type 1: mask bits 14-223 (bit 13 + prn), IODP in 224-225. PRNs outside 1..210 are ignored.
MessageBits EncodePrnMask(std::span<const int> prns, int iodp);

// Types 2 to 5 (type = 2 + block): IODF 14-15, IODP 16-17, 13 fast corrections from bit 18,
// 13 UDREIs from bit 174. Entries beyond the spans (slots past the mask) get a zero
// correction and UDREI 15, as a broadcast fills unused slots.
MessageBits EncodeFastCorrections(int type, int iodf, int iodp, std::span<const double> prcMetres,
                                  std::span<const int> udreis);

// Type 6: IODF of blocks 2 to 5 in bits 14-21, 51 UDREIs from bit 22; UDREI 15 beyond the span.
MessageBits EncodeIntegrity(std::array<int, 4> iodfs, std::span<const int> udreis);

// Type 24: 6 fast corrections from bit 14, 6 UDREIs from bit 86, IODP 110-111, block ID
// 112-113, IODF 114-115; UDREI 15 beyond the spans; the long-term half (bits 120-225) is
// left zero (no satellite).
MessageBits EncodeMixed(std::span<const double> prcMetres, std::span<const int> udreis, int iodp, int blockId,
                        int iodf);

// A message of a type the analysis skips. Types 0 and 63 carry zeros (test / null message);
// other types get data bits from `randomBits` (the analysis never reads them).
MessageBits EncodeFiller(int type, const std::array<uint64_t, 4>& randomBits);

}  // namespace loggen
