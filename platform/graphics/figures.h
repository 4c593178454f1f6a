// The figures of the run and the current figure. With a display every figure
// has a window; without one figures live off screen only.
#pragma once

#include <cstddef>

#include "figure.h"

namespace graphics {

// Opens a new figure (the lowest number not in use) and makes it current.
Figure& NewFigure();

// The current figure, the one opened last that is still open; opens one when
// there is none.
Figure& CurrentFigure();

// Number of figures still open (windows and off-screen figures alike).
std::size_t FigureCount();

// Number of figure windows on screen.
std::size_t OpenWindowCount();

// Ends every figure and closes its window.
void CloseAllFigures();

// True after the graphics start found a display.
bool HasDisplay();

namespace detail {
void SetDisplay(bool available);
}  // namespace detail

}  // namespace graphics
