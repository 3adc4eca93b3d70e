/*
 * Routes every kit-level system query through one process-wide provider. The provider becomes the
 * Linux one rooted at "/" on first use unless another was set. The namespaced free functions only
 * forward to it. The control-name functions answer just "hw.cpufamily", either by name or by an
 * 8-byte MIB, and give null for anything else.
 */
#include "kit/SystemInformation.h"

#include "framework/Exceptions.h"
#include "framework/FolderItem.h"

namespace {
std::shared_ptr<SystemFactsProvider>& Current() {
  // A function-local static exists before its first use, whatever the static initialisation order.
  static std::shared_ptr<SystemFactsProvider> p;
  return p;
}
// The MIB of "hw.cpufamily" (CTL_HW, HW_CPUFAMILY as the kit numbers it).
constexpr std::int32_t kMibHw = 6, kMibCpuFamily = 108;
}  // namespace

SystemFactsProvider& SystemFacts() {
  auto& p = Current();
  // Created lazily. After SetSystemFactsProvider(nullptr), the next call builds a fresh Linux
  // provider.
  if (!p) p = MakeLinuxSystemFacts("/");
  return *p;
}

void SetSystemFactsProvider(std::shared_ptr<SystemFactsProvider> provider) { Current() = std::move(provider); }

std::shared_ptr<MemoryBlock> FixtureSystemFacts::CPUFamily() {
  if (!hasFamily) return nullptr;
  auto b = std::make_shared<MemoryBlock>(4);
  b->SetInt32Value(0, family);
  return b;
}

std::shared_ptr<FolderItem> FixtureSystemFacts::FindApplication(const std::string&) {
  return appStorePath.empty() ? nullptr : FolderItem::FromPath(appStorePath);
}

namespace SystemInformationQRV {
double CPUSpeed() { return SystemFacts().CPUSpeed(); }
double PhysicalRAM() { return SystemFacts().PhysicalRAM(); }
std::int64_t MacVRAMSize() { return SystemFacts().MacVRAMSize(); }
std::string MacModel() { return SystemFacts().MacModel(); }
}  // namespace SystemInformationQRV

namespace DarwinGlobalsQRV {
std::shared_ptr<MemoryBlock> SystemControlByNameQRV(const std::string& name) {
  if (name != "hw.cpufamily") return nullptr;
  return SystemFacts().CPUFamily();
}

std::shared_ptr<MemoryBlock> SystemControlNameToMIBQRV(const std::string& name) {
  if (name != "hw.cpufamily") return nullptr;
  // The MIB holds two 32-bit values, at offsets 0 and 4. SystemControlQRV checks for exactly
  // these.
  auto mib = std::make_shared<MemoryBlock>(8);
  mib->SetInt32Value(0, kMibHw);
  mib->SetInt32Value(4, kMibCpuFamily);
  return mib;
}

std::shared_ptr<MemoryBlock> SystemControlQRV(const std::shared_ptr<MemoryBlock>& mib) {
  // A null MIB, a MIB of another size, or one with other values gives null.
  if (!mib || mib->Size() != 8 || mib->Int32Value(0) != kMibHw || mib->Int32Value(4) != kMibCpuFamily)
    return nullptr;
  return SystemFacts().CPUFamily();
}
}  // namespace DarwinGlobalsQRV

std::int64_t VolumeSizeQRV(const std::shared_ptr<FolderItem>& volume) {
  // Only the volume's native path reaches the provider.
  return SystemFacts().VolumeSize(NotNil(volume, "no volume")->NativePath());
}

std::int64_t VolumeFreeSizeQRV(const std::shared_ptr<FolderItem>& volume) {
  return SystemFacts().VolumeFreeSize(NotNil(volume, "no volume")->NativePath());
}

namespace LaunchServicesGlobalsQRV {
// The creator and name arguments are ignored. The lookup uses the bundle identifier alone.
std::shared_ptr<FolderItem> LaunchServicesFindApplicationForInfoQRV(const std::string&,
                                                                    const std::string& bundleIdentifier,
                                                                    const std::string&) {
  return SystemFacts().FindApplication(bundleIdentifier);
}
}  // namespace LaunchServicesGlobalsQRV
