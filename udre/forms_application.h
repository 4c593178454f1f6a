// The forms layer's application object, as the run calls it.
#pragma once

#include "udre/application_hooks.h"

namespace udre {

extern const ApplicationHooks FormsApplication;

}  // namespace udre
