// TEMPORARY: the graphics calls of the frame until the graphics run-time is
// merged (it provides platform/graphics/graphics_runtime.h). Delete together
// with graphics_stub.cpp.
#pragma once

#include "numeric.h"

void mlfHGInitialize(int* argc, char** argv);
void mlfHGWaitForFiguresToDie();
void mlfHGTerminate();
void libmwsglmInitialize();
void libmwsglmTerminate();

void mlxTitle(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxXlabel(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
void mlxYlabel(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]);
