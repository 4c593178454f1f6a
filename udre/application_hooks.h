// The application object's part in a run: initialised at the start, its
// event loop entered once after the charts, asked to terminate after a
// failure. The charts draw on hidden forms that the application owns.
#pragma once

namespace udre {

void ApplicationInitialize();
void ApplicationRun();
void ApplicationTerminate();

}  // namespace udre
