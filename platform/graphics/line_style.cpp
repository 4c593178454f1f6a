/*
 * Turns a plot's style text into a LineSpec in one left-to-right scan: each non-blank character,
 * or a two-character dash pair, must be a line style, a marker letter or a colour letter, and each
 * kind may appear only once. Colour letters give pure RGB components of 0 or 1. An absent line
 * style is chosen after the scan from whether a marker was given.
 */
#include "line_style.h"

#include <string>

#include "graphics_error.h"

namespace graphics {

using chartrender::LineStyle;
using chartrender::MarkerShape;
using chartrender::Rgb;

std::optional<Rgb> ColorOfLetter(char letter) {
  switch (letter) {
    case 'r':
      return Rgb{1, 0, 0};
    case 'g':
      return Rgb{0, 1, 0};
    case 'b':
      return Rgb{0, 0, 1};
    case 'c':
      return Rgb{0, 1, 1};
    case 'm':
      return Rgb{1, 0, 1};
    case 'y':
      return Rgb{1, 1, 0};
    case 'k':
      return Rgb{0, 0, 0};
    case 'w':
      return Rgb{1, 1, 1};
    default:
      return std::nullopt;
  }
}

namespace {

std::optional<MarkerShape> MarkerOfLetter(char letter) {
  switch (letter) {
    case '+':
      return MarkerShape::Plus;
    case 'o':
      return MarkerShape::Circle;
    case '*':
      return MarkerShape::Star;
    case 'x':
      return MarkerShape::Cross;
    case 's':
      return MarkerShape::Square;
    case 'd':
      return MarkerShape::Diamond;
    case 'h':
      return MarkerShape::Hexagram;
    case 'p':
      return MarkerShape::Pentagram;
    default:
      return std::nullopt;
  }
}

// The message quotes the whole style text, not the offending character.
[[noreturn]] void RejectSpec(std::string_view text) {
  throw GraphicsError("Invalid line style \"" + std::string(text) + "\".");
}

}  // namespace

LineSpec ParseLineSpec(std::string_view text) {
  std::optional<LineStyle> line;
  std::optional<MarkerShape> marker;
  std::optional<Rgb> color;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') continue;
    // A '-' followed by '.' or '-' consumes that character too: "-.-" reads as dash-dot, then a
    // lone '-' as a second (solid) line style, and is rejected.
    if (c == '-' || c == ':') {
      LineStyle style = LineStyle::Solid;
      if (c == ':') {
        style = LineStyle::Dotted;
      } else if (i + 1 < text.size() && text[i + 1] == '.') {
        style = LineStyle::DashDot;
        ++i;
      } else if (i + 1 < text.size() && text[i + 1] == '-') {
        style = LineStyle::Dashed;
        ++i;
      }
      if (line) RejectSpec(text);
      line = style;
    } else if (auto m = MarkerOfLetter(c)) {
      if (marker) RejectSpec(text);
      marker = m;
    } else if (auto k = ColorOfLetter(c)) {
      if (color) RejectSpec(text);
      color = k;
    } else {
      RejectSpec(text);
    }
  }
  // Worked example: "r--o" gives colour red, Dashed line and Circle marker.
  LineSpec spec;
  spec.marker = marker.value_or(MarkerShape::None);
  if (line) {
    spec.line = *line;
  } else {
    // "o" alone draws markers only; "" or "r" draws a solid line.
    spec.line = marker ? LineStyle::None : LineStyle::Solid;
  }
  spec.color = color;
  return spec;
}

}  // namespace graphics
