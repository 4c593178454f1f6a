// The run's calls on the application object of the forms layer.
#include "udre/application_hooks.h"

#include "forms.h"

namespace udre {

void ApplicationInitialize() { Application->Initialize(); }
void ApplicationRun() { Application->Run(); }
void ApplicationTerminate() { Application->Terminate(); }

}  // namespace udre
