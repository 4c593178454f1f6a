// TEMPORARY stand-in for the graphics run-time (no figures exist yet).
#include "graphics_stub.h"

void mlfHGInitialize(int*, char**) {}
void mlfHGWaitForFiguresToDie() {}
void mlfHGTerminate() {}
void libmwsglmInitialize() {}
void libmwsglmTerminate() {}

void mlxTitle(int, mxArray*[], int, mxArray*[]) {}
void mlxXlabel(int, mxArray*[], int, mxArray*[]) {}
void mlxYlabel(int, mxArray*[], int, mxArray*[]) {}
