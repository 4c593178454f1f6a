// The GTK 3 window of one figure: a drawing area that redraws the figure at
// the window's size with the shared renderer. A close request from the user
// or the window manager destroys the window and reports it through closed.
#pragma once

#include <functional>

#include "figure.h"

typedef struct _GtkWidget GtkWidget;

namespace graphics {

// A new window's size: room for a legend of 30 series beside the plot.
constexpr int kDefaultWindowWidth = 960;
constexpr int kDefaultWindowHeight = 720;

class FigureWindow {
 public:
  FigureWindow(const Figure& figure, std::function<void()> closed);
  ~FigureWindow();
  FigureWindow(const FigureWindow&) = delete;
  FigureWindow& operator=(const FigureWindow&) = delete;

  void Redraw();

 private:
  static void OnDestroy(GtkWidget* widget, void* self);

  const Figure& figure_;
  std::function<void()> closed_;
  GtkWidget* window_ = nullptr;
  GtkWidget* area_ = nullptr;
};

}  // namespace graphics
