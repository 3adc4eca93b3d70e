#pragma once
// Host side of the plug-in interface: loading plug-in libraries.
#include <string>

namespace PluginHost {
// Loads every shared library in folder and calls its PluginMain with the host resolver.
// A library that fails to load or has no entry is logged and skipped.
void LoadPlugins(const std::string& folder);
}  // namespace PluginHost
