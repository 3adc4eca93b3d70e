// The update module's entry and its function table (see kit/UpdateModuleInterface.h).
#include <cstdio>
#include <exception>
#include <new>

#include <QCoreApplication>

#include "kit/UpdateModule/UpdateChecker.h"
#include "kit/UpdateModuleInterface.h"

namespace {

// snprintf always terminates within size and truncates longer text. A null buffer or zero size
// drops the message.
void SetError(char* err, std::size_t size, const char* text) {
  if (err && size) std::snprintf(err, size, "%s", text);
}

// Runs f; turns an escaping exception into a failure with its message.
template <class F>
int Protected(char* err, std::size_t size, F&& f) {
  // Every exception stops here so none crosses the C table. bad_alloc is matched before
  // std::exception so it gets its own message.
  try {
    f();
    return 0;
  } catch (const std::bad_alloc&) {
    SetError(err, size, "Nicht genug Speicher für die Suche nach Aktualisierungen.");
  } catch (const std::exception& e) {
    SetError(err, size, e.what());
  } catch (...) {
    SetError(err, size, "Unbekannter Fehler im Aktualisierungsmodul.");
  }
  return 1;
}

// The opaque handle handed across the table is the UpdateChecker pointer itself.
UpdateChecker* Checker(void* updater) { return static_cast<UpdateChecker*>(updater); }

void* Create(const char* contentsFolder, char* err, std::size_t size) {
  if (!contentsFolder || !*contentsFolder) {
    SetError(err, size, "Der Programmordner ist unbekannt.");
    return nullptr;
  }
  UpdateChecker* checker = nullptr;
  // If construction throws, checker stays null and err holds the reason, which is how the caller
  // tells.
  Protected(err, size, [&] { checker = new UpdateChecker(contentsFolder); });
  return checker;
}

// A null handle is harmless, since deleting a null pointer does nothing.
void Destroy(void* updater) { delete Checker(updater); }

int CheckInBackground(void* updater, char* err, std::size_t size) {
  return Protected(err, size, [&] { Checker(updater)->Start(false); });
}

int CheckInteractive(void* updater, char* err, std::size_t size) {
  return Protected(err, size, [&] { Checker(updater)->Start(true); });
}

int IsChecking(void* updater) { return Checker(updater)->IsChecking() ? 1 : 0; }

// A null URL becomes empty, and the checker then falls back to the file's FeedURL.
void SetFeedURLForTesting(void* updater, const char* url) { Checker(updater)->SetFeedURLForTesting(url ? url : ""); }

void AllowLoopbackHTTPForTesting(void* updater, int allow) { Checker(updater)->AllowLoopbackHTTPForTesting(allow != 0); }

void SetTimeLimitForTesting(void* updater, int milliseconds) { Checker(updater)->SetTimeLimitForTesting(milliseconds); }

// Initialised by position, so the order must match the table struct field for field.
const CalvenorUpdateModule kModule = {
    CALVENOR_UPDATE_MODULE_INTERFACE,
    Create,
    Destroy,
    CheckInBackground,
    CheckInteractive,
    IsChecking,
    SetFeedURLForTesting,
    AllowLoopbackHTTPForTesting,
    SetTimeLimitForTesting,
};

}  // namespace

// Default visibility keeps the entry findable by dlsym even when the library hides its other
// symbols.
extern "C" __attribute__((visibility("default"))) int CalvenorUpdateModuleEntry(
    const CalvenorUpdateModule** module, char* err, std::size_t errSize) {
  if (!module) {
    SetError(err, errSize, "Aufruf des Aktualisierungsmoduls ohne Ergebnisplatz.");
    return 1;
  }
  *module = nullptr;
  // The checker relies on Qt's event loop and timers, so the module refuses to run in a process
  // without a QCoreApplication.
  if (!QCoreApplication::instance()) {
    SetError(err, errSize, "Das Aktualisierungsmodul braucht eine laufende Anwendung.");
    return 1;
  }
  *module = &kModule;
  return 0;
}
