#pragma once
#include <vector>

#include "helpers/system_profiler/Reports.h"

namespace Profiler {
// Adds what the Bluetooth daemon (org.bluez on the system bus) tells of its adapters to the
// controllers, adding adapters that are not yet listed. Does nothing without the daemon.
void AddBluezAdapters(std::vector<BluetoothController>& controllers);
}  // namespace Profiler
