/*
 * Converts a colour to RGB fractions, after replacing the symbolic values with fixed colours.
 */
#include "colors.h"

chartrender::Rgb ColorToRgb(TColor color) {
  switch (color) {
    case clBtnFace:
      color = 0xF0F0F0;
      break;
    case clWindow:
      color = 0xFFFFFF;
      break;
    case clWindowText:
      color = 0x000000;
      break;
    case clDefault:
      color = 0x000000;
      break;
    default:
      break;
  }
  // Red is the low byte: clRed, 0x0000FF, gives (1, 0, 0).
  return {(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0};
}
