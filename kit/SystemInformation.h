#pragma once
// Facts about the machine, behind one provider so that tests can put in a fixture.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/MemoryBlock.h"

class FolderItem;

class SystemFactsProvider {
public:
  virtual ~SystemFactsProvider() = default;
  // Processor clock in hertz; 0 when unknown.
  virtual double CPUSpeed() = 0;
  // Physical memory in bytes; 0 when unknown.
  virtual double PhysicalRAM() = 0;
  // Video memory in bytes; 0 when unknown.
  virtual std::int64_t MacVRAMSize() = 0;
  // The model identifier; empty when unknown.
  virtual std::string MacModel() = 0;
  // The processor family in the 4 bytes of a little-endian block; nil when unknown.
  virtual std::shared_ptr<MemoryBlock> CPUFamily() = 0;
  // Total and free bytes of the volume that holds path; 0 when unknown.
  virtual std::int64_t VolumeSize(const std::string& path) = 0;
  virtual std::int64_t VolumeFreeSize(const std::string& path) = 0;
  // The application with that bundle identifier, or nil.
  virtual std::shared_ptr<FolderItem> FindApplication(const std::string& bundleIdentifier) = 0;
};

// The provider in use: the Linux machine's unless a test set another.
SystemFactsProvider& SystemFacts();
void SetSystemFactsProvider(std::shared_ptr<SystemFactsProvider> provider);
// The Linux provider reading /proc, /sys and friends below root.
std::shared_ptr<SystemFactsProvider> MakeLinuxSystemFacts(const std::string& root = "/");

// A provider of fixed values for tests.
class FixtureSystemFacts : public SystemFactsProvider {
public:
  double cpuSpeed = 0, physicalRAM = 0;
  std::int64_t vramSize = 0;
  std::string model;
  bool hasFamily = false;
  std::int32_t family = 0;
  std::int64_t volumeSize = 0, volumeFree = 0;
  std::string appStorePath;  // empty: not installed

  double CPUSpeed() override { return cpuSpeed; }
  double PhysicalRAM() override { return physicalRAM; }
  std::int64_t MacVRAMSize() override { return vramSize; }
  std::string MacModel() override { return model; }
  std::shared_ptr<MemoryBlock> CPUFamily() override;
  std::int64_t VolumeSize(const std::string&) override { return volumeSize; }
  std::int64_t VolumeFreeSize(const std::string&) override { return volumeFree; }
  std::shared_ptr<FolderItem> FindApplication(const std::string& bundleIdentifier) override;
};

// The kit's operations as the program calls them.
namespace SystemInformationQRV {
double CPUSpeed();
double PhysicalRAM();
std::int64_t MacVRAMSize();
std::string MacModel();
}  // namespace SystemInformationQRV

namespace DarwinGlobalsQRV {
// "hw.cpufamily" is the one name answered; nil otherwise or when unknown.
std::shared_ptr<MemoryBlock> SystemControlByNameQRV(const std::string& name);
std::shared_ptr<MemoryBlock> SystemControlNameToMIBQRV(const std::string& name);
std::shared_ptr<MemoryBlock> SystemControlQRV(const std::shared_ptr<MemoryBlock>& mib);
}  // namespace DarwinGlobalsQRV

std::int64_t VolumeSizeQRV(const std::shared_ptr<FolderItem>& volume);
std::int64_t VolumeFreeSizeQRV(const std::shared_ptr<FolderItem>& volume);

namespace LaunchServicesGlobalsQRV {
std::shared_ptr<FolderItem> LaunchServicesFindApplicationForInfoQRV(const std::string& creator,
                                                                    const std::string& bundleIdentifier,
                                                                    const std::string& name);
}  // namespace LaunchServicesGlobalsQRV
