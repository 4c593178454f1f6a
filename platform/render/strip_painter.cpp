#include "strip_painter.h"

#include "concurrent_tasks.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace chartrender {
namespace {

// A fixed count, not one per processor, so that a chart comes out the same
// on every machine.
constexpr int kStrips = 16;

struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct Target {
  unsigned char* data = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
  cairo_format_t format = CAIRO_FORMAT_RGB24;
};

void CopySettings(cairo_t* from, cairo_t* to) {
  cairo_set_antialias(to, cairo_get_antialias(from));
  cairo_set_tolerance(to, cairo_get_tolerance(from));
  cairo_set_operator(to, cairo_get_operator(from));
  cairo_set_line_cap(to, cairo_get_line_cap(from));
  cairo_set_line_join(to, cairo_get_line_join(from));
  cairo_set_miter_limit(to, cairo_get_miter_limit(from));
}

// Draws the columns strip.left .. strip.right - 1 of area straight into the
// target, through a surface over just those pixels of the target, so strips
// drawn at the same time never touch each other's pixels.
void PaintStrip(cairo_t* settings, const Target& target, const PixelBox& strip,
                const std::function<void(cairo_t*)>& paint) {
  constexpr int kBytesPerPixel = 4;  // RGB24 and ARGB32
  unsigned char* origin =
      target.data + static_cast<std::ptrdiff_t>(strip.top) * target.stride + strip.left * kBytesPerPixel;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(origin, target.format, strip.Width(),
                                                                 strip.Height(), target.stride);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw std::bad_alloc();
  }
  cairo_t* cr = cairo_create(surface);
  CopySettings(settings, cr);
  cairo_translate(cr, -strip.left, -strip.top);
  paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

bool IsIdentity(const cairo_matrix_t& m) {
  return m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1 && m.x0 == 0 && m.y0 == 0;
}

// Whether cr draws straight into an image surface and is clipped to exactly `area`.
bool IsPlainImageContext(cairo_t* cr, const PixelBox& area) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t format = cairo_image_surface_get_format(target);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return false;
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  double x = 0, y = 0, sx = 1, sy = 1;
  cairo_surface_get_device_offset(target, &x, &y);
  cairo_surface_get_device_scale(target, &sx, &sy);
  if (!IsIdentity(matrix) || x != 0 || y != 0 || sx != 1 || sy != 1) return false;
  cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
  const bool clipped_to_area = clip->status == CAIRO_STATUS_SUCCESS && clip->num_rectangles == 1 &&
                               clip->rectangles[0].x == area.left && clip->rectangles[0].y == area.top &&
                               clip->rectangles[0].width == area.Width() &&
                               clip->rectangles[0].height == area.Height();
  cairo_rectangle_list_destroy(clip);
  return clipped_to_area && area.Width() >= kStrips && area.Height() > 0;
}

}  // namespace

bool PaintInStrips(cairo_t* cr, const PixelRect& area, const std::function<void(cairo_t*)>& paint) {
  const PixelBox box{static_cast<int>(area.left), static_cast<int>(area.top), static_cast<int>(area.right),
                     static_cast<int>(area.bottom)};
  const bool whole_pixels =
      box.left == area.left && box.top == area.top && box.right == area.right && box.bottom == area.bottom;
  if (!whole_pixels || !IsPlainImageContext(cr, box)) return false;

  cairo_surface_t* surface = cairo_get_target(cr);
  cairo_surface_flush(surface);
  const Target target{cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                      cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                      cairo_image_surface_get_format(surface)};
  // The strips are views of the target's own pixels: they must lie inside it.
  if (box.left < 0 || box.top < 0 || box.right > target.width || box.bottom > target.height) return false;

  // Reading cr's settings from several threads is safe: nothing changes them meanwhile.
  auto paint_strip = [&](std::size_t k) {
    const int n = static_cast<int>(k);
    const PixelBox strip{box.left + box.Width() * n / kStrips, box.top,
                         box.left + box.Width() * (n + 1) / kStrips, box.bottom};
    PaintStrip(cr, target, strip, paint);
  };
  try {
    RunConcurrently(kStrips, paint_strip);
  } catch (...) {
    cairo_surface_mark_dirty(surface);
    throw;
  }
  cairo_surface_mark_dirty(surface);
  return true;
}

}  // namespace chartrender
