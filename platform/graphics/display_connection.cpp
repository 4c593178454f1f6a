// Kept apart: the X headers define names that the chart headers use.
#include "display_connection.h"

#include <gdk/gdkx.h>
#include <unistd.h>

namespace graphics::detail {

namespace {

// Xlib ends the process when this returns; GDK's own handler ends it without
// a word when the server simply goes away.
int OnDisplayConnectionLost(Display*) {
  static const char line[] = "Error: the display connection was lost.\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, sizeof line - 1);
  ::_exit(1);
}

}  // namespace

void EndWithLineWhenDisplayIsLost() {
  if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) XSetIOErrorHandler(OnDisplayConnectionLost);
}

}  // namespace graphics::detail
