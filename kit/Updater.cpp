#include "kit/Updater.h"

#include "framework/FolderItem.h"

bool SUUpdaterQRV::LoadFramework(const std::shared_ptr<FolderItem>& path) {
  if (!path) throw NilObjectException("no framework folder");
  return false;
}

SUUpdaterQRV::SUUpdaterQRV() = default;
SUUpdaterQRV::~SUUpdaterQRV() = default;
void SUUpdaterQRV::checkForUpdatesInBackground() {}
void SUUpdaterQRV::checkForUpdates() {}
