/*
 * Declares the application object. It owns the three shell objects and the updater through shared
 * pointers, and it holds the Bluetooth, Handoff and Instant Hotspot facts that MainWindow's
 * feature checks read. Those facts start at 0 and false, which TestFeaturesBlueTooth treats as
 * undetermined. Outside code reaches the updater only through Updater().
 */
#pragma once
// The application object.
#include <cstdint>
#include <memory>

#include "framework/Application.h"

class MyShellBluetooth;
class MyShellSSD;
class MyShellGrafik;
class SUUpdaterQRV;

class App : public Application {
public:
  // The running application object (nil before start-up registered it).
  static std::shared_ptr<App> Get();

  App();
  ~App() override;

  void Event_Open() override;
  bool Event_UnhandledException(RuntimeException& error) override;
  bool AppleAbout_Action();
  bool AboutUpdate_Action();
  void InitUpdate();

  std::shared_ptr<MyShellSSD> shSSD;
  std::int64_t LMPState = 0;
  bool BluetoothLowEnergySupported = false;
  bool HandoffSupported = false;
  bool InstantHotspotSupported = false;
  std::shared_ptr<MyShellBluetooth> shBluetooth;
  std::shared_ptr<MyShellGrafik> shGrafik;

  const std::shared_ptr<SUUpdaterQRV>& Updater() const { return u; }

private:
  std::shared_ptr<SUUpdaterQRV> u;
};
