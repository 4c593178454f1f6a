// The word-based field reads against the bit-text reading they replace.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "rtl/text_cut.h"
#include "udre/brennholm_functions.h"
#include "udre/message_fields.h"

namespace {

using namespace udre;

// Joins IntToBin4(HexDigitToInt(digit)) for `count` payload digits from q.
std::string JoinedBitText(const std::string& payload, std::int64_t q, int count) {
  // rtl::Copy positions are 1-based. A digit past the payload's end gives an empty string to
  // HexDigitToInt.
  std::string joined;
  for (int k = 0; k < count; ++k) joined += IntToBin4(HexDigitToInt(rtl::Copy(payload, q + k, 1)));
  return joined;
}

double FastCorrectionByText(const std::string& payload, std::int64_t q) {
  // Takes characters 3 to 14 of the 16 bits. A leading '1' means negative in two's complement:
  // "3FFC" gives twelve ones, which is -(0 + 1) × 0.125 = -0.125.
  const std::string f(rtl::Copy(JoinedBitText(payload, q, 4), 3, 12));
  if (rtl::Copy(f, 1, 1) == "1") return -(BinToInt(ComplementBits(rtl::Copy(f, 2, 11))) + 1) * 0.125;
  return BinToInt(f) * 0.125;
}

std::int32_t UdreiByText(const std::string& payload, std::int64_t q) {
  // The UDREI is bits 3 to 6 of two digits: "1B" is 00011011, which gives 0110, or 6.
  return BinToInt(rtl::Copy(JoinedBitText(payload, q, 2), 3, 4));
}

// "C003" is 1100000000000011, so the field bits are all zero and the outer bits are ignored.
TEST(FieldReads, BoundaryValuesOfTheFastCorrection) {
  // Digits q..q+3 hold 16 bits; the field is bits 3 to 14.
  const std::pair<const char*, double> cases[] = {
      {"1FFC", +255.875}, {"2000", -256.0}, {"3FFC", -0.125}, {"0004", +0.125},
      {"0000", 0.0},      {"C003", 0.0},    {"a000", -8.0},  // lower-case first digit
  };
  for (const auto& [digits, metres] : cases) {
    SCOPED_TRACE(digits);
    EXPECT_EQ(ReadFastCorrection(digits, 1), metres);
    EXPECT_EQ(FastCorrectionByText(digits, 1), metres);
  }
}

TEST(FieldReads, UdreiOfMissingAndMalformedDigits) {
  // The expected values show that a missing digit reads as 1111: "0" gives 0000 1111, so bits 3 to
  // 6 are 0011, which is 3.
  const std::pair<std::string, std::int32_t> cases[] = {
      {"00", 0}, {"3C", 15}, {"1B", 6}, {"", 15}, {"0", 3}, {"x0", 15}, {"0x", 3},
  };
  for (const auto& [digits, udrei] : cases) {
    SCOPED_TRACE(digits);
    EXPECT_EQ(ReadUdrei(digits, 1), udrei);
    EXPECT_EQ(UdreiByText(digits, 1), udrei);
  }
}

TEST(FieldReads, EqualToTheBitTextReadingOnRandomPayloads) {
  std::mt19937 random(20231104);
  const std::string alphabet = "0123456789ABCDEF";
  const std::string malformed = "abcdef gG-\r";
  for (int round = 0; round < 400; ++round) {
    std::string payload;
    const int length = static_cast<int>(random() % 70);
    for (int i = 0; i < length; ++i) {
      payload +=
          random() % 8 == 0 ? malformed[random() % malformed.size()] : alphabet[random() % alphabet.size()];
    }
    // Positions up to 72 on payloads of at most 69 digits push fields past the end. The two
    // readings must then agree exactly.
    for (std::size_t q = 1; q <= 72; ++q) {
      ASSERT_EQ(ReadFastCorrection(payload, q), FastCorrectionByText(payload, static_cast<std::int64_t>(q)))
          << payload << " at " << q;
      ASSERT_EQ(ReadUdrei(payload, q), UdreiByText(payload, static_cast<std::int64_t>(q)))
          << payload << " at " << q;
    }
  }
}

}  // namespace
