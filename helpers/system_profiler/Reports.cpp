/*
 * Builds the Bluetooth, storage and graphics report texts from files below a root folder, reading
 * them through the LinuxFacts helpers. The storage report runs in stages: FindRootMount reads
 * mountinfo, RootBlockDevice finds the sysfs folder of the root device, CollectDisks walks
 * partitions and slaves down to whole disks, and DriveLines prints each disk. The Bluetooth report
 * comes in two steps: ReadBluetoothControllers gathers facts into BluetoothController values that
 * a caller may extend, and BluetoothReport then formats them. Each report is an empty string when
 * its source is missing, and any single line it cannot learn is left out.
 */
#include "helpers/system_profiler/Reports.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string_view>

#include "kit/LinuxFacts.h"

namespace fs = std::filesystem;
using LinuxFacts::ReadFile;
using LinuxFacts::ReadLineFile;
using LinuxFacts::Trim;
using LinuxFacts::Under;

namespace Profiler {

namespace {

// Lowercase hexadecimal with a 0x prefix and no padding: Hex(9) gives "0x9" and Hex(10) gives
// "0xa".
std::string Hex(unsigned v) {
  std::ostringstream s;
  s << "0x" << std::hex << v;
  return s.str();
}

// "500.11 GB" with decimal gigabytes; plain integer arithmetic keeps it free of the locale.
std::string Gigabytes(std::uint64_t bytes) {
  // Truncates to hundredths of a decimal gigabyte rather than rounding: 500107862016 bytes give
  // 50010 hundredths, printed as "500.10 GB".
  std::uint64_t hundredths = bytes / 10000000u;
  std::string frac = std::to_string(hundredths % 100);
  // Pads a one-digit fraction, so 5 hundredths read "0.05 GB" and not "0.5 GB".
  if (frac.size() < 2) frac = "0" + frac;
  return std::to_string(hundredths / 100) + "." + frac + " GB";
}

std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> fields;
  std::istringstream in{std::string(line)};
  // Splits on any run of whitespace; an empty or blank line gives no fields.
  for (std::string f; in >> f;) fields.push_back(f);
  return fields;
}

// Undoes the octal escapes of mountinfo fields (\040 for a blank).
std::string Unescape(const std::string& s) {
  auto octal = [](char c) { return c >= '0' && c <= '7'; };
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Decodes only a backslash followed by three octal digits that fit in the string, so "\040"
    // becomes a blank; any other backslash is copied as it stands.
    if (s[i] == '\\' && i + 3 < s.size() && octal(s[i + 1]) && octal(s[i + 2]) && octal(s[i + 3])) {
      out += static_cast<char>(((s[i + 1] - '0') << 6) | ((s[i + 2] - '0') << 3) | (s[i + 3] - '0'));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

struct RootMount {
  std::string device;  // major:minor
  std::string fsType;
  std::string source;
};

// The mount visible at / (the last of several stacked there).
std::optional<RootMount> FindRootMount(const std::string& root) {
  // Each mountinfo line describes one mount, and the lines are scanned in the order the file lists
  // them.
  auto text = ReadFile(Under(root, "/proc/self/mountinfo"));
  if (!text) return std::nullopt;
  std::optional<RootMount> found;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f = Split(line);
    auto dash = std::find(f.begin(), f.end(), "-");
    // A usable line has at least six fields before the "-" separator (field 2 is major:minor,
    // field 4 the mount point) and at least two after it, the file system type and the source; any
    // other line is skipped.
    if (f.size() < 5 || dash == f.end() || f.end() - dash < 3 || dash - f.begin() < 6) continue;
    if (Unescape(f[4]) != "/") continue;
    // Overwrites on each match, so when several mounts are stacked on /, the one listed last wins.
    found = RootMount{f[2], dash[1], Unescape(dash[2])};
  }
  return found;
}

std::string Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::canonical(p, ec);
  // Resolves every symlink in the path; any error, including a missing path, yields an empty
  // string, which callers read as no device.
  return ec ? std::string() : c.string();
}

// The sysfs folder of the block device behind the root mount; empty when there is none
// (an overlay or other device without a disk).
std::string RootBlockDevice(const std::string& root, const RootMount& mount) {
  // /sys/dev/block/<major:minor> links a device number to its sysfs folder; canonicalizing the
  // link gives that folder's real path.
  if (std::string dir = Canonical(Under(root, "/sys/dev/block/" + mount.device)); !dir.empty()) return dir;
  // File systems with an anonymous device number (btrfs) name their device as the source.
  if (mount.source.rfind("/dev/", 0) != 0) return {};
  fs::path source = Under(root, mount.source);
  fs::path name = source.filename();
  std::error_code ec;
  // When the source is not a symlink its own file name is used, so /dev/nvme0n1p2 stays nvme0n1p2.
  if (fs::path target = fs::read_symlink(source, ec); !ec) name = target.filename();  // /dev/mapper/x -> ../dm-0
  // Rejects names that would step out of /sys/class/block when joined to it.
  if (name.empty() || name == "." || name == "..") return {};
  return Canonical(Under(root, "/sys/class/block/" + name.string()));
}

// The whole disks under a block device: a partition leads to its disk, a mapped or RAID
// device to its slaves.
void CollectDisks(const std::string& dir, int depth, std::set<std::string>& visited,
                  std::vector<std::string>& disks) {
  // Stops on an empty folder (an unresolved link), beyond sixteen levels of nesting, and on a
  // folder already seen, so a cycle is cut and a disk reached twice is listed once.
  if (dir.empty() || depth > 16 || !visited.insert(dir).second) return;
  std::error_code ec;
  // Only a partition has a partition file; its parent folder in sysfs is the whole disk, so
  // .../sda/sda2 leads to .../sda.
  if (fs::exists(dir + "/partition", ec)) {
    CollectDisks(Canonical(fs::path(dir).parent_path()), depth + 1, visited, disks);
    return;
  }
  std::vector<std::string> slaves;
  for (fs::directory_iterator it(dir + "/slaves", ec), end; !ec && it != end; it.increment(ec))
    slaves.push_back(Canonical(it->path()));
  // Sorting makes the disk order, and so the report, independent of directory order.
  std::sort(slaves.begin(), slaves.end());
  // A device with no slaves, or no slaves folder, is itself a whole disk.
  if (slaves.empty()) {
    disks.push_back(dir);
    return;
  }
  for (const std::string& s : slaves) CollectDisks(s, depth + 1, visited, disks);
}

// Writes a drive line only when its sysfs file gives a usable value; a rotational or removable
// file holding anything but 0 or 1 drops that line.
void DriveLines(std::ostringstream& out, const std::string& disk, const std::string& indent) {
  if (std::string model = ReadLineFile(disk + "/device/model"); !model.empty())
    out << indent << "Device Name: " << model << "\n";
  std::string rotational = ReadLineFile(disk + "/queue/rotational");
  if (rotational == "0") out << indent << "Medium Type: SSD\n";
  else if (rotational == "1") out << indent << "Medium Type: Rotational\n";
  if (std::string removable = ReadLineFile(disk + "/removable"); removable == "0" || removable == "1")
    out << indent << "Removable Media: " << (removable == "1" ? "Yes" : "No") << "\n";
}

}  // namespace

// --- Bluetooth ---------------------------------------------------------------------------

std::vector<BluetoothController> ReadBluetoothControllers(const std::string& root) {
  std::vector<BluetoothController> controllers;
  // Entries come in index order, so hci2 is read before hci10.
  for (const std::string& name : LinuxFacts::IndexedEntries(Under(root, "/sys/class/bluetooth"), "hci")) {
    BluetoothController c;
    c.name = name;
    // The kernel's debug folder (readable by root only) holds the HCI version and features;
    // the features list an "LE:" line exactly when the controller supports Low Energy.
    const std::string debug = Under(root, "/sys/kernel/debug/bluetooth/" + name);
    // Only a parsable version below 256 is kept, which also keeps the int cast in range.
    if (auto v = LinuxFacts::ParseUnsigned(ReadLineFile(debug + "/hci_version")); v && *v < 256)
      c.hciVersion = static_cast<int>(*v);
    // An unreadable features file leaves lowEnergy unknown, while a readable one without an LE:
    // line sets it to false; each line is trimmed first, so an indented LE: still counts.
    if (auto features = ReadFile(debug + "/features", 64 * 1024)) {
      std::istringstream in(*features);
      bool le = false;
      for (std::string line; std::getline(in, line);)
        if (Trim(line).rfind("LE:", 0) == 0) le = true;
      c.lowEnergy = le;
    }
    controllers.push_back(std::move(c));
  }
  return controllers;
}

std::string BluetoothReport(const std::vector<BluetoothController>& controllers) {
  if (controllers.empty()) return {};
  // Only the first controller is reported, which is hci0 when the list came from
  // ReadBluetoothControllers.
  const BluetoothController& c = controllers.front();
  std::ostringstream out;
  out << "Bluetooth:\n\n";
  out << "      Bluetooth Controller:\n";
  out << "          Name: " << c.name << "\n";
  if (!c.address.empty()) out << "          Address: " << c.address << "\n";
  // Each optional fact prints only when known, so an unknown power state is left out rather than
  // shown as Off.
  if (c.powered) out << "          Bluetooth Power: " << (*c.powered ? "On" : "Off") << "\n";
  if (c.lowEnergy) out << "          Bluetooth Low Energy Supported: " << (*c.lowEnergy ? "Yes" : "No") << "\n";
  if (c.hciVersion) {
    // The version code is printed in hexadecimal, so code 9 reads "0x9".
    out << "          HCI Version: " << Hex(static_cast<unsigned>(*c.hciVersion)) << "\n";
    // The link manager speaks the same core version as the host controller interface.
    out << "          LMP Version: " << Hex(static_cast<unsigned>(*c.hciVersion)) << "\n";
  }
  out << "\n";
  return out.str();
}

// --- Storage -----------------------------------------------------------------------------

std::string StorageReport(const std::string& root) {
  // Without mountinfo or an entry for /, the whole storage report is empty.
  auto mount = FindRootMount(root);
  if (!mount) return {};
  std::string device = RootBlockDevice(root, *mount);
  std::vector<std::string> disks;
  std::set<std::string> visited;
  // An empty device, as for an overlay, leaves disks empty, so no drive section is written while
  // the volume lines still are.
  CollectDisks(device, 0, visited, disks);

  // The volume heading is the last name of the sysfs folder, such as sda2 or dm-0, and "Root" when
  // there is no block device.
  std::string bsdName = device.empty() ? "" : fs::path(device).filename().string();
  std::ostringstream out;
  out << "Storage:\n\n";
  out << "    " << (bsdName.empty() ? std::string("Root") : bsdName) << ":\n\n";
  std::string rootPath = Under(root, "/");
  struct statvfs s {};
  // statvfs asks about / below the root, so a tree other than / reports the file system that holds
  // it; Free counts f_bavail, the blocks open to unprivileged users, times the fragment size.
  if (statvfs(rootPath.empty() ? "/" : rootPath.c_str(), &s) == 0) {
    out << "      Free: " << Gigabytes(std::uint64_t(s.f_bavail) * s.f_frsize) << "\n";
    out << "      Capacity: " << Gigabytes(std::uint64_t(s.f_blocks) * s.f_frsize) << "\n";
  }
  out << "      Mount Point: /\n";
  out << "      File System: " << mount->fsType << "\n";
  if (!bsdName.empty()) out << "      BSD Name: " << bsdName << "\n";
  // One disk is shown as a Physical Drive; two or more, as for a mapped device over several
  // slaves, as named Physical Volumes with deeper indentation.
  if (disks.size() == 1) {
    out << "      Physical Drive:\n";
    DriveLines(out, disks.front(), "          ");
  } else if (disks.size() > 1) {
    out << "      Physical Volumes:\n";
    for (const std::string& disk : disks) {
      out << "          " << fs::path(disk).filename().string() << ":\n";
      DriveLines(out, disk, "              ");
    }
  }
  out << "\n";
  return out.str();
}

// --- Graphics ----------------------------------------------------------------------------

std::string DisplaysReport(const std::string& root) {
  std::vector<LinuxFacts::DrmCard> cards = LinuxFacts::DrmCards(root);
  if (cards.empty()) return {};
  std::ostringstream out;
  out << "Graphics/Displays:\n\n";
  for (const LinuxFacts::DrmCard& card : cards) {
    // The heading is "driver (cardN)" when the driver is known, else the bare card name.
    out << "    " << (card.driver.empty() ? card.name : card.driver + " (" + card.name + ")") << ":\n\n";
    out << "      Type: GPU\n";
    // Whole mebibytes, truncated, so a driver reporting less than 1 MiB gives no VRAM line.
    if (std::uint64_t mb = card.vramBytes / (1024 * 1024); mb > 0)
      out << "      VRAM (Total): " << mb << " MB\n";
    if (!card.vendorId.empty()) {
      // Three vendor IDs are named by exact string comparison; any other ID is printed alone.
      std::string vendor = card.vendorId == "0x1002"   ? "AMD"
                           : card.vendorId == "0x10de" ? "NVIDIA"
                           : card.vendorId == "0x8086" ? "Intel"
                                                       : "";
      out << "      Vendor: " << (vendor.empty() ? card.vendorId : vendor + " (" + card.vendorId + ")") << "\n";
    }
    if (!card.deviceId.empty()) out << "      Device ID: " << card.deviceId << "\n";
    if (!card.driver.empty()) out << "      Kernel Driver: " << card.driver << "\n";
    out << "\n";
  }
  return out.str();
}

}  // namespace Profiler
