#pragma once
// Loads the built bundle's plug-ins, as the program's early start-up does.
#include <cstdlib>
#include <string>

#include "framework/PluginHost.h"

inline void LoadBundlePlugins() {
  if (const char* bundle = std::getenv("CALVENOR_BUNDLE"))
    PluginHost::LoadPlugins(std::string(bundle) + "/Frameworks/Plugins");
}
