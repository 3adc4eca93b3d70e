/*
 * Answers the machine-fact queries on Linux. Each fact comes from LinuxFacts, read below a root
 * folder that is fixed at construction. Volume sizes come from statvfs on the path the caller
 * passes. CPUFamily packs a known family number into a four-byte little-endian block. The class
 * sits in an anonymous namespace, so instances come only from MakeLinuxSystemFacts.
 */
#include <sys/statvfs.h>

#include "framework/FolderItem.h"
#include "kit/LinuxFacts.h"
#include "kit/SystemInformation.h"

namespace {
class LinuxSystemFacts : public SystemFactsProvider {
public:
  explicit LinuxSystemFacts(std::string root) : root_(std::move(root)) {}
  double CPUSpeed() override { return LinuxFacts::CpuSpeedHz(root_); }
  double PhysicalRAM() override { return static_cast<double>(LinuxFacts::PhysicalMemoryBytes(root_)); }
  std::int64_t MacVRAMSize() override { return LinuxFacts::VideoMemoryBytes(root_); }
  std::string MacModel() override { return LinuxFacts::ModelIdentifier(root_); }
  std::shared_ptr<MemoryBlock> CPUFamily() override {
    auto family = LinuxFacts::CpuFamily(root_);
    // An unknown family gives null, not a block holding zero.
    if (!family) return nullptr;
    auto block = std::make_shared<MemoryBlock>(4);
    block->LittleEndian = true;
    block->SetInt32Value(0, *family);
    return block;
  }
  std::int64_t VolumeSize(const std::string& path) override {
    struct statvfs s {};
    // A failing statvfs, for example on a missing path, gives 0, the interface's value for
    // unknown.
    if (statvfs(path.c_str(), &s) != 0) return 0;
    // Total is block count times fragment size: 1000 blocks of 4096 bytes give 4,096,000.
    return static_cast<std::int64_t>(s.f_blocks) * static_cast<std::int64_t>(s.f_frsize);
  }
  std::int64_t VolumeFreeSize(const std::string& path) override {
    struct statvfs s {};
    if (statvfs(path.c_str(), &s) != 0) return 0;
    // f_bavail counts only blocks open to unprivileged users, so the result can be below the truly
    // free space.
    return static_cast<std::int64_t>(s.f_bavail) * static_cast<std::int64_t>(s.f_frsize);
  }
  std::shared_ptr<FolderItem> FindApplication(const std::string& bundleIdentifier) override {
    std::string path = LinuxFacts::FindDesktopEntry(root_, bundleIdentifier, LinuxFacts::ApplicationFolders());
    return path.empty() ? nullptr : FolderItem::FromPath(path);
  }

private:
  std::string root_;
};
}  // namespace

std::shared_ptr<SystemFactsProvider> MakeLinuxSystemFacts(const std::string& root) {
  return std::make_shared<LinuxSystemFacts>(root);
}
