#include "text.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace chartrender {

namespace {
constexpr double kDpi = 96;
constexpr const char* kFontFamily = "DejaVu Sans";
}  // namespace

TextPainter::TextPainter(cairo_t* cr) : cr_(cr), context_(pango_cairo_create_context(cr)) {
  pango_cairo_context_set_resolution(context_, kDpi);
}

TextPainter::~TextPainter() { g_object_unref(context_); }

PangoLayout* TextPainter::MakeLayout(const std::string& text, double size_pt) const {
  PangoLayout* layout = pango_layout_new(context_);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kFontFamily);
  pango_font_description_set_size(font, static_cast<gint>(std::lround(size_pt * PANGO_SCALE)));
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  return layout;
}

// What decides the extents of a text besides the text and its size: the
// font options and the transformation of the context.
std::string TextPainter::MeasureKey(const std::string& text, double size_pt) const {
  const cairo_font_options_t* options = pango_cairo_context_get_font_options(context_);
  const PangoMatrix* matrix = pango_context_get_matrix(context_);
  const PangoMatrix m = matrix != nullptr ? *matrix : PangoMatrix PANGO_MATRIX_INIT;
  char head[160];
  std::snprintf(head, sizeof head, "%lu %.17g %.17g %.17g %.17g %.17g|",
                options != nullptr ? cairo_font_options_hash(options) : 0ul, size_pt, m.xx, m.xy, m.yx, m.yy);
  return head + text;
}

TextSize TextPainter::Measure(const std::string& text, double size_pt) const {
  // A chart measures its tick labels for every candidate step, and a run
  // draws chart after chart with the same labels; a pango layout for each
  // measurement added up to a millisecond a chart. The extents of a text
  // never change for the same key, so they are kept.
  static std::mutex mutex;
  static std::unordered_map<std::string, TextSize> known;
  constexpr std::size_t kMostKept = 10'000;
  const std::string key = MeasureKey(text, size_pt);
  {
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
  }
  PangoLayout* layout = MakeLayout(text, size_pt);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  const TextSize size{static_cast<double>(logical.width), static_cast<double>(logical.height)};
  std::lock_guard<std::mutex> lock(mutex);
  if (known.size() >= kMostKept) known.clear();
  known.emplace(key, size);
  return size;
}

void TextPainter::Draw(const std::string& text, double size_pt, double x, double y,
                       double align_x, double align_y, Rgb color, bool rotated) const {
  if (text.empty()) return;
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  if (rotated) cairo_rotate(cr_, -M_PI / 2);
  pango_cairo_update_context(cr_, context_);
  PangoLayout* layout = MakeLayout(text, size_pt);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  cairo_set_source_rgb(cr_, color.r, color.g, color.b);
  cairo_move_to(cr_, std::round(-align_x * logical.width) - logical.x,
                std::round(-align_y * logical.height) - logical.y);
  pango_cairo_show_layout(cr_, layout);
  g_object_unref(layout);
  cairo_restore(cr_);
  pango_cairo_update_context(cr_, context_);
}

}  // namespace chartrender
