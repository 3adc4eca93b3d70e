#include "framework/PluginHost.h"

namespace PluginHost {
void LoadPlugins(const std::string&) {}
}  // namespace PluginHost
