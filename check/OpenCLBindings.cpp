/*
 * Gives AllDevices a body that returns an empty device array for any type mask.
 */
#include "check/OpenCLBindings.h"

namespace OpenCLQRV {
DeviceArray AllDevices(std::int64_t) { return {}; }
}  // namespace OpenCLQRV
