// Operations of the numeric run-time.
//
// mlx operations take the number of outputs requested, the output slots, the
// number of inputs and the input slots. Inputs are only read. Each output slot
// that is filled receives a fresh array the caller owns; slots are filled only
// when the operation succeeds. A failing operation never returns: it raises
// through the installed error handler (an mwException).
//
// Rules of this run-time:
//  - Classes: double, int16, char, logical; everything is two-dimensional,
//    stored column by column. Indices count from 1; a one-index reference
//    counts elements column by column. Index values are taken as numbers
//    whatever their class; each must be a whole number >= 1, else
//    "Subscript indices must either be real positive integers or logicals.";
//    beyond the end: "Index exceeds matrix dimensions.".
//  - mclArrayRef1(a, k): colon gives all elements as a column; a vector
//    indexed by a vector keeps the orientation of a; otherwise the result has
//    the shape of k. mclArrayRef2(a, i, j): rows i, columns j (colon = all).
//  - mclArrayAssign1 / mclIntArrayAssign1 (a, value, k): a scalar value;
//    an empty a takes the class of the value and grows into a 1-by-k row; a
//    row grows along its row, a column along its column (new elements 0); a
//    matrix does not grow ("In an assignment A(I) = B, a matrix A cannot be
//    resized."). A non-empty a keeps its class: the value is converted by
//    the rule of that class (int16 below; char like int16 but 0..65535;
//    logical: non-zero is 1). A shared value is copied first.
//  - mlxEnd(a, k, n): the last index of subscript k of n: rows for k = 1 of 2,
//    columns for k = 2 of 2, all elements for k = 1 of 1.
//  - mclLengthInt: the larger dimension, 0 when empty.
//  - mlxInt16: round half away from zero, saturate at -32768 and 32767, NaN
//    to 0; char and logical convert their codes.
//  - mlxCtranspose: rows and columns exchanged; class kept (values are real).
//  - mlxHorzcat: rows must agree ("Dimensions of matrices being concatenated
//    are not consistent."), 0-by-0 inputs are left out. The result is char
//    when any input is char (a number becomes the character of its code,
//    converted like int16 but 0..65535), else int16 when any is int16, else
//    logical when all are logical, else double.
//  - mclNe, mclPlus: element by element; a 1-by-1 operand pairs with every
//    element of the other; other shapes must agree ("Matrix dimensions must
//    agree."). mclNe gives logical. mclPlus gives int16 (saturating) when an
//    operand is int16, else double.
//  - mclLtBool(a, b), mclNotBool(a): a truth value is true when the array is
//    not empty and all its elements are non-zero (NaN counts as non-zero).
//  - mlxFind: one output: the positions of non-zero elements (column by
//    column); two outputs: their rows and columns; three: also the values.
//    The results are a row for a row input and a column otherwise (0-by-0
//    for a 0-by-0 input).
//  - mlxIsempty: logical 1-by-1.
//  - mlfNum2str(x, format): format must be absent (null). Text is returned
//    unchanged; an empty value gives a 0-by-0 text. Whole numbers are written
//    in decimal without a fraction point; other values with "%.Ng", N =
//    digits before the point + 4 (4 below 1), so at most four digits after
//    the point for values of 1 or more, trailing zeros dropped; NaN, Inf and
//    -Inf as such; the text never depends on the C locale. Each column is right-aligned to its widest entry
//    and columns are separated by two blanks: a row of numbers is one line with two blanks between them, a
//    column gives equal-width rows.
//  - mclPrintArray(a, name): "name =\n\n", then every row of the
//    number-to-text form (text: its rows) indented by four blanks, then a
//    blank line; an empty value shows "    []". Goes through the print
//    handler.
//  - mclForIntStart(k) is k. mclForIntEnd(a): the first element rounded
//    down, saturated to INT_MIN..INT_MAX-1 (so "i <= last; ++i" ends); an
//    empty a or NaN gives INT_MIN so that the loop makes no pass.
//  - mclValidateError(1, name): raises "Undefined function or variable
//    'name'.".
//  - mlxDos(command): hands the command text unchanged to /bin/sh -c as its
//    one argument, waits for it to end and returns its exit status (128 + the
//    signal number when a signal ended it, 127 when the shell could not be
//    started). The command inherits standard input, output and error; a
//    second output, if requested, is an empty text.
//  - mlxFopen(name, mode): mode "r", "w", "a", "r+", "w+" or "a+" with an
//    optional "b" or "t" (default "r"; any other raises "Invalid
//    permission."). Gives an identifier from 3 on, or -1 when the file cannot
//    be opened; a second output is "" or the system's reason.
//  - mlxFclose(fid): 0 when an open file was closed, -1 otherwise.
//  - mlxFscanf(fid, format, size): an identifier that is not an open file
//    raises "Invalid file identifier." before anything is read. The format is
//    applied again and again from the current position to the end of the
//    file or to the first text that does not match. In the format a blank (or
//    any white space) skips white space, "%d" reads a decimal integer, "%i"
//    an integer as C's strtol with base 0 (0x.. hex, 0.. octal), "%f", "%e",
//    "%g" (with "l" or "h" optional) a real number with sign and exponent
//    (also Inf and NaN), "%%" a literal "%", any other character itself;
//    numeric conversions skip white space first; other conversions raise
//    "Unsupported conversion in the format.". Size absent or Inf: one column
//    of all numbers; n: at most n numbers, one column; [m, n]: at most m*n
//    numbers; [m, Inf]: all numbers. With [m, ...] the result has m rows,
//    filled column by column, a last incomplete column padded with 0, and no
//    column when nothing was read. The second output is the count of numbers
//    read. After the read the file stands behind the last text that matched.
#pragma once

#include "mwarray.h"

void mlxDos(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxFopen(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxFscanf(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxFclose(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);

mwArray mclArrayRef1(const mwArray& array, const mwArray& index);
mwArray mclArrayRef2(const mwArray& array, const mwArray& rowIndex, const mwArray& colIndex);
mwArray mclIntArrayRef1(const mwArray& array, int index);
mwArray mclIntArrayRef2(const mwArray& array, int row, int col);
void mclArrayAssign1(mwArray& array, const mwArray& value, const mwArray& index);
void mclIntArrayAssign1(mwArray& array, const mwArray& value, int index);

void mlxColon(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxEnd(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
int mclLengthInt(const mwArray& array);
mwArray mlfScalar(double value);
void mlxCtranspose(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxInt16(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxHorzcat(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);

mwArray mclNe(const mwArray& left, const mwArray& right);
bool mclLtBool(const mwArray& left, const mwArray& right);
bool mclNotBool(const mwArray& value);
mwArray mclPlus(const mwArray& left, const mwArray& right);
void mlxFind(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxIsempty(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);

mwArray mlfNum2str(const mwArray& value, const mwArray* format);
void mclPrintArray(const mwArray& value, const char* name);

int mclForIntStart(int first);
int mclForIntEnd(const mwArray& last);
[[noreturn]] void mclValidateError(int kind, const char* name);
// Returns value after checking that it holds one (mclValidateError otherwise).
const mwArray& mclVa(const mwArray& value, const char* name);
