#include "graphics_runtime.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "figures.h"

void mlfHGInitialize(int* argc, char** argv) {
  static bool started = false;
  if (started) return;
  started = true;
  // gtk_init_check takes GTK's own options out of the list in place.
  const bool display = gtk_init_check(argc, &argv) != FALSE;
  graphics::detail::SetDisplay(display);
  if (!display) {
    std::fputs("Warning: no display available; figures are drawn off screen and not shown.\n", stderr);
    std::fflush(stderr);
  }
}

void mlfHGWaitForFiguresToDie() {
  while (graphics::OpenWindowCount() > 0) gtk_main_iteration_do(TRUE);
}

void mlfHGTerminate() {
  graphics::CloseAllFigures();
  if (graphics::HasDisplay()) {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  }
}

void libmwsglmInitialize() {}
void libmwsglmTerminate() {}
