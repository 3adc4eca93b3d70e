// The Linux system facts over fixture trees of /proc and /sys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "facts/FixtureTree.h"
#include "framework/FolderItem.h"
#include "kit/LinuxFacts.h"
#include "kit/SystemInformation.h"

namespace {

using Files = FixtureFiles;

// Builds one /proc/cpuinfo processor block in the kernel's tab-and-colon layout, ending with the
// blank line that separates blocks. The processor number is always 0, so joining two calls gives
// two blocks that differ only in their fields.
std::string CpuInfo(const std::string& vendor, int family, int model, const std::string& modelName,
                    const std::string& mhz = "2294.684", const std::string& flags = "fpu vme de lm nx") {
  std::string block = "processor\t: 0\nvendor_id\t: " + vendor + "\ncpu family\t: " + std::to_string(family) +
                      "\nmodel\t\t: " + std::to_string(model) + "\nmodel name\t: " + modelName +
                      "\ncpu MHz\t\t: " + mhz + "\nflags\t\t: " + flags + "\n\n";
  return block;
}

// The cpufreq folder of the first CPU, relative to the fixture root; every sysfs speed case writes
// into it.
const std::string kCpufreq = "sys/devices/system/cpu/cpu0/cpufreq/";

// The cases walk the fallback order: base_frequency, then cpuinfo_max_freq, then the speed rated
// in the model name, then cpu MHz. The sysfs values are in kHz, so 2300000 gives 2.3e9 Hz. An
// unparsable or zero value passes to the next source, the rated "@ 2.30GHz" beats a cpu MHz of
// 800, and with no source left the answer is 0.
TEST(LinuxFacts, CpuSpeedTakesTheFirstSourceThatAnswers) {
  struct Case {
    const char* what;
    Files files;
    double hz;
  } cases[] = {
      {"base frequency first",
       {{kCpufreq + "base_frequency", "2300000\n"}, {kCpufreq + "cpuinfo_max_freq", "4700000\n"},
        {"proc/cpuinfo", CpuInfo("GenuineIntel", 6, 142, "Intel(R) Core(TM) i5-8259U CPU @ 2.30GHz")}},
       2.3e9},
      {"max frequency without base", {{kCpufreq + "cpuinfo_max_freq", "1800000\n"}}, 1.8e9},
      {"unreadable base falls through", {{kCpufreq + "base_frequency", "n/a\n"}, {kCpufreq + "cpuinfo_max_freq", "2600000"}},
       2.6e9},
      {"zero frequencies fall through to the rated speed",
       {{kCpufreq + "base_frequency", "0\n"}, {"proc/cpuinfo", CpuInfo("GenuineIntel", 6, 58, "Intel(R) Core(TM) i7 CPU @ 2.30GHz", "800.000")}},
       2.3e9},
      {"rated speed in MHz", {{"proc/cpuinfo", CpuInfo("GenuineIntel", 6, 14, "Genuine Intel(R) CPU T2300 @ 1660MHz")}},
       1.66e9},
      {"cpu MHz without a rated speed",
       {{"proc/cpuinfo", CpuInfo("AuthenticAMD", 23, 113, "AMD Ryzen 5 3600 6-Core Processor", "3593.250")}}, 3593.25e6},
      {"no source at all", {}, 0},
      {"cpuinfo without speed", {{"proc/cpuinfo", "processor\t: 0\nvendor_id\t: GenuineIntel\n"}}, 0},
  };
  for (const Case& c : cases) {
    FixtureTree t(c.files);
    // MakeLinuxSystemFacts reads below the given root, so the fixture tree stands in for /. Each
    // case gets a fresh provider.
    EXPECT_DOUBLE_EQ(MakeLinuxSystemFacts(t.Root())->CPUSpeed(), c.hz) << c.what;
  }
}

// CPUFamily returns the family as a four-byte block. Intel family 6 models map through the table,
// even the 32-bit Yonah row. Any other CPU whose flags hold the whole word lm gets Other64Bit, and
// a 32-bit CPU with no table row gets nullptr.
TEST(LinuxFacts, CpuFamilyMapsIntelModelsAndReportsOthersHonestly) {
  namespace F = LinuxFacts::CpuFamilies;
  const std::string intel = "GenuineIntel";
  struct Case {
    std::string vendor;
    int family, model;
    std::string flags;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {intel, 6, 0x0E, "fpu pae nx", F::Yonah},  // 32-bit Core Duo
      {intel, 6, 0x0F, "lm", F::Merom},         {intel, 6, 0x16, "lm", F::Merom},
      {intel, 6, 0x17, "lm", F::Penryn},        {intel, 6, 0x1D, "lm", F::Penryn},
      {intel, 6, 0x1A, "lm", F::Nehalem},       {intel, 6, 0x1E, "lm", F::Nehalem},
      {intel, 6, 0x25, "lm", F::Westmere},      {intel, 6, 0x2C, "lm", F::Westmere},
      {intel, 6, 0x2A, "lm", F::SandyBridge},   {intel, 6, 0x2D, "lm", F::SandyBridge},
      {intel, 6, 0x3A, "lm", F::IvyBridge},     {intel, 6, 0x3E, "lm", F::IvyBridge},
      {intel, 6, 0x3C, "lm", F::Haswell},       {intel, 6, 0x45, "lm", F::Haswell},
      {intel, 6, 0x46, "lm", F::Haswell},       {intel, 6, 0x3D, "lm", F::Broadwell},
      {intel, 6, 0x47, "lm", F::Broadwell},     {intel, 6, 0x4E, "lm", F::Skylake},
      {intel, 6, 0x5E, "lm", F::Skylake},       {intel, 6, 0x8E, "lm", F::KabyLake},
      {intel, 6, 0x9E, "lm", F::KabyLake},
      // Outside the table: 64-bit gives the family no table row uses, 32-bit gives nil.
      {intel, 6, 0xA5, "fpu lm nx", F::Other64Bit},
      {"AuthenticAMD", 23, 0x71, "fpu lm", F::Other64Bit},
      {"AuthenticAMD", 6, 0x0F, "fpu lm", F::Other64Bit},  // family 6 numbers mean nothing for AMD
      {intel, 15, 4, "fpu pae", std::nullopt},  // 32-bit NetBurst
      {intel, 6, 0x1C, "fpu lmx", std::nullopt},  // "lmx" is not "lm"
  };
  // The model name and speed are filler; only vendor, family, model and flags decide the family.
  for (const Case& c : cases) {
    FixtureTree t(Files{{"proc/cpuinfo", CpuInfo(c.vendor, c.family, c.model, "x", "1000", c.flags)}});
    auto block = MakeLinuxSystemFacts(t.Root())->CPUFamily();
    std::string what = c.vendor + " " + std::to_string(c.family) + "/" + std::to_string(c.model);
    if (!c.expected) {
      EXPECT_EQ(block, nullptr) << what;
      continue;
    }
    ASSERT_NE(block, nullptr) << what;
    ASSERT_EQ(block->Size(), 4u);
    // Little-endian bytes, whatever the block's own byte-order flag.
    std::uint32_t v = static_cast<std::uint32_t>(*c.expected);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(int(block->Byte(i)), int((v >> (8 * i)) & 0xFF)) << what;
  }
}

// The first block has model 0x3A and the second 0x0E. Getting IvyBridge shows that only the first
// processor is read. An empty tree gives nullptr.
TEST(LinuxFacts, CpuFamilyReadsOnlyTheFirstProcessorAndNeedsCpuinfo) {
  FixtureTree t(Files{{"proc/cpuinfo", CpuInfo("GenuineIntel", 6, 0x3A, "a") + CpuInfo("GenuineIntel", 6, 0x0E, "b")}});
  EXPECT_EQ(LinuxFacts::CpuFamily(t.Root()), LinuxFacts::CpuFamilies::IvyBridge);
  FixtureTree empty;
  EXPECT_EQ(MakeLinuxSystemFacts(empty.Root())->CPUFamily(), nullptr);
  // The sysctl entry points answer from the provider in use.
  SetSystemFactsProvider(MakeLinuxSystemFacts(t.Root()));
  auto byName = DarwinGlobalsQRV::SystemControlByNameQRV("hw.cpufamily");
  // Goes through the name-to-MIB translation. Both sysctl paths must reach the same provider and
  // give the same answer.
  auto byMib = DarwinGlobalsQRV::SystemControlQRV(DarwinGlobalsQRV::SystemControlNameToMIBQRV("hw.cpufamily"));
  SetSystemFactsProvider(nullptr);
  ASSERT_NE(byName, nullptr);
  ASSERT_NE(byMib, nullptr);
  EXPECT_EQ(byName->Int32Value(0), LinuxFacts::CpuFamilies::IvyBridge);
  EXPECT_EQ(byMib->Int32Value(0), LinuxFacts::CpuFamilies::IvyBridge);
}

// Online memory blocks are counted and multiplied by block_size_bytes, which is read as hex. So
// 8000000 means 0x8000000, and three blocks with online 1 give 3 * 0x8000000 bytes. Other files
// such as auto_online_blocks do not count. With no online block or an unreadable size, the answer
// is MemTotal in kB times 1024. A MemTotal in any other unit gives 0.
TEST(LinuxFacts, PhysicalMemoryCountsOnlineBlocksElseMemTotal) {
  const std::string mem = "sys/devices/system/memory/";
  const std::string meminfo = "MemTotal:       16314856 kB\nMemFree:         1234 kB\n";
  struct Case {
    const char* what;
    Files files;
    double bytes;
  } cases[] = {
      {"three of four blocks online",
       {{mem + "block_size_bytes", "8000000\n"}, {mem + "memory0/online", "1\n"}, {mem + "memory1/online", "1\n"},
        {mem + "memory32/online", "1\n"}, {mem + "memory33/online", "0\n"}, {mem + "auto_online_blocks", "online\n"},
        {"proc/meminfo", meminfo}},
       3.0 * 0x8000000},
      {"no memory blocks", {{"proc/meminfo", meminfo}}, 16314856.0 * 1024},
      {"block size but nothing online", {{mem + "block_size_bytes", "8000000\n"}, {mem + "memory0/online", "0\n"},
                                         {"proc/meminfo", meminfo}}, 16314856.0 * 1024},
      {"unreadable block size", {{mem + "block_size_bytes", "lots\n"}, {mem + "memory0/online", "1\n"},
                                 {"proc/meminfo", meminfo}}, 16314856.0 * 1024},
      {"MemTotal in an unknown unit", {{"proc/meminfo", "MemTotal: 12 MB\n"}}, 0},
      {"nothing", {}, 0},
  };
  for (const Case& c : cases) {
    FixtureTree t(c.files);
    EXPECT_DOUBLE_EQ(MakeLinuxSystemFacts(t.Root())->PhysicalRAM(), c.bytes) << c.what;
  }
}

// cardN folders are taken in order of their number, so card2 is read before card10 even though it
// sorts after it as a string. The first mem_info_vram_total wins. Connector folders such as
// card0-HDMI-A-1 are skipped, and a negative value counts as missing, giving 0.
TEST(LinuxFacts, VideoMemoryComesFromTheFirstCardThatReportsIt) {
  const std::string drm = "sys/class/drm/";
  struct Case {
    const char* what;
    Files files;
    std::int64_t bytes;
  } cases[] = {
      {"integrated card without, discrete card with",
       {{drm + "card0/device/vendor", "0x8086\n"}, {drm + "card1/device/vendor", "0x1002\n"},
        {drm + "card1/device/mem_info_vram_total", "4294967296\n"}, {drm + "card1-DP-1/status", "connected\n"}},
       4294967296},
      {"cards ordered by number, not by name",
       {{drm + "card10/device/mem_info_vram_total", "1073741824\n"}, {drm + "card2/device/mem_info_vram_total", "2147483648\n"}},
       2147483648},
      {"a connector folder is no card", {{drm + "card0-HDMI-A-1/device/mem_info_vram_total", "1024\n"}}, 0},
      {"no driver reports it", {{drm + "card0/device/vendor", "0x10de\n"}}, 0},
      {"garbage", {{drm + "card0/device/mem_info_vram_total", "-5\n"}}, 0},
      {"no DRM at all", {}, 0},
  };
  for (const Case& c : cases) {
    FixtureTree t(c.files);
    EXPECT_EQ(MakeLinuxSystemFacts(t.Root())->MacVRAMSize(), c.bytes) << c.what;
  }
}

// The trailing newline is trimmed. A product name of only blanks, or no file at all, gives an
// empty model.
TEST(LinuxFacts, ModelIsTheDmiProductName) {
  FixtureTree mac(Files{{"sys/class/dmi/id/product_name", "MacBookPro11,1\n"}});
  EXPECT_EQ(MakeLinuxSystemFacts(mac.Root())->MacModel(), "MacBookPro11,1");
  FixtureTree blank(Files{{"sys/class/dmi/id/product_name", "  \n"}});
  EXPECT_EQ(MakeLinuxSystemFacts(blank.Root())->MacModel(), "");
  FixtureTree none;
  EXPECT_EQ(MakeLinuxSystemFacts(none.Root())->MacModel(), "");
}

// Measures the real file system under the temporary folder, so only bounds can be checked: the
// total is positive and at least the free size. A missing path gives 0 for both.
TEST(LinuxFacts, VolumeSizesComeFromTheFileSystem) {
  FixtureTree t;
  auto facts = MakeLinuxSystemFacts(t.Root());
  EXPECT_GT(facts->VolumeSize(t.Root()), 0);
  EXPECT_GE(facts->VolumeSize(t.Root()), facts->VolumeFreeSize(t.Root()));
  EXPECT_EQ(facts->VolumeSize(t.Path("missing")), 0);
  EXPECT_EQ(facts->VolumeFreeSize(t.Path("missing")), 0);
}

// Sets an environment variable for one scope. On destruction it restores the earlier value, or
// removes the variable if it was unset before.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied because the pointer getenv returns may not stay valid once setenv
    // changes the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

private:
  // Kept as a pointer, not a copy, so the name passed in must outlive the object; the tests pass
  // string literals.
  const char* name_;
  std::optional<std::string> old_;
};

// The XDG variables hold absolute paths, and the fixture files sit at the same paths below the
// root. The expected NativePath therefore shows that the lookup joins the root to each folder. The
// cases show that a file name matches in any case and that X-BundleIdentifier counts only in the
// [Desktop Entry] group. They also show that the user folder is searched first, Hidden=true there
// hides the system entry, and Type=Link is not an application.
TEST(LinuxFacts, ApplicationLookUpFindsDesktopEntriesByIdentifier) {
  ScopedEnv home("XDG_DATA_HOME", "/home/u/.local/share");
  ScopedEnv dirs("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  const std::string user = "home/u/.local/share/applications/", sys = "usr/share/applications/";
  const std::string app = "[Desktop Entry]\nType=Application\nName=Store\nExec=store\n";
  struct Case {
    const char* what;
    Files files;
    std::string found;  // relative path, empty for nil
  } cases[] = {
      {"by file name", {{sys + "com.apple.appstore.desktop", app}}, sys + "com.apple.appstore.desktop"},
      {"by file name in another case", {{sys + "com.Apple.AppStore.desktop", app}}, sys + "com.Apple.AppStore.desktop"},
      {"by bundle identifier key",
       {{sys + "store.desktop", app + "X-BundleIdentifier=com.apple.appstore\n"}}, sys + "store.desktop"},
      {"key in another group does not count",
       {{sys + "store.desktop", app + "[Desktop Action x]\nX-BundleIdentifier=com.apple.appstore\n"}}, ""},
      {"the user's entry comes first",
       {{user + "com.apple.appstore.desktop", app}, {sys + "com.apple.appstore.desktop", app}},
       user + "com.apple.appstore.desktop"},
      {"a hidden user entry deletes the system one",
       {{user + "com.apple.appstore.desktop", "[Desktop Entry]\nHidden=true\n"}, {sys + "com.apple.appstore.desktop", app}},
       ""},
      {"a link is no application", {{sys + "com.apple.appstore.desktop", "[Desktop Entry]\nType=Link\nURL=x\n"}}, ""},
      {"other applications only", {{sys + "org.example.editor.desktop", app}}, ""},
      {"no folders", {}, ""},
  };
  for (const Case& c : cases) {
    FixtureTree t(c.files);
    // Every case looks up the same identifier; empty found means nullptr is expected.
    auto item = MakeLinuxSystemFacts(t.Root())->FindApplication("com.apple.appstore");
    if (c.found.empty()) {
      EXPECT_EQ(item, nullptr) << c.what;
    } else {
      ASSERT_NE(item, nullptr) << c.what;
      EXPECT_EQ(item->NativePath(), t.Path(c.found)) << c.what;
    }
  }
}

// XDG_DATA_HOME comes first, then each XDG_DATA_DIRS entry with applications appended. Relative
// entries are dropped and a trailing slash does not double.
TEST(LinuxFacts, ApplicationFoldersFollowTheEnvironment) {
  {
    ScopedEnv home("XDG_DATA_HOME", "/data");
    ScopedEnv dirs("XDG_DATA_DIRS", "/a:relative:/b/");
    EXPECT_EQ(LinuxFacts::ApplicationFolders(),
              (std::vector<std::string>{"/data/applications", "/a/applications", "/b/applications"}));
  }
  // These variables are empty rather than unset, and they still fall back to $HOME/.local/share
  // and the two system share folders. The inner block above has already restored the earlier
  // values before these are set.
  ScopedEnv home("XDG_DATA_HOME", "");
  ScopedEnv homeDir("HOME", "/home/x");
  ScopedEnv dirs("XDG_DATA_DIRS", "");
  EXPECT_EQ(LinuxFacts::ApplicationFolders(),
            (std::vector<std::string>{"/home/x/.local/share/applications", "/usr/local/share/applications",
                                      "/usr/share/applications"}));
}

}  // namespace
