// TEMPORARY stand-in for the entries of title, xlabel and ylabel (they set
// nothing yet and return no value).
#include "graphics_stub.h"

void mlxTitle(int, mxArray*[], int, mxArray*[]) {}
void mlxXlabel(int, mxArray*[], int, mxArray*[]) {}
void mlxYlabel(int, mxArray*[], int, mxArray*[]) {}
