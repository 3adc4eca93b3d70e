#pragma once
// The three system_profiler probes, started by App at start-up, and their report parsers.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Shell.h"

class MyShellBluetooth : public Shell {
public:
  static constexpr const char* CommandLine = "system_profiler SPBluetoothDataType";
  void Event_Completed() override;
};

class MyShellSSD : public Shell {
public:
  static constexpr const char* CommandLine = "system_profiler SPStorageDataType";
  void Event_Completed() override;
};

class MyShellGrafik : public Shell {
public:
  static constexpr const char* CommandLine = "system_profiler SPDisplaysDataType";
  void Event_Completed() override;
};

// Parsers of the reports' plain text.
namespace ProbeReports {

// The report's lines: CR LF, CR and LF all end a line.
std::vector<std::string> Lines(const std::string& report);

// What the Bluetooth report says; LMPVersion is 0 unless a line gave one above 0, the last
// such line winning.
struct BluetoothFacts {
  std::int64_t LMPVersion = 0;
  bool LowEnergySupported = false;
  bool HandoffSupported = false;
  bool InstantHotspotSupported = false;
  bool Found() const { return LMPVersion > 0 || LowEnergySupported || HandoffSupported || InstantHotspotSupported; }
};
BluetoothFacts ParseBluetooth(const std::string& report);

// The start volume's medium: 1 solid-state, -1 solid-state and rotational, 0 anything else.
std::int64_t ParseStorage(const std::string& report);

// The whole number of the first "VRAM " line, or 0 when there is none above 0.
std::int64_t ParseDisplays(const std::string& report);

}  // namespace ProbeReports
