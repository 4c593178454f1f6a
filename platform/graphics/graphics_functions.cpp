/*
 * Implements the graphics entry points of the numeric run-time: each one checks its argument and
 * output counts, reads text or vectors from mwArray values, changes the current figure or opens a
 * new one, and returns the figure number when an output is asked for. Most of the work runs inside
 * Guarded, so a GraphicsError becomes an mclRaiseError call carrying its message.
 */
#include "graphics_functions.h"

#include <string>
#include <vector>

#include "figures.h"
#include "graphics_error.h"
#include "print_figure.h"

using graphics::Figure;
using graphics::GraphicsError;

namespace {

// Runs one operation; its figure failures become run-time errors.
template <typename Operation>
void Guarded(Operation operation) {
  try {
    // Only GraphicsError is turned into a run-time error here; any other exception leaves Guarded
    // unchanged.
    operation();
  } catch (const GraphicsError& error) {
    mclRaiseError(error.what());
  }
}

void CheckOutputCount(int nlhs, int most) {
  if (nlhs > most) throw GraphicsError("Too many output arguments.");
}

// The figure number for an output that was asked for.
void ReturnFigure(int nlhs, mxArray* plhs[], const Figure& figure) {
  if (nlhs >= 1) plhs[0] = mwArray(static_cast<double>(figure.number())).MakeOutput();
}

mwArray FigureValue(int nargout, const Figure& figure) {
  // When no output is asked for, the result is an unset mwArray, and LabelEntry checks HasValue
  // before it writes plhs[0].
  return nargout >= 1 ? mwArray(static_cast<double>(figure.number())) : mwArray();
}

std::vector<std::string> TextRows(const mwArray& value, const char* what) {
  // An empty value of any class yields no rows, so an empty label or legend argument passes before
  // the text check.
  if (value.IsEmpty()) return {};
  if (!value.IsChar()) throw GraphicsError(std::string(what) + " must be text.");
  std::vector<std::string> rows;
  for (int r = 1; r <= value.Rows(); ++r) rows.push_back(value.RowText(r));
  return rows;
}

std::string DropTrailingBlanks(std::string text) {
  // With no non-blank character, find_last_not_of gives npos, and npos + 1 wraps to 0, so an
  // all-blank row becomes empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// One text row (options, file names, hold and grid options).
std::string TextArgument(const mwArray& value, const char* what) {
  const std::vector<std::string> rows = TextRows(value, what);
  if (rows.size() > 1) throw GraphicsError(std::string(what) + " must be one row of text.");
  return rows.empty() ? std::string() : rows[0];
}

// The text of a title or axis label: matrix rows become lines.
std::string LabelText(const mwArray& text, const mwVarargin& varargin, const char* function) {
  if (varargin.Size() > 0)
    throw GraphicsError(std::string(function) + ": further arguments are not supported.");
  const std::vector<std::string> rows = TextRows(text, "The text");
  // A single row keeps its trailing blanks; only the rows of a multi-row matrix lose theirs before
  // they are joined with line ends.
  if (rows.size() == 1) return rows[0];
  std::string joined;
  for (const std::string& row : rows) {
    if (!joined.empty()) joined += '\n';
    joined += DropTrailingBlanks(row);
  }
  return joined;
}

ArrayValues VectorValues(const mwArray& value, const char* what) {
  // Only values with more than one row and more than one column are refused; scalars, rows,
  // columns and empty values pass.
  if (value.Rows() > 1 && value.Cols() > 1) throw GraphicsError(std::string(what) + " must be a vector.");
  return value.SharedValues();
}

using LabelSetter = void (Figure::*)(std::string);

mwArray SetLabel(int nargout, const mwArray& text, const mwVarargin& varargin, const char* function,
                 LabelSetter setter) {
  mwArray result;
  // The figure is looked up, and so perhaps opened, only after the count and the text have passed
  // their checks.
  Guarded([&] {
    CheckOutputCount(nargout, 1);
    std::string label = LabelText(text, varargin, function);
    Figure& figure = graphics::CurrentFigure();
    (figure.*setter)(std::move(label));
    result = FigureValue(nargout, figure);
  });
  return result;
}

// mlx entry of a label function: one named input, then the further ones.
void LabelEntry(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[],
                mwArray (*function)(int, const mwArray&, const mwVarargin&), const char* name) {
  // These checks run outside Guarded and raise directly; because extra inputs are refused here,
  // the empty mwVarargin never trips LabelText's own check.
  if (nrhs < 1) mclRaiseError("Not enough input arguments.");
  if (nrhs > 1) mclRaiseError((std::string(name) + ": further arguments are not supported.").c_str());
  const mwArray result = function(nlhs, mwArray::Borrow(prhs[0]), mwVarargin());
  if (nlhs >= 1 && result.HasValue()) plhs[0] = result.MakeOutput();
}

}  // namespace

void mlxFigure(int nlhs, mxArray* plhs[], int nrhs, mxArray*[]) {
  Guarded([&] {
    CheckOutputCount(nlhs, 1);
    if (nrhs > 0) throw GraphicsError("figure: arguments are not supported.");
    ReturnFigure(nlhs, plhs, graphics::NewFigure());
  });
}

void mlfHold(const mwArray* option) {
  Guarded([&] {
    Figure& figure = graphics::CurrentFigure();
    if (option == nullptr) {
      figure.SetHold(!figure.hold());
      return;
    }
    const std::string text = TextArgument(*option, "The hold option");
    if (text == "on") figure.SetHold(true);
    else if (text == "off") figure.SetHold(false);
    else throw GraphicsError("Unknown command option.");
  });
}

void mlxPlot(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  Guarded([&] {
    CheckOutputCount(nlhs, 1);
    if (nrhs < 2) throw GraphicsError("Not enough input arguments.");
    if (nrhs > 3) throw GraphicsError("Too many input arguments.");
    // Both vectors are checked before the style is parsed or a figure is looked up, so bad input
    // opens no figure.
    ArrayValues x = VectorValues(mwArray::Borrow(prhs[0]), "The x data");
    ArrayValues y = VectorValues(mwArray::Borrow(prhs[1]), "The y data");
    graphics::LineSpec spec;
    if (nrhs == 3) spec = graphics::ParseLineSpec(TextArgument(mwArray::Borrow(prhs[2]), "The line style"));
    Figure& figure = graphics::CurrentFigure();
    // The figure keeps the shares for as long as its series refer to their elements.
    figure.PlotShared(std::move(x), std::move(y), spec);
    ReturnFigure(nlhs, plhs, figure);
  });
}

void mlxLegend(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  Guarded([&] {
    CheckOutputCount(nlhs, 1);
    std::vector<std::string> labels;
    for (int k = 0; k < nrhs; ++k) {
      // Each argument may be a text matrix whose rows become consecutive labels, so a two-row
      // matrix followed by one row labels series 1 to 3.
      for (std::string& row : TextRows(mwArray::Borrow(prhs[k]), "Legend labels")) {
        labels.push_back(DropTrailingBlanks(std::move(row)));
      }
    }
    Figure& figure = graphics::CurrentFigure();
    figure.SetLegend(std::move(labels));
    ReturnFigure(nlhs, plhs, figure);
  });
}

void mlfGrid(const mwArray* option, const mwArray* second) {
  Guarded([&] {
    // A second option is refused before the figure is looked up, so this call opens no figure.
    if (second != nullptr) throw GraphicsError("grid: too many arguments.");
    Figure& figure = graphics::CurrentFigure();
    if (option == nullptr) {
      figure.ToggleGrid();
      return;
    }
    const std::string text = TextArgument(*option, "The grid option");
    if (text == "on") figure.SetGrid(true);
    else if (text == "off") figure.SetGrid(false);
    else throw GraphicsError("Unknown command option.");
  });
}

void mlxPrint(int nlhs, mxArray*[], int nrhs, mxArray* prhs[]) {
  Guarded([&] {
    CheckOutputCount(nlhs, 0);
    std::vector<std::string> arguments;
    for (int k = 0; k < nrhs; ++k)
      arguments.push_back(TextArgument(mwArray::Borrow(prhs[k]), "A print argument"));
    // Each argument has already been reduced to one row of text; what the arguments mean is up to
    // PrintFigure.
    graphics::PrintFigure(graphics::CurrentFigure(), arguments);
  });
}

mwArray title(int nargout, const mwArray& text, const mwVarargin& varargin) {
  return SetLabel(nargout, text, varargin, "title", &Figure::SetTitle);
}

mwArray xlabel(int nargout, const mwArray& text, const mwVarargin& varargin) {
  return SetLabel(nargout, text, varargin, "xlabel", &Figure::SetXLabel);
}

mwArray ylabel(int nargout, const mwArray& text, const mwVarargin& varargin) {
  return SetLabel(nargout, text, varargin, "ylabel", &Figure::SetYLabel);
}

void mlxTitle(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  LabelEntry(nlhs, plhs, nrhs, prhs, title, "title");
}
void mlxXlabel(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  LabelEntry(nlhs, plhs, nrhs, prhs, xlabel, "xlabel");
}
void mlxYlabel(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  LabelEntry(nlhs, plhs, nrhs, prhs, ylabel, "ylabel");
}
