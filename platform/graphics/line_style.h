// The style text of a plot: up to one line style, one marker and one colour
// letter in any order; blanks mean nothing. A marker without a line style
// draws markers only; no line style and no marker draws a solid line.
#pragma once

#include <optional>
#include <string_view>

#include "chart_model.h"

namespace graphics {

struct LineSpec {
  chartrender::LineStyle line = chartrender::LineStyle::Solid;
  chartrender::MarkerShape marker = chartrender::MarkerShape::None;
  std::optional<chartrender::Rgb> color;  // absent: the axes' next default colour
};

// Raises GraphicsError naming the text when it holds anything else, or a
// second line style, marker or colour.
LineSpec ParseLineSpec(std::string_view text);

// The colour of a colour letter ("r", "g", "b", "c", "m", "y", "k", "w").
std::optional<chartrender::Rgb> ColorOfLetter(char letter);

}  // namespace graphics
