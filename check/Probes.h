#pragma once
// The three system_profiler probes, started by App at start-up.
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
