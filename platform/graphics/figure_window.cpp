/*
 * Shows one figure in a GTK top-level window whose drawing area draws the figure's chart at its
 * allocated size on each draw signal; deleting the object destroys the window, and a window
 * destroyed from outside clears both widget pointers and runs closed.
 */
#include "figure_window.h"

#include <gtk/gtk.h>

#include "chart_renderer.h"

namespace graphics {

namespace {

gboolean OnDraw(GtkWidget* area, cairo_t* cr, gpointer figure) {
  const int width = gtk_widget_get_allocated_width(area);
  const int height = gtk_widget_get_allocated_height(area);
  // The chart is rebuilt on every draw, so it never refers to points the figure has since dropped.
  chartrender::DrawChart(cr, width, height, static_cast<const Figure*>(figure)->ToChart());
  return TRUE;
}

}  // namespace

FigureWindow::FigureWindow(const Figure& figure, std::function<void()> closed)
    : figure_(figure), closed_(std::move(closed)) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), figure_.WindowTitle().c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), kDefaultWindowWidth, kDefaultWindowHeight);
  area_ = gtk_drawing_area_new();
  gtk_container_add(GTK_CONTAINER(window_), area_);
  g_signal_connect(area_, "draw", G_CALLBACK(OnDraw), const_cast<Figure*>(&figure_));
  // The default delete-event handler destroys the window.
  g_signal_connect(window_, "destroy", G_CALLBACK(OnDestroy), this);
  gtk_widget_show_all(window_);
}

FigureWindow::~FigureWindow() {
  if (window_ != nullptr) {
    GtkWidget* window = window_;
    window_ = nullptr;
    // Disconnected before destroying, so OnDestroy and the closed callback do not run from inside
    // this destructor.
    g_signal_handlers_disconnect_by_data(window, this);
    gtk_widget_destroy(window);
  }
}

void FigureWindow::Redraw() {
  if (area_ != nullptr) gtk_widget_queue_draw(area_);
}

void FigureWindow::OnDestroy(GtkWidget*, void* data) {
  auto* self = static_cast<FigureWindow*>(data);
  self->window_ = nullptr;
  self->area_ = nullptr;
  // May delete this object; nothing may touch it afterwards.
  auto closed = std::move(self->closed_);
  // The local keeps the callable alive while it deletes the object it came from.
  closed();
}

}  // namespace graphics
