/*
 * Checks that ParseLineSpec splits a style string into a line style, a marker shape and an
 * optional colour, and that ColorOfLetter gives each colour letter as red, green and blue
 * components. The 32-row table is parsed row by row, and each colour is compared against
 * ColorOfLetter, whose own values are pinned by a separate test. Two more tables cover the
 * defaults for missing parts and the strings that must raise GraphicsError.
 */
#include "line_style.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics_error.h"

namespace {

using chartrender::LineStyle;
using chartrender::MarkerShape;

// One row of the table: the spec text and the parts it must yield; color holds the letter, which
// is resolved through ColorOfLetter when compared.
struct StyleCase {
  const char* text;
  LineStyle line;
  MarkerShape marker;
  char color;
};

// The 32 style rows of the gap plotter's line-style matrix.
const StyleCase kStyleRows[] = {
    {"-+r ", LineStyle::Solid, MarkerShape::Plus, 'r'},
    {"-og ", LineStyle::Solid, MarkerShape::Circle, 'g'},
    {"-*b ", LineStyle::Solid, MarkerShape::Star, 'b'},
    {"-xc ", LineStyle::Solid, MarkerShape::Cross, 'c'},
    {"-sm ", LineStyle::Solid, MarkerShape::Square, 'm'},
    {"-dy ", LineStyle::Solid, MarkerShape::Diamond, 'y'},
    {"-hk ", LineStyle::Solid, MarkerShape::Hexagram, 'k'},
    {"-pr ", LineStyle::Solid, MarkerShape::Pentagram, 'r'},
    {":+g ", LineStyle::Dotted, MarkerShape::Plus, 'g'},
    {":ob ", LineStyle::Dotted, MarkerShape::Circle, 'b'},
    {":*c ", LineStyle::Dotted, MarkerShape::Star, 'c'},
    {":xm ", LineStyle::Dotted, MarkerShape::Cross, 'm'},
    {":sy ", LineStyle::Dotted, MarkerShape::Square, 'y'},
    {":dk ", LineStyle::Dotted, MarkerShape::Diamond, 'k'},
    {":hw ", LineStyle::Dotted, MarkerShape::Hexagram, 'w'},
    {":pr ", LineStyle::Dotted, MarkerShape::Pentagram, 'r'},
    {"-.+g", LineStyle::DashDot, MarkerShape::Plus, 'g'},
    {"-.ob", LineStyle::DashDot, MarkerShape::Circle, 'b'},
    {"-.*c", LineStyle::DashDot, MarkerShape::Star, 'c'},
    {"-.xm", LineStyle::DashDot, MarkerShape::Cross, 'm'},
    {"-.sy", LineStyle::DashDot, MarkerShape::Square, 'y'},
    {"-.dk", LineStyle::DashDot, MarkerShape::Diamond, 'k'},
    {"-.hw", LineStyle::DashDot, MarkerShape::Hexagram, 'w'},
    {"-.pr", LineStyle::DashDot, MarkerShape::Pentagram, 'r'},
    {"--+g", LineStyle::Dashed, MarkerShape::Plus, 'g'},
    {"--ob", LineStyle::Dashed, MarkerShape::Circle, 'b'},
    {"--*c", LineStyle::Dashed, MarkerShape::Star, 'c'},
    {"--xm", LineStyle::Dashed, MarkerShape::Cross, 'm'},
    {"--sy", LineStyle::Dashed, MarkerShape::Square, 'y'},
    {"--dk", LineStyle::Dashed, MarkerShape::Diamond, 'k'},
    {"--hw", LineStyle::Dashed, MarkerShape::Hexagram, 'w'},
    {"--pr", LineStyle::Dashed, MarkerShape::Pentagram, 'r'},
};

// Compares each channel with its own EXPECT_DOUBLE_EQ, so every mismatching channel is reported,
// not only the first.
void ExpectColor(const chartrender::Rgb& actual, double r, double g, double b) {
  EXPECT_DOUBLE_EQ(actual.r, r);
  EXPECT_DOUBLE_EQ(actual.g, g);
  EXPECT_DOUBLE_EQ(actual.b, b);
}

TEST(LineStyle, EveryStyleRowParsesToItsLineMarkerAndColour) {
  for (const StyleCase& c : kStyleRows) {
    // Tags any failure in this iteration with the spec text that caused it.
    SCOPED_TRACE(c.text);
    const graphics::LineSpec spec = graphics::ParseLineSpec(c.text);
    EXPECT_EQ(spec.line, c.line);
    EXPECT_EQ(spec.marker, c.marker);
    // ASSERT ends the whole test at the first row without a colour, before the dereferences below.
    ASSERT_TRUE(spec.color.has_value());
    const auto expected = graphics::ColorOfLetter(c.color);
    ASSERT_TRUE(expected.has_value());
    ExpectColor(*spec.color, expected->r, expected->g, expected->b);
  }
}

// Dereferences without checking, so each of these letters must be known to ColorOfLetter.
TEST(LineStyle, ColourLettersAreThePureColours) {
  ExpectColor(*graphics::ColorOfLetter('r'), 1, 0, 0);
  ExpectColor(*graphics::ColorOfLetter('g'), 0, 1, 0);
  ExpectColor(*graphics::ColorOfLetter('b'), 0, 0, 1);
  ExpectColor(*graphics::ColorOfLetter('c'), 0, 1, 1);
  ExpectColor(*graphics::ColorOfLetter('m'), 1, 0, 1);
  ExpectColor(*graphics::ColorOfLetter('y'), 1, 1, 0);
  ExpectColor(*graphics::ColorOfLetter('k'), 0, 0, 0);
  ExpectColor(*graphics::ColorOfLetter('w'), 1, 1, 1);
}

TEST(LineStyle, MissingPartsFollowTheUsualDefaults) {
  struct Case {
    const char* text;
    LineStyle line;
    MarkerShape marker;
    bool has_color;
  };
  // An empty or all-blank spec gives a solid line with no marker or colour; a marker given alone
  // drops the line, and the parts may come in any order, as in k-- and o:.
  const Case cases[] = {
      {"", LineStyle::Solid, MarkerShape::None, false},
      {"    ", LineStyle::Solid, MarkerShape::None, false},
      {"r", LineStyle::Solid, MarkerShape::None, true},
      {"o", LineStyle::None, MarkerShape::Circle, false},  // marker only: no line
      {"xk", LineStyle::None, MarkerShape::Cross, true},
      {"k--", LineStyle::Dashed, MarkerShape::None, true},  // any order
      {"o:", LineStyle::Dotted, MarkerShape::Circle, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const graphics::LineSpec spec = graphics::ParseLineSpec(c.text);
    EXPECT_EQ(spec.line, c.line);
    EXPECT_EQ(spec.marker, c.marker);
    EXPECT_EQ(spec.color.has_value(), c.has_color);
  }
}

TEST(LineStyle, RejectsUnknownLettersAndRepeatedParts) {
  // Each must raise: q is no known letter, -+r? ends in one, rg names two colours, --: two line
  // styles, +o two markers, and -. - repeats the line style after a blank.
  for (const char* text : {"q", "-+r?", "rg", "--:", "+o", "-. -"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(graphics::ParseLineSpec(text), graphics::GraphicsError);
  }
}

}  // namespace
