// Start, wait and stop of the graphics run-time behind the gap plotter's
// figures. GTK 3 is started once; without a display the run-time works off
// screen: figures are still built, drawn and printed, but no window opens.
#pragma once

#include "graphics_functions.h"  // the figure operations themselves

// Starts GTK with gtk_init_check, handing it the program name only: the
// argument list is left as it is, GTK's own options included. Without a
// display one warning line goes to standard error (never standard output)
// and figures stay off screen. A display connection lost later ends the
// process with one line on standard error and status 1. Calling it again is
// harmless.
void mlfHGInitialize(int* argc, char** argv);

// Runs the GTK main loop until no figure window is open any more; returns at
// once when none is open (always at once off screen).
void mlfHGWaitForFiguresToDie();

// Stops the graphics run-time: closes any figure window still open and
// forgets all figures.
void mlfHGTerminate();

// Module initialiser and terminator of the figure-printing library.
void libmwsglmInitialize();
void libmwsglmTerminate();

namespace graphics {

// True after mlfHGInitialize found a display (windows are shown).
bool HasDisplay();

}  // namespace graphics
