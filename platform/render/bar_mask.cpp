/*
 * Paints a batch of pixel rectangles in one colour through a single 8-bit alpha mask covering
 * their bounding box. Each rectangle writes its coverage into the mask: for every pixel, the
 * fraction of that pixel's column and row it covers. The finished mask is then applied with a
 * solid colour source.
 */
#include "bar_mask.h"

#include <algorithm>
#include <cmath>

#include "cairo_handles.h"

namespace chartrender {

namespace {

// The length of [low, high) inside the pixel [cell, cell + 1).
double Overlap(double low, double high, double cell) {
  // For example, low 2.3, high 4.6 and cell 2 give min(4.6, 3) - max(2.3, 2) = 0.7; cell 5 gives
  // 0.
  return std::max(0.0, std::min(high, cell + 1) - std::max(low, cell));
}

// Adds coverage b to coverage a as painting over it does.
unsigned char Over(unsigned a, unsigned b) { return static_cast<unsigned char>(a + b - (a * b + 127) / 255); }

}  // namespace

void PaintBars(cairo_t* cr, const std::vector<PixelRect>& bars, const Rgb& color) {
  if (bars.empty()) return;
  double left = bars[0].left, top = bars[0].top, right = bars[0].right, bottom = bars[0].bottom;
  for (const PixelRect& bar : bars) {
    left = std::min(left, bar.left);
    top = std::min(top, bar.top);
    right = std::max(right, bar.right);
    bottom = std::max(bottom, bar.bottom);
  }
  // The bars lie within the plot's clip, so the mask is at most the plot's size.
  const long x0 = std::lround(std::floor(left)), y0 = std::lround(std::floor(top));
  const long width = std::lround(std::ceil(right)) - x0, height = std::lround(std::ceil(bottom)) - y0;
  // Bars with no width or height leave an empty box and paint nothing.
  if (width <= 0 || height <= 0) return;
  const CairoSurface mask(
      cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(width), static_cast<int>(height)));
  unsigned char* const data = cairo_image_surface_get_data(mask.get());
  // Null data means the surface could not be created, so nothing is painted.
  if (data == nullptr) return;
  // cairo requires a flush before writing pixels directly and mark_dirty afterwards.
  cairo_surface_flush(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  for (const PixelRect& bar : bars) {
    const long first_col = std::lround(std::floor(bar.left)), end_col = std::lround(std::ceil(bar.right));
    const long first_row = std::lround(std::floor(bar.top)), end_row = std::lround(std::ceil(bar.bottom));
    for (long col = first_col; col < end_col; ++col) {
      const double across = Overlap(bar.left, bar.right, static_cast<double>(col));
      const auto inside = static_cast<unsigned>(std::lround(255 * across));
      unsigned char* out = data + (first_row - y0) * stride + (col - x0);
      for (long row = first_row; row < end_row; ++row, out += stride) {
        // Only the first and last rows can be partly covered vertically; a bar inside one row uses
        // both overlaps, for example 0.5 by 0.4 gives 51.
        const bool edge = row == first_row || row == end_row - 1;
        const unsigned coverage =
            edge ? static_cast<unsigned>(
                       std::lround(255 * across * Overlap(bar.top, bar.bottom, static_cast<double>(row))))
                 : inside;
        *out = Over(*out, coverage);
      }
    }
  }
  cairo_surface_mark_dirty(mask.get());
  cairo_set_source_rgb(cr, color.r, color.g, color.b);
  // The offset puts the mask's top-left at (x0, y0), where its box starts.
  cairo_mask_surface(cr, mask.get(), static_cast<double>(x0), static_cast<double>(y0));
}

}  // namespace chartrender
