// Printing a figure to a file: the same drawing as on screen, rendered off
// screen at a fixed size.
#pragma once

#include <string>
#include <vector>

#include "figure.h"

namespace graphics {

constexpr int kPrintWidth = 1200;
constexpr int kPrintHeight = 900;
constexpr int kJpegQuality = 95;

// The print arguments in order: options starting with "-" (only the device
// option "-djpeg") and one file name, written as given. Raises GraphicsError
// for an unknown device or option, a missing or second file name, and when
// the file cannot be written; the target then keeps its earlier content.
void PrintFigure(const Figure& figure, const std::vector<std::string>& arguments);

}  // namespace graphics
