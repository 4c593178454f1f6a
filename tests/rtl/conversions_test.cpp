#include <gtest/gtest.h>

#include <optional>

#include "rtl/conversions.h"
#include "rtl/exceptions.h"
#include "rtl/text_cut.h"

namespace {

struct IntCase {
  const char* text;
  std::optional<std::int32_t> value;  // nullopt: EConvertError
};

TEST(StrToInt, AcceptsOneSignedDecimalIntegerOnly) {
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

TEST(FormatMinDigits, PadsLikePercentDot3d) {
  EXPECT_EQ(rtl::FormatMinDigits(7, 3), "007");
  EXPECT_EQ(rtl::FormatMinDigits(120, 3), "120");
  EXPECT_EQ(rtl::FormatMinDigits(1234, 3), "1234");
  EXPECT_EQ(rtl::FormatMinDigits(-7, 3), "-007");
}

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
