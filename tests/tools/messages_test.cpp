// Fields of the encoded messages, read back with the tests' own bit reader.
#include "loggen/messages.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "loggen/crc24q.h"
#include "test_support.h"

namespace {

using namespace loggen_test;

// Takes the bits by value, so sealing changes only this copy. The sequence number picks the
// preamble.
std::string Sealed(loggen::MessageBits bits, uint64_t sequence = 0) {
  loggen::SealMessage(bits, sequence);
  return bits.ToHex();
}

TEST(Messages, PreambleCyclesAndCrcCoversBitsUpTo225) {
  // The preamble cycles with sequence modulo 3, so sequence 3 gives 0x53 again.
  const uint32_t preambles[] = {0x53, 0x9A, 0xC6, 0x53};
  for (uint64_t sequence = 0; sequence < 4; ++sequence) {
    const std::string hex = Sealed(loggen::EncodeFiller(63, {}), sequence);
    EXPECT_EQ(HexBits(hex, 0, 8), preambles[sequence]);
    EXPECT_EQ(HexBits(hex, 8, 6), 63u);
    EXPECT_EQ(HexBits(hex, 226, 24), BitwiseCrc24q(hex));
    // Bits 250 to 255, after the 24-bit CRC at 226, must stay zero.
    EXPECT_EQ(HexBits(hex, 250, 6), 0u) << "pad bits";
  }
}

TEST(Messages, PrnMaskSetsBit13PlusPrnAndIodp) {
  const std::vector<int> prns = {1, 2, 13, 32, 120, 210};
  // IODP 2 goes in bits 224 and 225, and PRN 210 sets bit 223, the last mask bit.
  const std::string hex = Sealed(loggen::EncodePrnMask(prns, 2));
  EXPECT_EQ(HexBits(hex, 8, 6), 1u);
  std::vector<int> decoded;
  for (int prn = 1; prn <= 210; ++prn)
    if (HexBits(hex, 13 + prn, 1)) decoded.push_back(prn);
  EXPECT_EQ(decoded, prns);
  EXPECT_EQ(HexBits(hex, 224, 2), 2u);
}

// Pairs a correction in metres with the count it must encode to. The count is metres / 0.125,
// rounded half away from zero and held in -2048..2047.
struct CorrectionCase {
  double metres;
  int32_t count;  // in 0.125 m
};

// Some worked cases: 1.06 gives 8.48, which rounds to 8. -1.2 gives -9.6, which rounds to -10.
// 17.3125 gives 138.5, which rounds to 139, and -0.0624 gives 0. 300 is held at the limit 2047.
constexpr CorrectionCase kCorrections[] = {
    {0.0, 0},  {0.125, 1},  {-0.125, -1},   {255.875, 2047},  {-256.0, -2048}, {300.0, 2047}, {-300.0, -2048},
    {1.06, 8}, {-1.2, -10}, {17.3125, 139}, {-17.3125, -139}, {100.0, 800},    {-0.0624, 0},
};

TEST(Messages, FastCorrectionsTypes2To5) {
  for (int type = 2; type <= 5; ++type) {
    std::vector<double> prcs;
    std::vector<int> udreis;
    for (int i = 0; i < 13; ++i) {
      prcs.push_back(kCorrections[i].metres);
      // The UDREIs are shifted by the type so that each block carries different values across the
      // whole 0..15 range.
      udreis.push_back((i + type) % 16);
    }
    // The call passes IODF 2 and IODP 3, which the checks read back from bits 14 and 16.
    const std::string hex = Sealed(loggen::EncodeFastCorrections(type, 2, 3, prcs, udreis));
    EXPECT_EQ(HexBits(hex, 8, 6), static_cast<uint32_t>(type));
    EXPECT_EQ(HexBits(hex, 14, 2), 2u) << "IODF";
    EXPECT_EQ(HexBits(hex, 16, 2), 3u) << "IODP";
    for (int i = 0; i < 13; ++i) {
      EXPECT_EQ(HexSignedBits(hex, 18 + 12 * i, 12), kCorrections[i].count) << kCorrections[i].metres;
      EXPECT_EQ(HexBits(hex, 174 + 4 * i, 4), static_cast<uint32_t>((i + type) % 16));
    }
  }
}

// With only two values, slot 1 at bit 30 must hold 2.0 / 0.125 = 16, and slot 2 must hold 0.
// UDREIs 2 to 12 must hold 15.
TEST(Messages, ShortBlockFillsTheRestWithUdrei15) {
  const std::vector<double> prcs = {1.0, 2.0};
  const std::vector<int> udreis = {3, 4};
  const std::string hex = Sealed(loggen::EncodeFastCorrections(4, 0, 0, prcs, udreis));
  EXPECT_EQ(HexSignedBits(hex, 30, 12), 16);
  EXPECT_EQ(HexSignedBits(hex, 42, 12), 0);
  EXPECT_EQ(HexBits(hex, 178, 4), 4u);
  for (int i = 2; i < 13; ++i) EXPECT_EQ(HexBits(hex, 174 + 4 * i, 4), 15u);
}

// Type 6 carries four 2-bit IODFs from bit 14, then 51 UDREIs from bit 22. These end at 22 + 51 *
// 4 = 226, where the CRC starts.
TEST(Messages, IntegrityCarries51Udreis) {
  std::vector<int> udreis;
  for (int i = 0; i < 51; ++i) udreis.push_back((i * 7) % 16);
  const std::string hex = Sealed(loggen::EncodeIntegrity({0, 1, 2, 3}, udreis));
  EXPECT_EQ(HexBits(hex, 8, 6), 6u);
  for (int b = 0; b < 4; ++b) EXPECT_EQ(HexBits(hex, 14 + 2 * b, 2), static_cast<uint32_t>(b));
  for (int i = 0; i < 51; ++i)
    EXPECT_EQ(HexBits(hex, 22 + 4 * i, 4), static_cast<uint32_t>((i * 7) % 16)) << i;
}

TEST(Messages, MixedCarriesSixCorrectionsAndUdreis) {
  const std::vector<double> prcs = {-256.0, 255.875, -0.125, 0.125, 3.5, -7.25};
  const std::vector<int> udreis = {0, 5, 10, 13, 14, 15};
  const std::string hex = Sealed(loggen::EncodeMixed(prcs, udreis, 3, 2, 1));
  EXPECT_EQ(HexBits(hex, 8, 6), 24u);
  const int32_t counts[] = {-2048, 2047, -1, 1, 28, -58};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(HexSignedBits(hex, 14 + 12 * i, 12), counts[i]);
    EXPECT_EQ(HexBits(hex, 86 + 4 * i, 4), static_cast<uint32_t>(udreis[i]));
  }
  EXPECT_EQ(HexBits(hex, 110, 2), 3u) << "IODP";
  EXPECT_EQ(HexBits(hex, 112, 2), 2u) << "block ID";
  EXPECT_EQ(HexBits(hex, 114, 2), 1u) << "IODF";
  EXPECT_EQ(HexBits(hex, 120, 32), 0u) << "no long-term correction";
}

TEST(Messages, FillersKeepTheirType) {
  // All-ones noise makes any data bits that a filler takes from the noise easy to tell from zero.
  const std::array<uint64_t, 4> noise = {~0ull, ~0ull, ~0ull, ~0ull};
  for (int type : {0, 7, 9, 10, 12, 17, 18, 25, 26, 63}) {
    const std::string hex = Sealed(loggen::EncodeFiller(type, noise));
    EXPECT_EQ(HexBits(hex, 8, 6), static_cast<uint32_t>(type));
    // Only types 0 and 63 must leave both sampled data ranges zero. Every other type must carry
    // the noise in at least one of them.
    const bool zeroData = type == 0 || type == 63;
    EXPECT_EQ(HexBits(hex, 14, 32) == 0 && HexBits(hex, 194, 32) == 0, zeroData) << type;
  }
}

}  // namespace
