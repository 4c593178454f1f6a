/*
 * Checks that WrapTitle splits title lines at blanks to fit a width, keeps each piece's text
 * unchanged, and limits the output to a most-lines count. When that count is too small, the middle
 * is elided with " ..." while the start and the end are kept. Width counts ten units per
 * character, so each width in the tests is ten times a number of characters.
 */
#include "title_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace chartrender;

namespace {

// Ten units a character.
double Width(const std::string& text) { return 10.0 * text.size(); }

// Builds the title prefix followed by the days, with two blanks between them. For example, (1, 3)
// gives "Gaps in MSGs - Doy  1  2  3".
std::string DaysTitle(int first, int last) {
  std::string title = "Gaps in MSGs - Doy  ";
  for (int day = first; day <= last; ++day) title += (day > first ? "  " : "") + std::to_string(day);
  return title;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST(TitleLines, WrapAtBlanksKeepingTheTextAsGiven) {
  struct Case {
    std::string title;
    double width;
    std::vector<std::string> lines;
  };
  // A width of 200 allows 20 characters, so the 18-character "Gaps in MSGs - Doy" fits on the
  // first line. The double blank where the line breaks is dropped, while blanks at the very start
  // and end of an unbroken title stay.
  const Case cases[] = {
      {"Gaps in MSGs - Doy  61  62  63", 400, {"Gaps in MSGs - Doy  61  62  63"}},
      {" leading and trailing blanks stay ", 400, {" leading and trailing blanks stay "}},
      {"Gaps in MSGs - Doy  61  62  63", 200, {"Gaps in MSGs - Doy", "61  62  63"}},
      {"Gaps in MSGs - Doy  120  121  122  123", 260, {"Gaps in MSGs - Doy  120", "121  122  123"}},
      {"Distribution of UDREIs for PRN 124", 100, {"Distribution", "of UDREIs", "for PRN", "124"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapTitle({c.title}, c.width, 5, Width), c.lines) << c.title;
  }
}

TEST(TitleLines, ManyLinesKeepTheStartAndTheEndAndElideTheMiddle) {
  const std::string year = DaysTitle(1, 365);
  // Each limit must produce exactly that many lines, each within 600 units, that is 60 characters.
  for (std::size_t most : {1u, 2u, 3u}) {
    SCOPED_TRACE(most);
    const std::vector<std::string> lines = WrapTitle({year}, 600, most, Width);
    ASSERT_EQ(lines.size(), most);
    for (const std::string& line : lines) EXPECT_LE(Width(line), 600) << line;
    EXPECT_EQ(lines.front().rfind("Gaps in MSGs - Doy  1  2", 0), 0u);
    // The elided line is the second to last when two or more lines are allowed, and the only line
    // otherwise.
    const std::string& elided = lines[most >= 2 ? most - 2 : 0];
    ASSERT_TRUE(EndsWith(elided, " ...")) << elided;
    if (most >= 2) {
      EXPECT_TRUE(EndsWith(lines.back(), "364  365")) << lines.back();
    }
    // Every line but the elision is a piece of the title, in order.
    std::size_t at = 0;
    // Each line is taken by value so the " ..." can be cut off; the rest must then appear in the
    // title after the end of the previous match.
    for (std::string line : lines) {
      if (EndsWith(line, " ...")) line.resize(line.size() - 4);
      const std::size_t found = year.find(line, at);
      ASSERT_NE(found, std::string::npos) << line;
      at = found + line.size();
    }
  }
}

// A width of 50 allows 5 characters, so the 12-character word gets its own line.
TEST(TitleLines, AWordWiderThanTheLineKeepsALineOfItsOwn) {
  EXPECT_EQ(WrapTitle({"a verylongword b"}, 50, 3, Width),
            (std::vector<std::string>{"a", "verylongword", "b"}));
}

// With 30 characters per line, the first given line fits as it is, and the 100-day title takes the
// remaining two lines, elided in the middle.
TEST(TitleLines, SeveralGivenLinesShareTheMostLines) {
  const std::vector<std::string> lines = WrapTitle({"first line", DaysTitle(1, 100)}, 300, 3, Width);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "first line");
  EXPECT_TRUE(EndsWith(lines[1], " ...")) << lines[1];
  EXPECT_TRUE(EndsWith(lines[2], "100")) << lines[2];
}
