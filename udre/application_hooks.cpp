// Until the chart forms exist no form is ever created, so the application
// object has nothing to set up, run or tear down.
#include "udre/application_hooks.h"

namespace udre {

void ApplicationInitialize() {}
void ApplicationRun() {}
void ApplicationTerminate() {}

}  // namespace udre
