#pragma once
// The program's calls into the OpenCL plug-in.
#include <cstdint>

namespace OpenCLQRV {
struct DeviceArray {
  std::int64_t Ubound() const { return -1; }
};
DeviceArray AllDevices(std::int64_t deviceType);
}  // namespace OpenCLQRV
