// The body of trellmon.
#include "trellmon_constants.h"
#include "trellmon_frame.h"

void TrellmonBody() {
    // Installed for the whole body; the previous table comes back when the
    // body ends, also through an error.
    mwLocalFunctionTable localFunctions(&TrellmonLocalFunctions);
}
