/*
 * Forwards the kit's exit call straight to the runtime's immediate exit.
 */
#include "kit/Process.h"

#include "framework/Runtime.h"

namespace UtilGlobalsQRV {
void ExitQRV(int code) { Runtime::ExitNow(code); }
}  // namespace UtilGlobalsQRV
