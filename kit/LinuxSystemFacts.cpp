#include "kit/SystemInformation.h"

#include <sys/statvfs.h>

#include "framework/FolderItem.h"

namespace {
class LinuxSystemFacts : public SystemFactsProvider {
public:
  explicit LinuxSystemFacts(std::string root) : root_(std::move(root)) {}
  double CPUSpeed() override { return 0; }
  double PhysicalRAM() override { return 0; }
  std::int64_t MacVRAMSize() override { return 0; }
  std::string MacModel() override { return {}; }
  std::shared_ptr<MemoryBlock> CPUFamily() override { return nullptr; }
  std::int64_t VolumeSize(const std::string& path) override {
    struct statvfs s {};
    if (statvfs(path.c_str(), &s) != 0) return 0;
    return static_cast<std::int64_t>(s.f_blocks) * static_cast<std::int64_t>(s.f_frsize);
  }
  std::int64_t VolumeFreeSize(const std::string& path) override {
    struct statvfs s {};
    if (statvfs(path.c_str(), &s) != 0) return 0;
    return static_cast<std::int64_t>(s.f_bavail) * static_cast<std::int64_t>(s.f_frsize);
  }
  std::shared_ptr<FolderItem> FindApplication(const std::string&) override { return nullptr; }

private:
  std::string root_;
};
}  // namespace

std::shared_ptr<SystemFactsProvider> MakeLinuxSystemFacts(const std::string& root) {
  return std::make_shared<LinuxSystemFacts>(root);
}
