// TEMPORARY: the function-table entries of the graphics functions title,
// xlabel and ylabel until the graphics run-time provides them. Delete
// together with graphics_stub.cpp.
#pragma once

#include "numeric.h"

void mlxTitle(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxXlabel(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxYlabel(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
