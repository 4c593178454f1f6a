// Test driver: starts the graphics run-time, draws one figure through the
// same calls as the gap plotter, optionally prints it, and waits until its
// window is closed.
//   figure_window_driver [--print FILE] [--args-out FILE] [more words...]
// --args-out writes the arguments as the graphics start leaves them, one a
// line.
#include <cstring>
#include <fstream>
#include <string>

#include "graphics_runtime.h"

namespace {

mwArray Column(const std::vector<double>& values) {
  return mwArray::DoubleMatrix(static_cast<int>(values.size()), 1, values);
}

void DrawGapChart(const std::string& print_file) {
  mclCall(mlxFigure, 0, {});
  const mwArray hold("on");
  mlfHold(&hold);
  const mwArray days = Column({120, 120.5, 121, 121.5, 122, 122.5, 123});
  mclCall(mlxPlot, 0, {days, Column({0, 12, 3, 0, 25, 8, 0}), mwArray("-+r ")});
  mclCall(mlxPlot, 0, {days, Column({5, 0, 18, 9, 0, 30, 2}), mwArray("-og ")});
  mclCall(mlxPlot, 0, {days, Column({0, 0, 0, 40, 0, 0, 0}), mwArray("-*b ")});
  mclCall(mlxLegend, 0, {mwArray::CharMatrix({" 2", " 3", "18"})});
  mlfGrid(nullptr, nullptr);
  xlabel(0, mwArray("DOY"), mwVarargin());
  ylabel(0, mwArray("Gap(s)"), mwVarargin());
  title(0, mwArray("Gaps in MSGs - Doy  120  121  122  123"), mwVarargin());
  if (!print_file.empty()) mclCall(mlxPrint, 0, {mwArray("-djpeg"), mwArray(print_file.c_str())});
}

}  // namespace

int main(int argc, char** argv) {
  mwLibraryInitBuiltins runtime;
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

  int status = 0;
  try {
    DrawGapChart(print_file);
  } catch (const mwException& error) {
    mclWriteExceptionReport(error);
    status = 1;
  }
  mlfHGWaitForFiguresToDie();
  mlfHGTerminate();
  return status;
}
