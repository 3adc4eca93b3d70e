#pragma once
// The three reports of our system_profiler, built from the Linux sources below a root folder.
// Each is a sequence of indented "Key: Value" lines; a fact that cannot be learnt is left out.
#include <optional>
#include <string>
#include <vector>

namespace Profiler {

struct BluetoothController {
  std::string name;                // hci0
  std::string address;             // empty when unknown
  std::optional<int> hciVersion;   // core version code (6 = 4.0, 8 = 4.2, 9 = 5.0)
  std::optional<bool> lowEnergy;
  std::optional<bool> powered;
};

// The controllers of /sys/class/bluetooth, with what the kernel's debug folder tells of them.
std::vector<BluetoothController> ReadBluetoothControllers(const std::string& root);
// The report of the first controller; empty when there is none.
std::string BluetoothReport(const std::vector<BluetoothController>& controllers);

// The volume mounted at / and the medium of the disks below it.
std::string StorageReport(const std::string& root);

// The graphics cards of /sys/class/drm with the video memory that their drivers report.
std::string DisplaysReport(const std::string& root);

}  // namespace Profiler
