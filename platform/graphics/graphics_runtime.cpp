#include "graphics_runtime.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "display_connection.h"
#include "figures.h"

void mlfHGInitialize(int* argc, char** argv) {
  static bool started = false;
  if (started) return;
  started = true;
  // GTK sees the program name only: every command-line word is the
  // program's own input, also one that GTK would take as its option.
  int gtkArgc = (*argc > 0) ? 1 : 0;
  char* gtkWords[] = {gtkArgc > 0 ? argv[0] : nullptr, nullptr};
  char** gtkArgv = gtkWords;
  const bool display = gtk_init_check(&gtkArgc, &gtkArgv) != FALSE;
  graphics::detail::SetDisplay(display);
  if (display) graphics::detail::EndWithLineWhenDisplayIsLost();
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
