// The system_profiler helper, run as a child process over fixture trees. Besides the exact
// lines, each report is read back the way the program's probes read it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "facts/FixtureTree.h"

namespace {

struct ProfilerRun {
  // Stays -1 when the helper did not finish within the wait or did not exit normally.
  int exitCode = -1;
  std::string out, err;
};

ProfilerRun Profiler(const QStringList& args) {
  QProcess p;
  p.start(SYSTEM_PROFILER, args);
  ProfilerRun r;
  // Waits up to 60 seconds; output is read only after a normal exit.
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return r;
  r.exitCode = p.exitCode();
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  return r;
}

std::string Report(const FixtureTree& t, const char* type) {
  // "--root" makes the helper read the fixture tree instead of the real system files.
  ProfilerRun r = Profiler({"--root", QString::fromStdString(t.Root()), type});
  // A report counts only if the helper exits with 0 and writes nothing to standard error.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  return r.out;
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  return b == std::string::npos ? "" : s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Splits only at LF and trims each line, so a CR before the LF is removed; a final newline yields
// a last empty line, which StorageState treats as the end of a block.
std::vector<std::string> Lines(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = report.find('\n', start);
    lines.push_back(Trim(report.substr(start, end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Matches whole trimmed lines, so "Medium Type: SSD" does not match inside a longer line.
bool Has(const std::string& report, const std::string& trimmedLine) {
  auto lines = Lines(report);
  return std::find(lines.begin(), lines.end(), trimmedLine) != lines.end();
}

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The storage probe's verdict: 1 SSD, -1 SSD and rotational, 0 otherwise.
int StorageState(const std::string& report) {
  auto lines = Lines(report);
  std::size_t i = 0, n = lines.size();
  while (i < n && lines[i] != "Mount Point: /") ++i;
  for (++i; i < n; ++i) {
    // An empty line before a drive header ends the volume's block without a drive, giving 0.
    if (lines[i].empty()) return 0;
    if (lines[i] == "Physical Volumes:" || lines[i] == "Physical Drive:") break;
  }
  int state = 0;
  bool rotational = false;
  for (++i; i < n && !lines[i].empty(); ++i) {
    if (lines[i].rfind("Medium Type:", 0) != 0) continue;
    // Both media seen in the block, e.g. an SSD line then a Rotational line, give state 1 with
    // rotational set, which returns -1.
    if (Contains(lines[i], "SSD")) state = 1;
    if (Contains(lines[i], "Rotational")) rotational = true;
  }
  return state == 1 && rotational ? -1 : state;
}

// The display probe's size: the number after ": " on the first "VRAM " line.
long long FirstVram(const std::string& report) {
  for (const std::string& line : Lines(report)) {
    if (line.rfind("VRAM ", 0) != 0) continue;
    std::size_t colon = line.find(": ");
    // atoll stops at the unit, so "VRAM (Total): 8192 MB" gives 8192; a VRAM line without ": "
    // gives 0.
    return colon == std::string::npos ? 0 : std::atoll(line.c_str() + colon + 2);
  }
  return 0;
}

// The Bluetooth probe's reading: the LMP version (0x prefix read as hexadecimal) and LE flag.
struct Bluetooth {
  long long lmp = 0;
  bool lowEnergy = false;
  // Set only by a positive LMP version or a low-energy "Yes", the same findings a probe acts on.
  bool found = false;
};
Bluetooth ReadBluetooth(const std::string& report) {
  Bluetooth b;
  for (const std::string& line : Lines(report)) {
    std::size_t colon = line.find(':');
    std::string key = Trim(line.substr(0, colon));
    // With no second colon, find returns npos and the length wraps to a huge value, which substr
    // cuts at the end of the line.
    std::string value = colon == std::string::npos ? "" : Trim(line.substr(colon + 1, line.find(':', colon + 1) - colon - 1));
    if (key == "LMP Version") {
      // Only a lowercase "0x" prefix switches to hexadecimal: "0xa" gives 10; a value of 0 leaves
      // lmp and found unchanged.
      long long n = value.rfind("0x", 0) == 0 ? std::strtoll(value.c_str() + 2, nullptr, 16) : std::atoll(value.c_str());
      if (n > 0) b.lmp = n, b.found = true;
    } else if (key == "Bluetooth Low Energy Supported" && value.substr(0, 3) == "Yes") {
      b.lowEnergy = b.found = true;
    }
  }
  return b;
}

// A mount table line for /proc only, so a table holding just this line has no root mount.
const std::string kRootExt4 = "22 28 0:21 / /proc rw,relatime - proc proc rw\n";

// --- Storage -------------------------------------------------------------------------------

TEST(SystemProfiler, StorageOfAPartitionOnAnSsd) {
  const std::string nvme = "sys/devices/pci0000:00/0000:00:1d.0/nvme/nvme0/nvme0n1";
  // The root mount names block device 259:2; /home is on another partition of the same disk.
  FixtureTree t(FixtureFiles{{"proc/self/mountinfo", kRootExt4 +
                                             "28 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
                                             "30 28 259:3 / /home rw,relatime - ext4 /dev/nvme0n1p3 rw\n"},
                 {nvme + "/queue/rotational", "0\n"},
                 {nvme + "/device/model", "Fixture SSD 512GB   \n"},
                 {nvme + "/removable", "0\n"},
                 {nvme + "/nvme0n1p2/partition", "2\n"}});
  // The sys/dev/block link leads from the device number to the partition folder; the disk folder
  // above it holds queue/rotational "0", which must print as an SSD medium.
  t.LinkTo("sys/dev/block/259:2", nvme + "/nvme0n1p2");
  std::string r = Report(t, "SPStorageDataType");
  for (const char* line : {"Storage:", "nvme0n1p2:", "Mount Point: /", "File System: ext4", "BSD Name: nvme0n1p2",
                           "Physical Drive:", "Device Name: Fixture SSD 512GB", "Medium Type: SSD"})
    EXPECT_TRUE(Has(r, line)) << line << "\n" << r;
  EXPECT_EQ(StorageState(r), 1) << r;
}

TEST(SystemProfiler, StorageFollowsMappedDevicesToTheirDisks) {
  const std::string sda = "sys/devices/pci0000:00/ata1/host0/block/sda", sdb = "sys/devices/pci0000:00/ata2/host1/block/sdb";
  const std::string dm0 = "sys/devices/virtual/block/dm-0";
  FixtureTree t(FixtureFiles{{"proc/self/mountinfo", kRootExt4 + "28 1 254:0 / / rw - ext4 /dev/mapper/vg-root rw\n"},
                 {sda + "/queue/rotational", "1\n"},
                 {sda + "/sda2/partition", "2\n"},
                 {sdb + "/queue/rotational", "0\n"},
                 {sdb + "/sdb1/partition", "1\n"},
                 {dm0 + "/dm/name", "vg-root\n"}});
  // The root is a mapped device whose slaves are sda2 on a rotational disk and sdb1 on a disk with
  // rotational "0".
  t.LinkTo("sys/dev/block/254:0", dm0).LinkTo(dm0 + "/slaves/sda2", sda + "/sda2").LinkTo(dm0 + "/slaves/sdb1", sdb + "/sdb1");
  std::string r = Report(t, "SPStorageDataType");
  auto lines = Lines(r);
  // Gives the index of the first exactly matching line, or the line count when none matches, so a
  // missing heading fails the order checks.
  auto at = [&](const char* l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
  EXPECT_TRUE(Has(r, "Physical Volumes:")) << r;
  EXPECT_FALSE(Has(r, "Physical Drive:")) << r;
  EXPECT_LT(at("sda:"), at("Medium Type: Rotational")) << r;
  EXPECT_LT(at("sdb:"), at("Medium Type: SSD")) << r;
  EXPECT_EQ(StorageState(r), -1) << r;
}

TEST(SystemProfiler, StorageFindsAnonymousDevicesThroughTheirSource) {
  // btrfs on an encrypted partition: the mount has no block device number, its source a
  // /dev/mapper link to the mapped device.
  const std::string nvme = "sys/devices/pci0000:00/nvme/nvme0/nvme0n1", dm1 = "sys/devices/virtual/block/dm-1";
  FixtureTree t(FixtureFiles{{"proc/self/mountinfo", kRootExt4 + "28 1 0:35 /@ / rw - btrfs /dev/mapper/crypt rw\n"},
                 {nvme + "/queue/rotational", "0\n"},
                 {nvme + "/nvme0n1p3/partition", "3\n"}});
  // The mount's source link leads to dm-1, which is followed through sys/class/block to its slave
  // partition on a non-rotational disk.
  t.Link("dev/mapper/crypt", "../dm-1").LinkTo("sys/class/block/dm-1", dm1).LinkTo(dm1 + "/slaves/nvme0n1p3", nvme + "/nvme0n1p3");
  std::string r = Report(t, "SPStorageDataType");
  EXPECT_TRUE(Has(r, "BSD Name: dm-1")) << r;
  EXPECT_TRUE(Has(r, "File System: btrfs")) << r;
  EXPECT_EQ(StorageState(r), 1) << r;
}

TEST(SystemProfiler, StorageLeavesOutWhatItCannotLearn) {
  const std::string sda = "sys/devices/pci0000:00/ata1/block/sda", dm = "sys/devices/virtual/block/";
  struct Case {
    const char* what;
    std::string mountinfo;
    bool mountPoint, drive;
    int state;
  } cases[] = {
      {"rotational disk", "28 1 8:1 / / rw - ext4 /dev/sda1 rw\n", true, true, 0},
      {"overlay root without a disk", "28 1 0:50 / / rw - overlay overlay rw,lowerdir=/a\n", true, false, 0},
      {"disk without a rotational flag", "28 1 8:17 / / rw - ext4 /dev/sdb1 rw\n", true, true, 0},
      {"a loop of mapped devices", "28 1 254:5 / / rw - ext4 /dev/dm-5 rw\n", true, false, 0},
      {"root not mounted", kRootExt4, false, false, 0},
      {"no mount table", "", false, false, 0},
  };
  for (const Case& c : cases) {
    FixtureTree t(FixtureFiles{{sda + "/queue/rotational", "1\n"}, {sda + "/sda1/partition", "1\n"},
                   {"sys/devices/pci0000:00/ata2/block/sdb/sdb1/partition", "1\n"}});
    // The "no mount table" case writes no mountinfo file at all.
    if (!c.mountinfo.empty()) t.File("proc/self/mountinfo", c.mountinfo);
    t.LinkTo("sys/dev/block/8:1", sda + "/sda1").LinkTo("sys/dev/block/8:17", "sys/devices/pci0000:00/ata2/block/sdb/sdb1");
    t.Folder(dm + "dm-5").Folder(dm + "dm-6").LinkTo("sys/dev/block/254:5", dm + "dm-5");
    // dm-5 and dm-6 list each other as slaves, so following slaves never reaches a disk; the
    // helper must still exit with 0 and print no drive.
    t.LinkTo(dm + "dm-5/slaves/dm-6", dm + "dm-6").LinkTo(dm + "dm-6/slaves/dm-5", dm + "dm-5");
    std::string r = Report(t, "SPStorageDataType");
    EXPECT_EQ(Has(r, "Mount Point: /"), c.mountPoint) << c.what << "\n" << r;
    EXPECT_EQ(Has(r, "Physical Drive:"), c.drive) << c.what << "\n" << r;
    // Only the rotational case may print a Rotational medium, and no case may print SSD.
    EXPECT_EQ(Contains(r, "Medium Type: Rotational"), std::string(c.what) == "rotational disk") << c.what << "\n" << r;
    EXPECT_FALSE(Contains(r, "SSD")) << c.what;
    EXPECT_EQ(StorageState(r), c.state) << c.what;
    if (!c.mountPoint) {
      // Without a root mount the helper prints nothing at all.
      EXPECT_EQ(r, "") << c.what;
    }
  }
}

// --- Displays ------------------------------------------------------------------------------

TEST(SystemProfiler, DisplaysListVideoMemoryInMegabytes) {
  const std::string drm = "sys/class/drm/";
  // card1 reports 8589934592 bytes (8192 MB) and card2 reports 4294967296 (4096 MB); card1-DP-1 is
  // not a card folder and must not be reported.
  FixtureTree t(FixtureFiles{{drm + "card0/device/vendor", "0x8086\n"},
                 {drm + "card1/device/vendor", "0x1002\n"},
                 {drm + "card1/device/device", "0x67df\n"},
                 {drm + "card1/device/mem_info_vram_total", "8589934592\n"},
                 {drm + "card2/device/mem_info_vram_total", "4294967296\n"},
                 {drm + "card1-DP-1/status", "connected\n"}});
  // The driver link's last component names card1's heading, "amdgpu (card1):".
  t.Link(drm + "card1/device/driver", "../../../../bus/pci/drivers/amdgpu");
  std::string r = Report(t, "SPDisplaysDataType");
  for (const char* line : {"Graphics/Displays:", "card0:", "Vendor: Intel (0x8086)", "amdgpu (card1):",
                           "VRAM (Total): 8192 MB", "Vendor: AMD (0x1002)", "Device ID: 0x67df", "VRAM (Total): 4096 MB"})
    EXPECT_TRUE(Has(r, line)) << line << "\n" << r;
  EXPECT_FALSE(Contains(r, "card1-DP-1")) << r;
  EXPECT_EQ(FirstVram(r), 8192) << r;  // gigabyte sizes still come out in MB
}

TEST(SystemProfiler, DisplaysWithoutReportedMemoryGiveNoSize) {
  FixtureTree none;
  EXPECT_EQ(Report(none, "SPDisplaysDataType"), "");
  // 524288 bytes is half a megabyte; the card is still listed but with no VRAM line.
  FixtureTree small(FixtureFiles{{"sys/class/drm/card0/device/mem_info_vram_total", "524288\n"}});
  std::string r = Report(small, "SPDisplaysDataType");
  EXPECT_TRUE(Has(r, "card0:")) << r;
  EXPECT_EQ(FirstVram(r), 0) << r;
  EXPECT_FALSE(Contains(r, "VRAM")) << r;
}

// --- Bluetooth -----------------------------------------------------------------------------

TEST(SystemProfiler, BluetoothReportsWhatTheKernelTells) {
  const std::string debug = "sys/kernel/debug/bluetooth/";
  // The first fixture has an "LE:" row and the second has none; only the first is expected to
  // print low energy as supported.
  const std::string withLe = " 0: ff fe 0f fe db ff 7b 87\n 1: 07 00 00 00 00 00 00 00\nLE: bf 01 00 00 00 00 00 00\n";
  const std::string withoutLe = " 0: ff ff 8f fe 9b f9 00 80\n";
  struct Case {
    const char* what;
    FixtureFiles files;
    std::vector<std::string> lines, absent;
    Bluetooth read;
  } cases[] = {
      {"Bluetooth 4.2 with LE",
       {{debug + "hci0/hci_version", "8\n"}, {debug + "hci0/features", withLe}},
       {"Bluetooth:", "Name: hci0", "LMP Version: 0x8", "Bluetooth Low Energy Supported: Yes"},
       {},
       {8, true, true}},
      {"version above 9 in hexadecimal", {{debug + "hci0/hci_version", "10\n"}}, {"LMP Version: 0xa"},
       {"Bluetooth Low Energy Supported: Yes"}, {10, false, true}},
      {"classic controller", {{debug + "hci0/features", withoutLe}}, {"Bluetooth Low Energy Supported: No"},
       {"LMP Version: 0x0"}, {0, false, false}},
      {"nothing readable beyond the controller", {}, {"Name: hci0"}, {}, {0, false, false}},
  };
  for (const Case& c : cases) {
    FixtureTree t(c.files);
    // hci0:256 and hci1 also exist in the tree; the report must name only hci0.
    t.Folder("sys/class/bluetooth/hci0").Folder("sys/class/bluetooth/hci0:256").Folder("sys/class/bluetooth/hci1");
    std::string r = Report(t, "SPBluetoothDataType");
    for (const std::string& line : c.lines) EXPECT_TRUE(Has(r, line)) << c.what << ": " << line << "\n" << r;
    for (const std::string& line : c.absent) EXPECT_FALSE(Has(r, line)) << c.what << ": " << line << "\n" << r;
    EXPECT_FALSE(Contains(r, "hci1")) << "only the first controller is reported\n" << r;
    // The helper never prints Handoff or Hotspot lines, so these flags can only come from
    // elsewhere.
    EXPECT_FALSE(Contains(r, "Handoff") || Contains(r, "Hotspot")) << "never guessed\n" << r;
    Bluetooth b = ReadBluetooth(r);
    EXPECT_EQ(b.lmp, c.read.lmp) << c.what;
    EXPECT_EQ(b.lowEnergy, c.read.lowEnergy) << c.what;
    EXPECT_EQ(b.found, c.read.found) << c.what;
  }
  FixtureTree none;
  // Without a Bluetooth controller the report is empty.
  EXPECT_EQ(Report(none, "SPBluetoothDataType"), "");
}

// --- Command line --------------------------------------------------------------------------

TEST(SystemProfiler, CommandLine) {
  // 1073741824 bytes gives "VRAM (Total): 1024 MB".
  FixtureTree t(FixtureFiles{{"sys/class/drm/card0/device/mem_info_vram_total", "1073741824\n"}});
  t.Folder("sys/class/bluetooth/hci0");
  QString root = QString::fromStdString(t.Root());
  // The "--root=folder" form is accepted, and several data types in one run are printed in
  // argument order.
  ProfilerRun both = Profiler({"--root=" + root, "SPBluetoothDataType", "SPDisplaysDataType"});
  EXPECT_EQ(both.exitCode, 0);
  EXPECT_LT(both.out.find("Bluetooth:"), both.out.find("VRAM (Total): 1024 MB")) << both.out;

  struct Case {
    QStringList args;
    const char* message;
  } errors[] = {
      {{"--root", root, "SPAudioDataType"}, "unknown data type: SPAudioDataType"},
      {{"--root", root}, "no data type given"},
      {{"--root", root + "/missing", "SPStorageDataType"}, "no such folder"},
      {{"SPStorageDataType", "--root"}, "--root needs a folder"},
  };
  // Each usage error exits with 2, prints nothing on standard output and names the problem on
  // standard error.
  for (const Case& c : errors) {
    ProfilerRun r = Profiler(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_TRUE(Contains(r.err, c.message)) << r.err;
  }
}

}  // namespace
