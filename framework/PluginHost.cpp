/*
 * Finds the .so files in one folder, opens each one not opened before, and runs its entry function
 * between the host's BeginPlugin and EndPlugin calls, with the plug-in's file name given to
 * BeginPlugin. Both functions share a function-local list of the canonical paths of the libraries
 * whose entry ran. LoadPlugins checks that list before opening, so a second call on the same
 * folder opens only the new files. Each scan's libraries are sorted by path first, so the loading
 * order does not depend on how the directory lists them.
 */
#include "framework/PluginHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "framework/System.h"
#include "framework/plugin/CalvenorPlugin.h"
#include "framework/plugin/HostObjects.h"

namespace fs = std::filesystem;

namespace {
// Function-local static, so the list exists on first use whatever the order of static
// initialisation; entries are only ever added.
std::vector<std::string>& Loaded() {
  static std::vector<std::string> loaded;
  return loaded;
}
}  // namespace

namespace PluginHost {

void LoadPlugins(const std::string& folder) {
  std::error_code ec;
  std::vector<fs::path> libraries;
  // One error code serves the iterator and the per-entry checks, so any failure ends the scan, and
  // the check below then drops the whole folder rather than loading part of it.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Regular files only: a symbolic link or a folder is no plug-in of this bundle.
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    if (it->path().extension() == ".so") libraries.push_back(it->path());
  }
  if (ec) {
    System::DebugLog("plug-in folder " + folder + " cannot be read: " + ec.message());
    return;
  }
  // Sorted so the order, and so the order in which plug-ins register, is the same on every run.
  std::sort(libraries.begin(), libraries.end());
  for (const fs::path& path : libraries) {
    // The canonical path is the key, so the same library reached through another spelling of the
    // folder path is not opened twice.
    const std::string file = fs::weakly_canonical(path, ec).string();
    auto& loaded = Loaded();
    if (std::find(loaded.begin(), loaded.end(), file) != loaded.end()) continue;
    // RTLD_NOW resolves every symbol at once, so a missing symbol fails here and is logged rather
    // than failing later. RTLD_LOCAL keeps this library's symbols from resolving those of
    // libraries opened after it.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      System::DebugLog("plug-in " + file + " not loaded: " + (why ? why : "unknown error"));
      continue;
    }
    auto entry = reinterpret_cast<CvPluginEntry>(dlsym(handle, CV_PLUGIN_ENTRY));
    if (!entry) {
      System::DebugLog("plug-in " + file + " has no entry " CV_PLUGIN_ENTRY "; skipped");
      dlclose(handle);
      continue;
    }
    // The library stays loaded for the life of the process: its classes stay registered.
    Plugin::Host::BeginPlugin(path.filename().string());
    entry(Plugin::Host::Resolver());
    Plugin::Host::EndPlugin();
    // Recorded only once the entry has returned, so a library that was skipped or failed to open
    // is tried again by a later call.
    loaded.push_back(file);
  }
}

std::vector<std::string> LoadedPlugins() { return Loaded(); }

}  // namespace PluginHost
