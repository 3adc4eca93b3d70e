#pragma once
// The binary interface between the kit's update wrapper and the update module, a shared library
// that the bundle ships as Contents/Resources/Sparkle.framework/CalvenorUpdate.so.
//
// The module exports one C entry, CalvenorUpdateModuleEntry. The host calls it once after loading
// the library and receives a table of functions. No C++ exception crosses this interface:
// failures come back as a non-zero result with a message in the caller's buffer.
#include <cstddef>

// File name of the module's library inside the module folder.
#define CALVENOR_UPDATE_MODULE_FILE "CalvenorUpdate.so"
// Name of the exported entry.
#define CALVENOR_UPDATE_MODULE_ENTRY "CalvenorUpdateModuleEntry"
// Version of the table below; a module with another version is not used.
#define CALVENOR_UPDATE_MODULE_INTERFACE 1

extern "C" {

struct CalvenorUpdateModule {
  int interfaceVersion;
  // Makes an updater for the application whose bundle Contents folder is given; null with a
  // message in err when that fails.
  void* (*Create)(const char* contentsFolder, char* err, std::size_t errSize);
  void (*Destroy)(void* updater);
  // Start a check and return at once; 0 on success, otherwise a message in err. The background
  // check tells the user only about a newer version, the interactive one always reports.
  int (*CheckInBackground)(void* updater, char* err, std::size_t errSize);
  int (*CheckInteractive)(void* updater, char* err, std::size_t errSize);
  // 1 while a check is running.
  int (*IsChecking)(void* updater);
  // Test seams: another feed address (null or "" restores the one of the information file);
  // plain http to 127.0.0.1 allowed or not; the time limit of a check in milliseconds (0 restores
  // the default).
  void (*SetFeedURLForTesting)(void* updater, const char* url);
  void (*AllowLoopbackHTTPForTesting)(void* updater, int allow);
  void (*SetTimeLimitForTesting)(void* updater, int milliseconds);
};

// The entry: checks that the module can run in this process and hands out its table, whose
// interfaceVersion the host checks. 0 on success; otherwise a message in err.
typedef int (*CalvenorUpdateModuleEntryFn)(const CalvenorUpdateModule** module, char* err, std::size_t errSize);
}
