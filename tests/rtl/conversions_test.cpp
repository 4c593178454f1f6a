/*
 * Covers the rtl text helpers: how strictly StrToInt parses and how its EConvertError message
 * quotes the input, the escaping and cutting done by DiagnosticExcerpt, zero padding by
 * FormatMinDigits, and the 1-based Copy and Pos. Each table case is run under a trace so that a
 * failure names its input.
 */
#include <gtest/gtest.h>

#include <optional>

#include "rtl/conversions.h"
#include "rtl/diagnostic_text.h"
#include "rtl/exceptions.h"
#include "rtl/text_cut.h"

namespace {

// A nullopt value means the text must be rejected.
struct IntCase {
  const char* text;
  std::optional<std::int32_t> value;  // nullopt: EConvertError
};

TEST(StrToInt, AcceptsOneSignedDecimalIntegerOnly) {
  // Leading spaces are accepted but a tab is not, and trailing blanks, a second sign, a decimal
  // point or a $ prefix are all rejected. Values are allowed up to the signed 32-bit limits, and
  // one past the top is refused.
  const IntCase cases[] = {
      {"24", 24},
      {"024", 24},
      {"+2", 2},
      {"-7", -7},
      {"  5", 5},
      {" 5", 5},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"5 ", std::nullopt},
      {"2x", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"+", std::nullopt},
      {"1.0", std::nullopt},
      {"$1F", std::nullopt},
      {"\t5", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    if (c.value) {
      EXPECT_EQ(rtl::StrToInt(c.text), *c.value);
    } else {
      EXPECT_THROW(rtl::StrToInt(c.text), rtl::EConvertError);
    }
  }
}

TEST(StrToInt, FailureQuotesAShortPrintableExcerpt) {
  // Each escaped NUL takes four characters, so fifteen of them make 60.
  std::string fifteen_nuls;
  for (int i = 0; i < 15; ++i) fifteen_nuls += "\\x00";
  struct Case {
    std::string text;
    std::string message;
  };
  // The 81-byte input shows 66 sevens followed by "... (81 bytes)", which is 14 characters, for 80
  // in all. For five million NULs, a sixteenth escape would go past 80, so 15 escapes (60
  // characters) plus the 19-character suffix make 79.
  const Case cases[] = {
      {"2x", "'2x' is not a valid integer value"},
      {"\x1B[2J\x7F\xFF", "'\\x1B[2J\\x7F\\xFF' is not a valid integer value"},
      {std::string(80, '7') + "x",
       "'" + std::string(66, '7') + "... (81 bytes)' is not a valid integer value"},
      {std::string(5000000, '\0'), "'" + fifteen_nuls + "... (5000000 bytes)' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    // If no exception is thrown, the case fails with its expected message.
    try {
      rtl::StrToInt(c.text);
      ADD_FAILURE() << c.message;
    } catch (const rtl::EConvertError& failure) {
      EXPECT_EQ(failure.what(), c.message);
    }
  }
}

TEST(DiagnosticExcerpt, KeepsShortPrintableTextAndCutsAtEightyCharacters) {
  EXPECT_EQ(rtl::DiagnosticExcerpt(""), "");
  EXPECT_EQ(rtl::DiagnosticExcerpt(std::string(80, 'a')), std::string(80, 'a'));
  std::string twenty_line_ends;
  for (int i = 0; i < 20; ++i) twenty_line_ends += "\\x0A";
  // Twenty line ends escape to exactly 80 characters, so the excerpt is not cut.
  EXPECT_EQ(rtl::DiagnosticExcerpt(std::string(20, '\n')), twenty_line_ends);  // just 80
  // Every input longer than 80 bytes is cut to at most kDiagnosticExcerptLength characters, with
  // the full byte count given at the end.
  for (std::size_t size : {81u, 1000u, 5000000u}) {
    const std::string shown = rtl::DiagnosticExcerpt(std::string(size, '\x80'));
    EXPECT_LE(shown.size(), rtl::kDiagnosticExcerptLength) << size;
    EXPECT_TRUE(shown.ends_with("... (" + std::to_string(size) + " bytes)")) << shown;
    EXPECT_TRUE(shown.starts_with("\\x80\\x80")) << shown;
  }
}

TEST(FormatMinDigits, PadsLikePercentDot3d) {
  EXPECT_EQ(rtl::FormatMinDigits(7, 3), "007");
  EXPECT_EQ(rtl::FormatMinDigits(120, 3), "120");
  EXPECT_EQ(rtl::FormatMinDigits(1234, 3), "1234");
  EXPECT_EQ(rtl::FormatMinDigits(-7, 3), "-007");
}

// Copy counts from 1: an index below 1 starts at the first character, an index past the end gives
// an empty string, and a count of zero or less gives an empty string too. Pos also counts from 1
// and returns 0 when the character is not found.
TEST(Copy, NeverFails) {
  struct Case {
    std::int64_t index, count;
    const char* cut;
  } const cases[] = {
      {1, 3, "abc"}, {2, 2, "bc"}, {0, 2, "ab"}, {-5, 1, "a"}, {4, 9, "de"},
      {6, 1, ""},    {5, 1, "e"},  {2, 0, ""},   {2, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << "," << c.count);
    EXPECT_EQ(rtl::Copy("abcde", c.index, c.count), c.cut);
  }
  EXPECT_EQ(rtl::Pos(' ', "ab c"), 3);
  EXPECT_EQ(rtl::Pos(' ', "abc"), 0);
}

}  // namespace
