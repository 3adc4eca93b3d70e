#pragma once
// Where the running program's bundle lies: Calvenor.app/Contents/{MacOS,Frameworks,Resources,Helpers}.
#include <string>

namespace Bundle {
// Absolute path of the running executable (Contents/MacOS/<name>).
std::string ExecutablePath();
std::string ContentsFolder();
std::string ResourcesFolder();
std::string FrameworksFolder();
std::string PluginsFolder();
std::string HelpersFolder();
// Test seam: pretend the executable lies at this path ("" restores the real one).
void SetExecutablePathForTesting(const std::string& path);
}  // namespace Bundle
