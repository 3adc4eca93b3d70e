#pragma once
// Program side of the OpenCL plug-in: the binding records of the executable for QRVOpenCL.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/plugin/PluginRuntime.h"

namespace OpenCLQRV {

// The devices of an OpenCL device-type mask (4: GPUs) as an array of CLDeviceQRV objects, which
// it keeps alive; Ubound() is -1 when there are none. Called through the binding record
// "OpenCLQRV.AllDevices(types as Int64) as CLDeviceQRV()"; PluginException when no loaded
// plug-in registered it.
Plugin::Array AllDevices(std::int64_t deviceType);

// The texts of the executable's binding records for QRVOpenCL, "Owner.declaration".
const std::vector<std::string>& BindingTexts();
// Those of them that no loaded plug-in registered.
std::vector<std::string> UnresolvedBindings();

}  // namespace OpenCLQRV
