/*
 * Derives the bundle's folders from the running executable's path. The path comes from the
 * /proc/self/exe link unless a test path is set in gOverride.
 */
#include "framework/Bundle.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::string gOverride;

std::string Parent(const std::string& p) { return fs::path(p).parent_path().string(); }
}  // namespace

namespace Bundle {
std::string ExecutablePath() {
  if (!gOverride.empty()) return gOverride;
  std::error_code ec;
  auto p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}
// Goes two levels up from the executable: /a/X.app/Contents/MacOS/X gives /a/X.app/Contents. An
// unknown path gives an empty string.
std::string ContentsFolder() { return Parent(Parent(ExecutablePath())); }
std::string ResourcesFolder() { return ContentsFolder() + "/Resources"; }
std::string FrameworksFolder() { return ContentsFolder() + "/Frameworks"; }
std::string PluginsFolder() { return FrameworksFolder() + "/Plugins"; }
std::string HelpersFolder() { return ContentsFolder() + "/Helpers"; }
void SetExecutablePathForTesting(const std::string& path) { gOverride = path; }
}  // namespace Bundle
