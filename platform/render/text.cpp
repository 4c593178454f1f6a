#include "text.h"

#include <cmath>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "cairo_handles.h"

namespace chartrender {

namespace {
constexpr double kDpi = 96;
constexpr const char* kFontFamily = "DejaVu Sans";

// A context of map for drawing on cr at 96 dpi.
PangoContext* MakeContext(PangoFontMap* map, cairo_t* cr) {
  PangoContext* context = pango_font_map_create_context(map);
  pango_cairo_update_context(cr, context);
  pango_cairo_context_set_resolution(context, kDpi);
  return context;
}

PangoLayout* MakeLayout(PangoContext* context, const std::string& text, double size_pt) {
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kFontFamily);
  pango_font_description_set_size(font, static_cast<gint>(std::lround(size_pt * PANGO_SCALE)));
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  return layout;
}

// The font map of all text drawn here, made by the preparation that
// PrepareTextInBackground starts, or else by the first text drawn. Loading
// the font configuration and the font faces takes tens of milliseconds.
// Text is drawn on one thread at a time (the preparation is joined first),
// so one font map with its loaded faces serves every chart.
class SharedFontMap {
 public:
  ~SharedFontMap() { Wait(); }

  void StartPreparing() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (started_) return;
    started_ = true;
    try {
      thread_ = std::thread([this] { map_ = MakeMap(); });
    } catch (const std::system_error&) {
      // No thread to be had: the first text makes the map itself.
    }
  }

  PangoFontMap* Get() {
    Wait();
    std::lock_guard<std::mutex> lock(mutex_);
    started_ = true;
    if (map_ == nullptr) map_ = MakeMap();
    return map_;
  }

 private:
  void Wait() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (thread_.joinable()) thread_.join();
  }

  // A font map that has drawn the family once in the sizes the charts use
  // most, so that its fonts, shapers and glyphs are at hand.
  static PangoFontMap* MakeMap() {
    PangoFontMap* map = pango_cairo_font_map_new();
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64));
    const CairoContext cr(cairo_create(surface.get()));
    PangoContext* context = MakeContext(map, cr.get());
    for (const double size_pt : {10.0, 12.0, 16.0}) {
      PangoLayout* layout = MakeLayout(
          context, "0123456789.-+ ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz[]", size_pt);
      pango_cairo_show_layout(cr.get(), layout);
      g_object_unref(layout);
    }
    g_object_unref(context);
    return map;
  }

  std::mutex mutex_;
  std::thread thread_;
  PangoFontMap* map_ = nullptr;  // kept for the life of the process, like the library's default map
  bool started_ = false;
};

SharedFontMap& FontMap() {
  static SharedFontMap font_map;
  return font_map;
}

// Layouts of unrotated text, kept across charts: every chart of a run
// measures and draws the same tick labels and captions, and laying out a
// text (shaping it) costs more than drawing it. The glyphs depend on the
// target's font options and on the scale of cr, so each such kind of target
// has its own layouts, in a context set up as a painter's context is.
TargetKind KindOf(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_t* own = cairo_font_options_create();
  cairo_surface_get_font_options(cairo_get_target(cr), options);
  cairo_get_font_options(cr, own);
  cairo_font_options_merge(options, own);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const TargetKind kind{cairo_font_options_hash(options), m.xx, m.yx, m.xy, m.yy};
  cairo_font_options_destroy(own);
  cairo_font_options_destroy(options);
  return kind;
}

class LayoutCache {
 public:
  // The layout of text at size_pt for cr, whose kind is `kind`; the cache keeps it.
  PangoLayout* Get(cairo_t* cr, const TargetKind& kind, const std::string& text, double size_pt) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Layouts& kept = kinds_[kind];
    if (kept.context == nullptr) {
      kept.context = MakeContext(FontMap().Get(), cr);
      const PangoMatrix matrix{kind.xx, kind.xy, kind.yx, kind.yy, 0, 0};
      pango_context_set_matrix(kept.context, &matrix);
    }
    if (kept.layouts.size() >= kMostLayouts) {
      for (auto& [key, layout] : kept.layouts) g_object_unref(layout);
      kept.layouts.clear();
    }
    PangoLayout*& layout = kept.layouts[{text, std::lround(size_pt * PANGO_SCALE)}];
    if (layout == nullptr) layout = MakeLayout(kept.context, text, size_pt);
    return layout;
  }

 private:
  static constexpr std::size_t kMostLayouts = 2048;  // a bound far above what a run draws
  struct Layouts {
    PangoContext* context = nullptr;
    std::map<std::pair<std::string, long>, PangoLayout*> layouts;
  };

  std::mutex mutex_;
  std::map<TargetKind, Layouts> kinds_;
};

// Kept for the life of the process, like the font map.
LayoutCache& KeptLayouts() {
  static LayoutCache* const cache = new LayoutCache;
  return *cache;
}

}  // namespace

void PrepareTextInBackground() { FontMap().StartPreparing(); }

TextPainter::TextPainter(cairo_t* cr)
    : cr_(cr), context_(MakeContext(FontMap().Get(), cr)), kind_(KindOf(cr)) {}

TextPainter::~TextPainter() { g_object_unref(context_); }

PangoLayout* TextPainter::MakeLayout(const std::string& text, double size_pt) const {
  return chartrender::MakeLayout(context_, text, size_pt);
}

TextSize TextPainter::Measure(const std::string& text, double size_pt) const {
  PangoLayout* layout = KeptLayouts().Get(cr_, kind_, text, size_pt);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  return {static_cast<double>(logical.width), static_cast<double>(logical.height)};
}

void TextPainter::Draw(const std::string& text, double size_pt, double x, double y, double align_x,
                       double align_y, Rgb color, bool rotated) const {
  if (text.empty()) return;
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  if (rotated) cairo_rotate(cr_, -M_PI / 2);
  // Rotated text is laid out afresh in the painter's context, turned with cr.
  if (rotated) pango_cairo_update_context(cr_, context_);
  PangoLayout* layout = rotated ? MakeLayout(text, size_pt) : KeptLayouts().Get(cr_, kind_, text, size_pt);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  cairo_set_source_rgb(cr_, color.r, color.g, color.b);
  cairo_move_to(cr_, std::round(-align_x * logical.width) - logical.x,
                std::round(-align_y * logical.height) - logical.y);
  pango_cairo_show_layout(cr_, layout);
  if (rotated) g_object_unref(layout);
  cairo_restore(cr_);
  if (rotated) pango_cairo_update_context(cr_, context_);
}

}  // namespace chartrender
