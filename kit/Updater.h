#pragma once
// The kit's update wrapper and its exception for failures inside a kit call.
//
// The update work is done by the update module, a shared library in the bundle's
// Resources/Sparkle.framework folder (kit/UpdateModuleInterface.h). LoadFramework loads it;
// every updater made afterwards uses it.
#include <memory>
#include <string>

#include "framework/Exceptions.h"

class FolderItem;
struct CalvenorUpdateModule;

// A failure inside a kit call; Message says what failed.
CALVENOR_EXCEPTION(NSExceptionQRV, RuntimeException);

class SUUpdaterQRV {
public:
  // Loads the update module from that folder; True when updaters can be made. False when the
  // folder, its library or the library's entry is missing or unusable (see LoadError).
  // NilObjectException for a nil folder; NSExceptionQRV when the module's entry reports a failure.
  static bool LoadFramework(const std::shared_ptr<FolderItem>& path);
  // Why the last LoadFramework returned False; empty after a success.
  static std::string LoadError();

  // The updater for the running application; NSExceptionQRV when no module is loaded or the
  // module cannot make one.
  SUUpdaterQRV();
  ~SUUpdaterQRV();
  SUUpdaterQRV(const SUUpdaterQRV&) = delete;
  SUUpdaterQRV& operator=(const SUUpdaterQRV&) = delete;

  // Starts a check that tells the user only when a newer version exists; returns at once.
  void checkForUpdatesInBackground();
  // Starts a check that always tells the user what it found; returns at once.
  void checkForUpdates();

  // Test seams.
  bool CheckInProgress() const;
  // Another feed address ("" restores the one of the bundle's Info.json).
  void SetFeedURLForTesting(const std::string& url);
  // Allows plain http to a loopback address (test servers); the shipped path requires https.
  void AllowLoopbackHTTPForTesting(bool allow);
  // Time limit of a check in milliseconds (0 restores the default).
  void SetTimeLimitForTesting(int milliseconds);

private:
  const CalvenorUpdateModule* module_ = nullptr;
  void* updater_ = nullptr;
};
