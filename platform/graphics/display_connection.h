// What happens when the X display goes away under open figure windows.
#pragma once

namespace graphics::detail {

// After GTK has opened an X display: losing the connection later ends the
// process with one line on standard error and status 1. Nothing for another
// kind of display.
void EndWithLineWhenDisplayIsLost();

}  // namespace graphics::detail
