// Test driver: starts the graphics run-time, draws one figure the way the gap
// plotter does, optionally prints it, and waits until its window is closed.
//   figure_window_driver [--print FILE] [--args-out FILE] [GTK options...]
// --args-out writes the arguments left after the graphics start, one a line.
#include <cstring>
#include <fstream>
#include <string>

#include "figures.h"
#include "graphics_runtime.h"
#include "print_figure.h"

int main(int argc, char** argv) {
  mlfHGInitialize(&argc, argv);

  std::string print_file, args_file;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--print") == 0 && i + 1 < argc) print_file = argv[++i];
    else if (std::strcmp(argv[i], "--args-out") == 0 && i + 1 < argc) args_file = argv[++i];
  }
  if (!args_file.empty()) {
    std::ofstream out(args_file);
    for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
  }

  graphics::Figure& figure = graphics::NewFigure();
  figure.SetHold(true);
  const std::vector<double> days{120, 120.5, 121, 121.5, 122, 122.5, 123};
  figure.Plot(days, {0, 12, 3, 0, 25, 8, 0}, graphics::ParseLineSpec("-+r "));
  figure.Plot(days, {5, 0, 18, 9, 0, 30, 2}, graphics::ParseLineSpec("-og "));
  figure.Plot(days, {0, 0, 0, 40, 0, 0, 0}, graphics::ParseLineSpec("-*b "));
  figure.SetLegend({" 2", " 3", "18"});
  figure.ToggleGrid();
  figure.SetXLabel("DOY");
  figure.SetYLabel("Gap(s)");
  figure.SetTitle("Gaps in MSGs - Doy  120  121  122  123");
  if (!print_file.empty()) graphics::PrintFigure(figure, {"-djpeg", print_file});

  mlfHGWaitForFiguresToDie();
  mlfHGTerminate();
  return 0;
}
