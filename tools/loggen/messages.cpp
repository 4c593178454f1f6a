/*
 * Builds the SBAS messages the log generator writes, each as a MessageBits whose bit positions
 * count from the first preamble bit. Every encoder starts from WithType, which puts the 6-bit type
 * into bits 8-13, and then sets its own data fields. SealMessage must run last on a finished
 * message, because the CRC it writes has to see the preamble and every field.
 */
#include "loggen/messages.h"

#include <algorithm>
#include <cmath>

#include "loggen/crc24q.h"

namespace loggen {
namespace {

constexpr int kTypeFirstBit = 8;
constexpr int kTypeWidth = 6;

// Every encoder starts here, so the type bits are in place before any data field is written.
MessageBits WithType(int type) {
  MessageBits bits;
  bits.Set(kTypeFirstBit, kTypeWidth, static_cast<uint32_t>(type));
  return bits;
}

constexpr int kUnusedSlotUdrei = 15;

// Writes count 4-bit UDREIs side by side from firstBit. A slot past the end of udreis gets 15: for
// example, 3 UDREIs in a 13-slot block leave slots 3 to 12 at 15.
void SetUdreis(MessageBits& bits, int firstBit, int count, std::span<const int> udreis) {
  for (int i = 0; i < count; ++i) {
    const int udrei = static_cast<size_t>(i) < udreis.size() ? udreis[i] : kUnusedSlotUdrei;
    bits.Set(firstBit + 4 * i, 4, static_cast<uint32_t>(udrei));
  }
}

}  // namespace

void SealMessage(MessageBits& bits, uint64_t sequence) {
  // The preamble part cycles with sequence: 0, 1, 2, 3 give 0x53, 0x9A, 0xC6, 0x53. SetCrc comes
  // after it, so the CRC sees the preamble just written.
  bits.Set(0, 8, kPreambles[sequence % kPreambles.size()]);
  SetCrc(bits);
}

int32_t FastCorrectionCount(double metres) {
  // For example, 1.06 m / 0.125 = 8.48 rounds to 8. 300 m gives 2400, which is clamped to 2047 so
  // that it fits the signed 12-bit field.
  const double count = std::round(metres / kFastCorrectionScale);
  return static_cast<int32_t>(std::clamp(count, -2048.0, 2047.0));
}

MessageBits EncodePrnMask(std::span<const int> prns, int iodp) {
  MessageBits bits = WithType(1);
  // PRN p sets bit 13 + p, so PRN 1 sets bit 14 and PRN 210 sets bit 223; a duplicate PRN sets the
  // same bit again.
  for (int prn : prns)
    if (prn >= 1 && prn <= kMaskBitCount) bits.Set(kMaskFirstBit + prn - 1, 1, 1);
  bits.Set(224, 2, static_cast<uint32_t>(iodp));
  return bits;
}

MessageBits EncodeFastCorrections(int type, int iodf, int iodp, std::span<const double> prcMetres,
                                  std::span<const int> udreis) {
  MessageBits bits = WithType(type);
  bits.Set(14, 2, static_cast<uint32_t>(iodf));
  bits.Set(16, 2, static_cast<uint32_t>(iodp));
  // Only the first 13 corrections are written; extra entries are dropped.
  const size_t prcs = std::min<size_t>(prcMetres.size(), kFastCorrectionsPerBlock);
  for (size_t i = 0; i < prcs; ++i)
    bits.SetSigned(kFastCorrectionFirstBit + 12 * static_cast<int>(i), 12, FastCorrectionCount(prcMetres[i]));
  SetUdreis(bits, kFastUdreiFirstBit, kFastCorrectionsPerBlock, udreis);
  return bits;
}

MessageBits EncodeIntegrity(std::array<int, 4> iodfs, std::span<const int> udreis) {
  MessageBits bits = WithType(6);
  // Block b's IODF goes to bits 14 + 2b, so blocks 2 to 5 (b = 0..3) fill bits 14-21, just ahead
  // of the UDREIs at bit 22.
  for (int b = 0; b < 4; ++b) bits.Set(14 + 2 * b, 2, static_cast<uint32_t>(iodfs[b]));
  SetUdreis(bits, kIntegrityUdreiFirstBit, kIntegrityUdreis, udreis);
  return bits;
}

MessageBits EncodeMixed(std::span<const double> prcMetres, std::span<const int> udreis, int iodp, int blockId,
                        int iodf) {
  MessageBits bits = WithType(24);
  const size_t prcs = std::min<size_t>(prcMetres.size(), kMixedCorrections);
  for (size_t i = 0; i < prcs; ++i)
    bits.SetSigned(kMixedCorrectionFirstBit + 12 * static_cast<int>(i), 12,
                   FastCorrectionCount(prcMetres[i]));
  SetUdreis(bits, kMixedUdreiFirstBit, kMixedCorrections, udreis);
  // The six UDREIs end at bit 109 (86 + 6 * 4), so IODP follows directly at 110.
  bits.Set(110, 2, static_cast<uint32_t>(iodp));
  bits.Set(112, 2, static_cast<uint32_t>(blockId));
  bits.Set(114, 2, static_cast<uint32_t>(iodf));
  return bits;
}

MessageBits EncodeFiller(int type, const std::array<uint64_t, 4>& randomBits) {
  MessageBits bits = WithType(type);
  // Test and null types return with only the type set.
  if (type == 0 || type == 63) return bits;
  // Data field bits 14-225: 212 bits taken from the four random words.
  for (int bit = 14, word = 0; bit < kCrcFirstBit; bit += 32, ++word) {
    // The seven words start at bits 14, 46, ..., 206; the last one gets only 226 - 206 = 20 bits.
    const int width = std::min(32, kCrcFirstBit - bit);
    // Words 0 to 6 take the low half and then the high half of randomBits[0..3], so the high half
    // of randomBits[3] is never used.
    const uint64_t source = randomBits[word / 2] >> (word % 2 == 0 ? 0 : 32);
    // A short field keeps the top bits of its half-word: width 20 shifts right by 12.
    bits.Set(bit, width, static_cast<uint32_t>(source) >> (32 - width));
  }
  return bits;
}

}  // namespace loggen
