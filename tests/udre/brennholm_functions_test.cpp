/*
 * Tests the udre helpers that turn log text into numbers. Hex digits and binary texts become
 * integers, integers become binary text, digit texts are complemented, integer powers are computed
 * and the type field is read from a log line. Inputs that cannot be converted either give the
 * value 9999 or throw rtl::EConvertError. The table cases pin the exact results at the edges,
 * including wrapped and lengthened outputs.
 */
#include <gtest/gtest.h>

#include <optional>

#include "rtl/exceptions.h"
#include "udre/brennholm_functions.h"

namespace {

using namespace udre;

TEST(HexDigitToInt, OnlyOneUpperCaseDigitHasAValue) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"0", 0},   {"9", 9},    {"A", 10},    {"F", 15},   {"f", 9999}, {"a", 9999},
      {"", 9999}, {" ", 9999}, {"10", 9999}, {"G", 9999}, {"-", 9999},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(HexDigitToInt(text), value);
  }
}

TEST(IntToBin4, FourBitsAndTheLengthenedTexts) {
  // Negative values give "0000", and values from 16 up give texts longer than four digits. For
  // example, 16 gives "10000" and 9999 gives "11111111".
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "0000"},   {1, "0001"},   {10, "1010"},       {15, "1111"},   {-3, "0000"}, {-1, "0000"},
      {16, "10000"}, {17, "10001"}, {9999, "11111111"}, {48, "110000"},  // two 1-bits above the lowest four
  };
  for (const auto& [value, bits] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(IntToBin4(value), bits);
  }
}

TEST(BinToInt, PlaceValuesOfDigits) {
  // Each digit is weighted by its place value, even when it is not 0 or 1, so "21" gives 2 * 2 + 1
  // = 5. A blank, letter or sign throws, and results wrap at 32 bits.
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"100000000000", 2048},
      {"111111111111", 4095},
      {"", 0},
      {"0", 0},
      {"1", 1},
      {"0110", 6},
      {"21", 5},
      {"101 ", std::nullopt},
      {"1a", std::nullopt},
      {"+1", std::nullopt},
      {"11111111111111111111111111111111", -1},
      {"100000000000000000000000000000000", 0},  // 33 characters wrap
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    if (value) {
      EXPECT_EQ(BinToInt(text), *value);
    } else {
      EXPECT_THROW(BinToInt(text), rtl::EConvertError);
    }
  }
}

TEST(ComplementBits, TurnsZerosToOnesAndAllElseToZeros) {
  EXPECT_EQ(ComplementBits("0110"), "1001");
  // Each '0' becomes '1', and every other character, letters and blanks included, becomes '0'.
  EXPECT_EQ(ComplementBits("0a1"), "100");
  EXPECT_EQ(ComplementBits(" 0"), "01");
  EXPECT_EQ(ComplementBits(""), "");
}

TEST(IntPow, RepeatedMultiplicationWrapping) {
  EXPECT_EQ(IntPow(2, 0), 1);
  EXPECT_EQ(IntPow(2, -1), 1);
  EXPECT_EQ(IntPow(2, 11), 2048);
  // Powers wrap at 32 bits, so 2^31 becomes INT32_MIN and 2^32 becomes 0. A negative exponent
  // gives 1.
  EXPECT_EQ(IntPow(2, 31), INT32_MIN);
  EXPECT_EQ(IntPow(2, 32), 0);
  EXPECT_EQ(IntPow(-3, 3), -27);
}

TEST(GetMessageType, TypeFieldFromCharacter23ToTheFirstBlank) {
  // The type is read from character 23 up to the first blank after it. Leading zeros and a '+'
  // sign are accepted. A missing blank, or a blank at character 23, throws.
  const std::string stamp = "130 23 11 04 02 00 04 ";  // 22 characters
  const std::pair<std::string, std::optional<std::int32_t>> cases[] = {
      {stamp + "24 C6", 24},
      {stamp + "024 C6", 24},
      {stamp + "+2 53", 2},
      {stamp + "1 ", 1},
      {stamp + "63 9A 00", 63},
      {stamp + "2x 53", std::nullopt},
      {stamp + "24", std::nullopt},     // no blank after the type
      {stamp, std::nullopt},            // 22 characters
      {stamp + " 2 53", std::nullopt},  // blank at character 23
      {"", std::nullopt},
      {"PRN YY MM DD hh mm ss TYPE MESSAGE", std::nullopt},
  };
  for (const auto& [line, type] : cases) {
    SCOPED_TRACE(line);
    if (type) {
      EXPECT_EQ(GetMessageType(line), *type);
    } else {
      EXPECT_THROW(GetMessageType(line), rtl::EConvertError);
    }
  }
}

}  // namespace
