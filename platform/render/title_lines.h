// A chart title wider than the figure, wrapped at blanks onto further lines;
// beyond a few lines the title keeps its start and its end and elides the
// middle. The text itself is never changed: lines break in runs of blanks.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace chartrender {

// Width of one line of text, in the units of max_width.
using TextWidth = std::function<double(const std::string&)>;

// The title lines as drawn: each given line wrapped so that every line is at
// most max_width wide (a word wider than that keeps a line of its own). When
// that would take more than most_lines lines, the last line holds as much of
// the title's end as fits, the line before it ends in "...", and the middle
// is left out.
std::vector<std::string> WrapTitle(const std::vector<std::string>& lines, double max_width,
                                   std::size_t most_lines, const TextWidth& width_of);

// The marker of elided text.
inline constexpr const char* kElision = "...";

}  // namespace chartrender
