// Owning handles of cairo surfaces and drawing contexts: a throw between
// making one and destroying it cannot leak it.
#pragma once

#include <cairo.h>

#include <memory>

namespace chartrender {

struct CairoSurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoContext = std::unique_ptr<cairo_t, CairoContextRelease>;

}  // namespace chartrender
