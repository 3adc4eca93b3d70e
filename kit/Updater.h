#pragma once
// The kit's update wrapper and its exception for failures inside a kit call.
#include <memory>

#include "framework/Exceptions.h"

class FolderItem;

CALVENOR_EXCEPTION(NSExceptionQRV, RuntimeException);

class SUUpdaterQRV {
public:
  // Loads the update module from that folder; True when updaters can be made.
  static bool LoadFramework(const std::shared_ptr<FolderItem>& path);
  // The updater for the running application.
  SUUpdaterQRV();
  ~SUUpdaterQRV();
  // Starts a check that tells the user only when a newer version exists.
  void checkForUpdatesInBackground();
  // Starts a check that always tells the user what it found.
  void checkForUpdates();
};
