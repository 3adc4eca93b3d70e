#pragma once
// Host side of the plug-in interface: loading plug-in libraries.
#include <string>
#include <vector>

namespace PluginHost {
// Loads every shared library (*.so) in folder and calls its PluginMain with the host resolver.
// A library that fails to load or has no entry is logged and skipped; one that is loaded
// already is not loaded again.
void LoadPlugins(const std::string& folder);
// Paths of the libraries whose entry ran, in loading order.
std::vector<std::string> LoadedPlugins();
}  // namespace PluginHost
