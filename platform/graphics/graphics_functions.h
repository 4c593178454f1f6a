// The figure operations of the graphics run-time in the numeric run-time's
// calling forms. Every operation acts on the current figure (the one opened
// last that is still open; one is opened when there is none).
//
// Rules of this run-time:
//  - Outputs: asked for no output, no operation returns a value (so nothing
//    reaches ans and nothing is displayed). Asked for one, mlxFigure,
//    mlxPlot, mlxLegend, title, xlabel and ylabel return the number of the
//    figure they acted on as a 1-by-1 double; more outputs raise "Too many
//    output arguments.". mlxPrint returns nothing and raises when asked for
//    an output.
//  - mlxFigure(): a new figure, "Figure n" for the lowest n not in use, made
//    current; with a display it is a window of its own.
//  - mlfHold(option): "on" makes later plots add their series, "off" makes
//    them replace the series and legend; null toggles.
//  - mlxPlot(x, y[, style]): one line series through the points in order;
//    x and y are vectors (any class, taken as numbers) of one length, else
//    "Vectors must be the same lengths.". The style text holds at most one
//    line style ("-", ":", "-.", "--"), one marker ("+", "o", "*", "x", "s",
//    "d", "h", "p") and one colour ("r", "g", "b", "c", "m", "y", "k", "w")
//    in any order, blanks ignored; a marker without a line style draws
//    markers only; without a colour the series takes the next default one.
//    Colour letters are the pure colours; "w" stays white as asked, even
//    though it does not show on the white plot area.
//  - mlxLegend(labels): row k of a character matrix (or the k-th text input)
//    names series k, trailing blanks dropped; labels beyond the series are
//    ignored. An empty label matrix gives no legend and no error.
//  - mlfGrid(option, null): both null toggles the grid (fresh axes have
//    none); "on" / "off" set it.
//  - title, xlabel, ylabel (nargout, text, varargin): set the text (the rows
//    of a character matrix become lines); further arguments are not
//    supported and raise.
//  - mlxPrint("-djpeg", file): renders the figure off screen at 1200 x 900
//    and writes a JPEG (quality 95) through a temporary file renamed over the
//    file, which is named exactly as given. An unknown device or option, a
//    missing file name or a failed write raises; the file then keeps its
//    earlier content and no temporary file is left.
// Failures raise through the numeric run-time's error handler (mwException).
#pragma once

#include "numeric.h"

void mlxFigure(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlfHold(const mwArray* option);
void mlxPlot(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxLegend(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlfGrid(const mwArray* option, const mwArray* second);
void mlxPrint(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);

mwArray title(int nargout, const mwArray& text, const mwVarargin& varargin);
mwArray xlabel(int nargout, const mwArray& text, const mwVarargin& varargin);
mwArray ylabel(int nargout, const mwArray& text, const mwVarargin& varargin);

// Registered entries of title, xlabel and ylabel for the function table
// (one named input followed by a variable input list, one output).
void mlxTitle(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxXlabel(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxYlabel(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
