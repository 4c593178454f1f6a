// Text through pango-cairo in DejaVu Sans, sizes in points at 96 dpi.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>

#include "chart_model.h"

namespace chartrender {

// Starts making the font map that all text is drawn with (the font
// configuration, faces and shapers: tens of milliseconds) on a thread of its
// own, so that the first text drawn later need not wait for it. The first
// TextPainter waits for it to finish, and so does the end of the process.
// Calling it again does nothing; without it, the first TextPainter makes the map.
void PrepareTextInBackground();

// What the glyphs of a text depend on besides the text and its size.
struct TargetKind {
  unsigned long font_options = 0;
  double xx = 1, yx = 0, xy = 0, yy = 1;  // the matrix of cr without its translation
  auto operator<=>(const TargetKind&) const = default;
};

struct TextSize {
  double width = 0, height = 0;
};

class TextPainter {
 public:
  explicit TextPainter(cairo_t* cr);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // The logical extent of one line of text, unrotated.
  TextSize Measure(const std::string& text, double size_pt) const;

  // Draws text so that the point (x, y) lies at fraction (align_x, align_y)
  // of its logical box (0, 0 = top left; 0.5, 0.5 = centre). Rotated text
  // reads bottom to top; the alignment is taken in the rotated box.
  void Draw(const std::string& text, double size_pt, double x, double y, double align_x, double align_y,
            Rgb color, bool rotated = false) const;

 private:
  PangoLayout* MakeLayout(const std::string& text, double size_pt) const;

  cairo_t* cr_;
  PangoContext* context_;  // for rotated text
  TargetKind kind_;        // which kept layouts serve cr
};

}  // namespace chartrender
