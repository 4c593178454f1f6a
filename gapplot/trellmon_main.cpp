// Program entry of trellmon.
#include "trellmon_frame.h"
#include "trellmon_startup.h"

int main(int argc, char** argv) { return RunWithFigures(argc, argv, mlxTrellmon, 0, &MainInfo); }
