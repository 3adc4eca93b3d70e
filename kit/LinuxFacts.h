#pragma once
// Readers of machine facts from the Linux sources below a root folder: "/" on the live system,
// a fixture tree in tests. Standard library only, so that the helper commands share them.
// Every reader reports a fact it cannot find as its missing value (0, empty, nullopt).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LinuxFacts {

// root joined with an absolute path ("/" and "" stand for the live system).
std::string Under(const std::string& root, const std::string& path);
// The whole of a small file, at most maxBytes; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes = 4u << 20);
// The first line of a file, trimmed; empty when missing.
std::string ReadLineFile(const std::string& path);
std::string Trim(std::string_view text);
// An unsigned number in decimal or, with a leading 0x, hexadecimal; the whole text must be it.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text);
// The names in a folder that are a prefix followed by a decimal index ("card0", "hci1"),
// ordered by that index.
std::vector<std::string> IndexedEntries(const std::string& folder, std::string_view prefix);

// The first processor block of /proc/cpuinfo.
struct CpuInfo {
  std::string vendor;      // vendor_id
  int family = -1;         // cpu family
  int model = -1;          // model
  std::string modelName;   // model name
  double mhz = 0;          // cpu MHz
  bool hasFlags = false;   // a flags line was present
  bool longMode = false;   // flags hold "lm": the processor runs 64-bit code
};
std::optional<CpuInfo> ReadCpuInfo(const std::string& root);

// Clock speed in hertz: cpufreq base_frequency, else cpuinfo_max_freq, else the rated speed
// in the model name, else cpuinfo's "cpu MHz"; 0 when none is known.
double CpuSpeedHz(const std::string& root);
// The rated speed of a model name such as "... CPU @ 2.30GHz"; 0 when it gives none.
double RatedSpeedHz(std::string_view modelName);

// Processor families as hw.cpufamily reports them.
namespace CpuFamilies {
constexpr std::int32_t Yonah = 0x73D67300;
constexpr std::int32_t Merom = 0x426F69EF;
constexpr std::int32_t Penryn = 0x78EA4FBC;
constexpr std::int32_t Nehalem = 0x6B5A4CD2;
constexpr std::int32_t Westmere = 0x573B5EEC;
constexpr std::int32_t SandyBridge = 0x5490B78C;
constexpr std::int32_t IvyBridge = 0x1F65E835;
constexpr std::int32_t Haswell = 0x10B282DC;
constexpr std::int32_t Broadwell = 0x582ED09C;
constexpr std::int32_t Skylake = 0x37FC219F;
constexpr std::int32_t KabyLake = 0x0F817246;
// Any other processor that runs 64-bit code (other vendors, newer Intel models): the
// conventional "unknown family" value 0, which no known family uses.
constexpr std::int32_t Other64Bit = 0;
}  // namespace CpuFamilies

// The family of a processor: Intel family 6 models by the table above; any other processor
// with long mode gives Other64Bit; a 32-bit processor outside the table gives nullopt, since
// no family value tells "32-bit, unknown".
std::optional<std::int32_t> CpuFamilyOf(const CpuInfo& cpu);
std::optional<std::int32_t> CpuFamily(const std::string& root);

// Installed memory: online memory blocks times the block size, else MemTotal; 0 when unknown.
std::uint64_t PhysicalMemoryBytes(const std::string& root);

// A DRM graphics card of /sys/class/drm.
struct DrmCard {
  std::string name;        // card0
  std::string driver;      // amdgpu; empty when unknown
  std::string vendorId;    // 0x1002; empty when unknown
  std::string deviceId;    // empty when unknown
  std::uint64_t vramBytes = 0;  // 0 when the driver does not report it
};
std::vector<DrmCard> DrmCards(const std::string& root);
// Video memory of the first card whose driver reports it; 0 otherwise.
std::int64_t VideoMemoryBytes(const std::string& root);

// The DMI product name (a Mac running Linux reports its model identifier there); empty when missing.
std::string ModelIdentifier(const std::string& root);

// The folders of desktop entries in search order (XDG_DATA_HOME, then XDG_DATA_DIRS), from the
// environment with the standard defaults.
std::vector<std::string> ApplicationFolders();
// The desktop entry of an application whose file name (without ".desktop") or
// X-BundleIdentifier key equals the identifier, ignoring case. The first folder that has the
// entry decides; an entry marked Hidden (deleted) counts as none. Empty when none is found.
std::string FindDesktopEntry(const std::string& root, const std::string& identifier,
                             const std::vector<std::string>& folders);

}  // namespace LinuxFacts
