/*
 * Loads the update module as a shared library and wraps its C function table in SUUpdaterQRV.
 * LoadFramework checks the folder and library, resolves the entry, and calls it once. It accepts
 * the table only if the interface version matches and every function is set. The accepted table
 * goes into gModule, and any refusal reason into gLoadError. Each updater copies gModule when
 * built, creates its module-side updater through it, and turns a non-zero result into an
 * NSExceptionQRV carrying the module's message.
 */
#include "kit/Updater.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "framework/Bundle.h"
#include "framework/FolderItem.h"
#include "kit/UpdateModuleInterface.h"

namespace {

// The module that new updaters use. Loaded libraries stay loaded: updaters made from an
// earlier load keep using their table.
const CalvenorUpdateModule* gModule = nullptr;
// Holds the reason for the last refusal, cleared at the start of each load.
std::string gLoadError;

// Returns false so that each refusal fits in a single return statement.
bool Refuse(std::string why) {
  gLoadError = std::move(why);
  return false;
}

// A table with any null function pointer is rejected, so the wrappers below call through without
// checks.
bool Complete(const CalvenorUpdateModule* m) {
  return m->Create && m->Destroy && m->CheckInBackground && m->CheckInteractive && m->IsChecking &&
         m->SetFeedURLForTesting && m->AllowLoopbackHTTPForTesting && m->SetTimeLimitForTesting;
}

}  // namespace

bool SUUpdaterQRV::LoadFramework(const std::shared_ptr<FolderItem>& path) {
  if (!path) throw NilObjectException("SUUpdaterQRV.LoadFramework: no framework folder");
  // Reset first, so a failed load leaves no module for new updaters, while existing updaters keep
  // their own table.
  gModule = nullptr;
  gLoadError.clear();

  std::error_code ec;
  const std::filesystem::path folder = path->NativePath();
  // The error_code overloads turn a filesystem error into a plain refusal instead of an exception.
  if (!std::filesystem::is_directory(folder, ec)) return Refuse(folder.string() + ": no such folder");
  const auto library = folder / CALVENOR_UPDATE_MODULE_FILE;
  if (!std::filesystem::is_regular_file(library, ec)) return Refuse(library.string() + ": no such file");

  // RTLD_NOW resolves every symbol now, so a missing dependency fails here instead of on a later
  // call. RTLD_LOCAL keeps the module's symbols from serving later loads.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return Refuse(why ? why : library.string() + ": cannot be loaded");
  }
  auto entry = reinterpret_cast<CalvenorUpdateModuleEntryFn>(dlsym(handle, CALVENOR_UPDATE_MODULE_ENTRY));
  if (!entry) {
    dlclose(handle);  // nothing of it has run but its initialisers
    return Refuse(library.string() + ": no entry " CALVENOR_UPDATE_MODULE_ENTRY);
  }

  const CalvenorUpdateModule* module = nullptr;
  char err[512] = {};
  // An entry that reports failure is thrown with its message rather than recorded in gLoadError.
  if (entry(&module, err, sizeof err) != 0)
    throw NSExceptionQRV(err[0] ? err : "Das Aktualisierungsmodul konnte nicht starten.");
  if (!module) return Refuse(library.string() + ": the entry gave no function table");
  if (module->interfaceVersion != CALVENOR_UPDATE_MODULE_INTERFACE)
    return Refuse(library.string() + ": interface version " + std::to_string(module->interfaceVersion) +
                  ", expected " + std::to_string(CALVENOR_UPDATE_MODULE_INTERFACE));
  if (!Complete(module)) return Refuse(library.string() + ": incomplete function table");
  gModule = module;
  return true;
}

std::string SUUpdaterQRV::LoadError() { return gLoadError; }

// Capturing the table keeps this updater on the module it was made with, even after a later load.
SUUpdaterQRV::SUUpdaterQRV() : module_(gModule) {
  if (!module_) throw NSExceptionQRV("Das Aktualisierungsmodul ist nicht geladen.");
  char err[512] = {};
  updater_ = module_->Create(Bundle::ContentsFolder().c_str(), err, sizeof err);
  if (!updater_) throw NSExceptionQRV(err[0] ? err : "Das Aktualisierungsmodul konnte kein Aktualisierungsobjekt anlegen.");
}

// The module-side updater is released through the same table that created it.
SUUpdaterQRV::~SUUpdaterQRV() { module_->Destroy(updater_); }

void SUUpdaterQRV::checkForUpdatesInBackground() {
  char err[512] = {};
  if (module_->CheckInBackground(updater_, err, sizeof err) != 0)
    throw NSExceptionQRV(err[0] ? err : "Die Suche nach Aktualisierungen konnte nicht beginnen.");
}

void SUUpdaterQRV::checkForUpdates() {
  char err[512] = {};
  if (module_->CheckInteractive(updater_, err, sizeof err) != 0)
    throw NSExceptionQRV(err[0] ? err : "Die Suche nach Aktualisierungen konnte nicht beginnen.");
}

bool SUUpdaterQRV::CheckInProgress() const { return module_->IsChecking(updater_) != 0; }
void SUUpdaterQRV::SetFeedURLForTesting(const std::string& url) { module_->SetFeedURLForTesting(updater_, url.c_str()); }
void SUUpdaterQRV::AllowLoopbackHTTPForTesting(bool allow) { module_->AllowLoopbackHTTPForTesting(updater_, allow ? 1 : 0); }
void SUUpdaterQRV::SetTimeLimitForTesting(int milliseconds) { module_->SetTimeLimitForTesting(updater_, milliseconds); }
