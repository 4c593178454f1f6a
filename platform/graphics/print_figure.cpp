/*
 * Checks the print arguments, then renders the figure's chart off screen at the fixed print size
 * and writes it as a JPEG. All argument errors are raised before any rendering starts, and the
 * image writer's failure is passed on as a GraphicsError with the same message.
 */
#include "print_figure.h"

#include <optional>

#include "chart_renderer.h"
#include "graphics_error.h"
#include "image.h"

namespace graphics {

void PrintFigure(const Figure& figure, const std::vector<std::string>& arguments) {
  std::optional<std::string> device;
  std::optional<std::string> file;
  for (const std::string& argument : arguments) {
    // A "-d" prefix marks a device: "-dpng" raises with the device name "png".
    if (argument.rfind("-d", 0) == 0) {
      if (argument != "-djpeg") throw GraphicsError("Unknown print device \"" + argument.substr(2) + "\".");
      device = "jpeg";
    } else if (!argument.empty() && argument[0] == '-') {
      throw GraphicsError("Unknown print option \"" + argument + "\".");
    } else {
      if (file) throw GraphicsError("Only one file name can be printed to.");
      file = argument;
    }
  }
  if (!device) throw GraphicsError("No print device given; use -djpeg.");
  // An empty argument does not start with '-', so it is taken as the file name and rejected here.
  if (!file || file->empty()) throw GraphicsError("No file name given to print to.");

  const chartrender::Image image = chartrender::RenderChart(figure.ToChart(), kPrintWidth, kPrintHeight);
  try {
    chartrender::WriteJpegFile(*file, image, kJpegQuality);
  } catch (const chartrender::ImageWriteError& e) {
    throw GraphicsError(e.what());
  }
}

}  // namespace graphics
