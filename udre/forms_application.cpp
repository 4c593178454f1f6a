/*
 * Wraps the forms layer's Application calls Initialize, Run and Terminate as the three hooks the
 * run calls.
 */
#include "udre/forms_application.h"

#include "forms.h"

namespace udre {

const ApplicationHooks FormsApplication{[] { Application->Initialize(); }, [] { Application->Run(); },
                                        [] { Application->Terminate(); }};

}  // namespace udre
