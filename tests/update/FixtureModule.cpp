// Update modules that fail in chosen places, built once per FIXTURE_MODE:
//   1 the entry fails          2 Create fails            3 CheckInBackground fails
//   4 no entry exported        5 the table has another interface version
// Interactive checks log "fixture interactive check on updater <n>", n counting updaters from 1.
#include <cstdio>
#include <string>

#include "framework/System.h"
#include "kit/UpdateModuleInterface.h"

#ifndef FIXTURE_MODE
#error FIXTURE_MODE must be defined
#endif

namespace {

int gSerial = 0;

void SetError(char* err, std::size_t size, const char* text) { std::snprintf(err, size, "%s", text); }

void* Create(const char*, char* err, std::size_t size) {
  if (FIXTURE_MODE == 2) {
    SetError(err, size, "fixture: no updater");
    return nullptr;
  }
  return new int(++gSerial);
}

void Destroy(void* updater) { delete static_cast<int*>(updater); }

int CheckInBackground(void*, char* err, std::size_t size) {
  if (FIXTURE_MODE == 3) {
    SetError(err, size, "fixture: background check refused");
    return 1;
  }
  return 0;
}

int CheckInteractive(void* updater, char*, std::size_t) {
  System::DebugLog("fixture interactive check on updater " + std::to_string(*static_cast<int*>(updater)));
  return 0;
}

int IsChecking(void*) { return 0; }
void SetFeedURLForTesting(void*, const char*) {}
void AllowLoopbackHTTPForTesting(void*, int) {}
void SetTimeLimitForTesting(void*, int) {}

const CalvenorUpdateModule kModule = {
    FIXTURE_MODE == 5 ? CALVENOR_UPDATE_MODULE_INTERFACE + 1 : CALVENOR_UPDATE_MODULE_INTERFACE,
    Create, Destroy, CheckInBackground, CheckInteractive, IsChecking,
    SetFeedURLForTesting, AllowLoopbackHTTPForTesting, SetTimeLimitForTesting,
};

}  // namespace

#if FIXTURE_MODE != 4
extern "C" __attribute__((visibility("default"))) int CalvenorUpdateModuleEntry(const CalvenorUpdateModule** module,
                                                                               char* err, std::size_t size) {
  if (FIXTURE_MODE == 1) {
    SetError(err, size, "fixture: entry failed");
    return 1;
  }
  *module = &kModule;
  return 0;
}
#else
extern "C" __attribute__((visibility("default"))) int SomethingElse() { return static_cast<int>(kModule.interfaceVersion); }
#endif
