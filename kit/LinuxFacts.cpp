/*
 * Reads machine facts from /proc, /sys and desktop entry files, with paths below a root folder
 * built by Under so that a tree other than / can stand in for the live system. ReadFile and
 * ReadLineFile do the file reading; ParseUnsigned, Trim and IndexedEntries turn their text and
 * folder listings into values, and the processor, memory, graphics and application readers are
 * built on these. Each reader opens its files afresh on every call, and file and directory errors
 * are caught through error codes or empty results and reported as the missing value.
 */
#include "kit/LinuxFacts.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

namespace fs = std::filesystem;

namespace LinuxFacts {

namespace {

// Lowers ASCII letters only, whatever the locale; every other byte passes through unchanged.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// substr clamps to the string's length, so a prefix longer than s compares unequal instead of
// failing.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Splits at each newline without copying; a final newline adds no empty line, so "a\n\nb\n" gives
// "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A positive finite number at the start of text ("2294.684"), or 0.
double LeadingNumber(std::string_view text) {
  double v = 0;
  // Parses only the leading fixed-notation number and ignores what follows, so "2294.684 extra"
  // gives 2294.684.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  (void)ptr;
  // Zero, negatives, NaN, a parse failure and values above 1e15 all give 0, the missing value.
  if (ec != std::errc() || !(v > 0) || v > 1e15) return 0;
  return v;
}

// A frequency file of cpufreq, in kHz; 0 when missing or not a number.
double KiloHertzFile(const std::string& path) {
  auto v = ParseUnsigned(ReadLineFile(path));
  // cpufreq files hold kilohertz, so 2300000 becomes 2.3e9 Hz.
  return v ? static_cast<double>(*v) * 1000.0 : 0.0;
}

}  // namespace

std::string Under(const std::string& root, const std::string& path) {
  std::string r = root;
  while (!r.empty() && r.back() == '/') r.pop_back();
  return r + path;
}

std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data;
  char buf[8192];
  // /proc and /sys files report no size; read until the end or the cap.
  while (data.size() < maxBytes) {
    // Each read asks for at most the remaining allowance, so data never grows past maxBytes; a
    // longer file is cut off at the cap without notice.
    in.read(buf, static_cast<std::streamsize>(std::min(sizeof buf, maxBytes - data.size())));
    std::streamsize n = in.gcount();
    if (n <= 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  // Reaching the end sets failbit and eofbit but not badbit, so only a real read error discards
  // what was read.
  if (in.bad()) return std::nullopt;
  return data;
}

std::string ReadLineFile(const std::string& path) {
  auto data = ReadFile(path, 64 * 1024);
  if (!data) return {};
  // Keeps the text up to the first newline, or all of it when there is none, with surrounding
  // whitespace removed.
  return Trim(std::string_view(*data).substr(0, data->find('\n')));
}

std::string Trim(std::string_view text) {
  const char* ws = " \t\r\n\v\f";
  // An empty text or one of whitespace only gives an empty string.
  std::size_t b = text.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  std::size_t e = text.find_last_not_of(ws);
  return std::string(text.substr(b, e - b + 1));
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
  int base = 10;
  // A bare "0x" leaves nothing to parse and gives nullopt.
  if (StartsWith(text, "0x") || StartsWith(text, "0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
  // Trailing characters, a sign, or a value beyond 64 bits give nullopt: "12abc", "-1" and
  // "18446744073709551616" all fail.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::vector<std::string> IndexedEntries(const std::string& folder, std::string_view prefix) {
  std::vector<std::pair<std::uint64_t, std::string>> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Allowing at most nine digits after the prefix keeps the index below 1e9, so the
    // ParseUnsigned call below cannot fail and its result may be dereferenced.
    if (!StartsWith(name, prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 9) continue;
    std::string_view digits = std::string_view(name).substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    found.emplace_back(*ParseUnsigned(digits), name);
  }
  // Sorts by numeric index, then by name, so card2 precedes card10, and card01 and card1 both sit
  // at index 1 in name order.
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& f : found) names.push_back(std::move(f.second));
  return names;
}

// --- Processor ---------------------------------------------------------------------------

std::optional<CpuInfo> ReadCpuInfo(const std::string& root) {
  auto text = ReadFile(Under(root, "/proc/cpuinfo"));
  if (!text) return std::nullopt;
  CpuInfo cpu;
  bool any = false;
  // The first line with a colon sets any; a blank line after that ends the first processor block,
  // so later processors are never read.
  for (std::string_view line : Lines(*text)) {
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      if (any && Trim(line).empty()) break;  // end of the first processor block
      continue;
    }
    std::string key = Trim(line.substr(0, colon));
    std::string value = Trim(line.substr(colon + 1));
    any = true;
    if (key == "vendor_id") {
      cpu.vendor = value;
    } else if (key == "cpu family") {
      // Family and model are kept only below 4096, so the int cast stays in range; an unparsable
      // value leaves -1.
      if (auto v = ParseUnsigned(value); v && *v < 4096) cpu.family = static_cast<int>(*v);
    } else if (key == "model") {
      if (auto v = ParseUnsigned(value); v && *v < 4096) cpu.model = static_cast<int>(*v);
    } else if (key == "model name") {
      cpu.modelName = value;
    } else if (key == "cpu MHz") {
      cpu.mhz = LeadingNumber(value);
    } else if (key == "flags") {
      cpu.hasFlags = true;
      std::string_view flags = value;
      // Looks for the exact token "lm" in the space-separated list, so a flag such as "lme" does
      // not count.
      while (!flags.empty()) {
        std::size_t sp = flags.find(' ');
        if (flags.substr(0, sp) == "lm") cpu.longMode = true;
        if (sp == std::string_view::npos) break;
        flags.remove_prefix(sp + 1);
      }
    }
  }
  // A file without any key: value line counts as missing.
  if (!any) return std::nullopt;
  return cpu;
}

double RatedSpeedHz(std::string_view modelName) {
  // Takes the text after the last @, so "Intel(R) Core(TM) i5 CPU @ 2.30GHz" gives "2.30GHz";
  // from_chars reads 2.30 and leaves "GHz", lowered to "ghz", as the unit, for 2.3e9 Hz.
  std::size_t at = modelName.rfind('@');
  if (at == std::string_view::npos) return 0;
  std::string rest = Trim(modelName.substr(at + 1));
  double v = 0;
  auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || !(v > 0)) return 0;
  std::string unit = Lower(Trim(std::string_view(ptr, static_cast<std::size_t>(rest.data() + rest.size() - ptr))));
  if (unit == "ghz") return v * 1e9;
  if (unit == "mhz") return v * 1e6;
  // A number without a GHz or MHz unit gives 0.
  return 0;
}

double CpuSpeedHz(const std::string& root) {
  const std::string cpufreq = Under(root, "/sys/devices/system/cpu/cpu0/cpufreq/");
  // The first file with a positive kilohertz value wins; cpuinfo is read only when both are
  // missing or zero.
  for (const char* file : {"base_frequency", "cpuinfo_max_freq"})
    if (double hz = KiloHertzFile(cpufreq + file); hz > 0) return hz;
  auto cpu = ReadCpuInfo(root);
  if (!cpu) return 0;
  if (double hz = RatedSpeedHz(cpu->modelName); hz > 0) return hz;
  // cpu MHz is the last fallback and stays 0 when cpuinfo lacks it.
  return cpu->mhz * 1e6;
}

std::optional<std::int32_t> CpuFamilyOf(const CpuInfo& cpu) {
  using namespace CpuFamilies;
  // Only Intel family 6 processors are looked up by model; any other model falls through to the
  // long mode test.
  if (cpu.vendor == "GenuineIntel" && cpu.family == 6) {
    switch (cpu.model) {
      case 0x0E: return Yonah;
      case 0x0F: case 0x16: return Merom;
      case 0x17: case 0x1D: return Penryn;
      case 0x1A: case 0x1E: case 0x1F: case 0x2E: return Nehalem;
      case 0x25: case 0x2C: case 0x2F: return Westmere;
      case 0x2A: case 0x2D: return SandyBridge;
      case 0x3A: case 0x3E: return IvyBridge;
      case 0x3C: case 0x3F: case 0x45: case 0x46: return Haswell;
      case 0x3D: case 0x47: case 0x4F: case 0x56: return Broadwell;
      case 0x4E: case 0x5E: case 0x55: return Skylake;
      case 0x8E: case 0x9E: return KabyLake;
      default: break;
    }
  }
  if (cpu.longMode) return Other64Bit;
  return std::nullopt;
}

std::optional<std::int32_t> CpuFamily(const std::string& root) {
  auto cpu = ReadCpuInfo(root);
  if (!cpu) return std::nullopt;
  return CpuFamilyOf(*cpu);
}

// --- Memory ------------------------------------------------------------------------------

std::uint64_t PhysicalMemoryBytes(const std::string& root) {
  const std::string memory = Under(root, "/sys/devices/system/memory");
  // block_size_bytes holds hexadecimal without a prefix, so "0x" is prepended, and a missing file
  // leaves a bare "0x", which ParseUnsigned rejects. With 0x8000000 (134217728 bytes) and 64
  // online blocks the result is 8589934592 bytes.
  auto blockSize = ParseUnsigned("0x" + ReadLineFile(memory + "/block_size_bytes"));
  if (blockSize && *blockSize > 0) {
    std::uint64_t online = 0;
    for (const std::string& block : IndexedEntries(memory, "memory"))
      if (ReadLineFile(memory + "/" + block + "/online") == "1") ++online;
    // The division guard rejects a product that would overflow 64 bits, and the count then falls
    // back to MemTotal.
    if (online > 0 && online <= UINT64_MAX / *blockSize) return online * *blockSize;
  }
  auto meminfo = ReadFile(Under(root, "/proc/meminfo"));
  if (!meminfo) return 0;
  // Only the first MemTotal line is used: "MemTotal:  16303440 kB" yields 16303440 times 1024
  // bytes, while any other unit or a bad number yields 0 without looking further.
  for (std::string_view line : Lines(*meminfo)) {
    if (!StartsWith(line, "MemTotal:")) continue;
    std::string value = Trim(line.substr(9));
    std::size_t sp = value.find(' ');
    auto kb = ParseUnsigned(std::string_view(value).substr(0, sp));
    std::string unit = sp == std::string::npos ? "" : Trim(std::string_view(value).substr(sp));
    if (kb && unit == "kB" && *kb <= UINT64_MAX / 1024) return *kb * 1024;
    return 0;
  }
  return 0;
}

// --- Graphics ----------------------------------------------------------------------------

std::vector<DrmCard> DrmCards(const std::string& root) {
  const std::string drm = Under(root, "/sys/class/drm");
  std::vector<DrmCard> cards;
  for (const std::string& name : IndexedEntries(drm, "card")) {
    DrmCard card;
    card.name = name;
    const std::string device = drm + "/" + name + "/device";
    std::error_code ec;
    // The driver is the last component of the driver link's target, such as amdgpu; a card without
    // the link keeps an empty driver.
    fs::path driver = fs::read_symlink(device + "/driver", ec);
    if (!ec) card.driver = driver.filename().string();
    card.vendorId = ReadLineFile(device + "/vendor");
    card.deviceId = ReadLineFile(device + "/device");
    // VRAM is kept only up to INT64_MAX, so VideoMemoryBytes can cast it to a signed value.
    if (auto v = ParseUnsigned(ReadLineFile(device + "/mem_info_vram_total")); v && *v <= INT64_MAX)
      card.vramBytes = *v;
    cards.push_back(std::move(card));
  }
  return cards;
}

std::int64_t VideoMemoryBytes(const std::string& root) {
  // Cards come in index order, so the lowest-numbered card that reports VRAM wins.
  for (const DrmCard& card : DrmCards(root))
    if (card.vramBytes > 0) return static_cast<std::int64_t>(card.vramBytes);
  return 0;
}

// --- Model -------------------------------------------------------------------------------

std::string ModelIdentifier(const std::string& root) { return ReadLineFile(Under(root, "/sys/class/dmi/id/product_name")); }

// --- Applications ------------------------------------------------------------------------

std::vector<std::string> ApplicationFolders() {
  auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  std::vector<std::string> folders;
  std::string dataHome = env("XDG_DATA_HOME");
  // A relative or empty XDG_DATA_HOME is replaced by $HOME/.local/share; without an absolute HOME
  // no user folder is listed.
  if (dataHome.empty() || dataHome[0] != '/') {
    std::string home = env("HOME");
    dataHome = home.empty() || home[0] != '/' ? "" : home + "/.local/share";
  }
  if (!dataHome.empty()) folders.push_back(dataHome + "/applications");
  std::string dirs = env("XDG_DATA_DIRS");
  // An empty XDG_DATA_DIRS takes the default, /usr/local/share before /usr/share.
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  std::string_view rest = dirs;
  while (true) {
    std::size_t colon = rest.find(':');
    // Each colon-separated entry is taken in turn with its trailing slashes trimmed, so
    // "/usr/share/" gives "/usr/share/applications"; empty entries from "::" are skipped.
    std::string dir(rest.substr(0, colon));
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!dir.empty() && dir[0] == '/') folders.push_back(dir + "/applications");  // relative entries are invalid
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return folders;
}

namespace {
struct DesktopEntry {
  std::string type, bundleIdentifier;
  bool hidden = false;
};

DesktopEntry ReadDesktopEntry(const std::string& path) {
  DesktopEntry entry;
  // Entry files are read up to 1 MiB.
  auto text = ReadFile(path, 1u << 20);
  if (!text) return entry;
  // A group header turns reading on only for [Desktop Entry], so keys of any other group are
  // skipped.
  bool inGroup = false;
  for (std::string_view raw : Lines(*text)) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inGroup = line == "[Desktop Entry]";
      continue;
    }
    if (!inGroup) continue;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(std::string_view(line).substr(0, eq));
    std::string value = Trim(std::string_view(line).substr(eq + 1));
    // A repeated key keeps its last value; Hidden counts as set only for the exact value true.
    if (key == "Type") entry.type = value;
    else if (key == "Hidden") entry.hidden = value == "true";
    else if (key == "X-BundleIdentifier") entry.bundleIdentifier = value;
  }
  return entry;
}
}  // namespace

std::string FindDesktopEntry(const std::string& root, const std::string& identifier,
                             const std::vector<std::string>& folders) {
  // An empty identifier matches nothing.
  if (identifier.empty()) return {};
  const std::string wanted = Lower(identifier);
  std::set<std::string> seen;  // desktop ids already decided by an earlier folder
  for (const std::string& folder : folders) {
    std::vector<fs::path> files;
    std::error_code ec;
    // Folders are looked up below root, and an unreadable or missing folder is skipped.
    for (fs::directory_iterator it(Under(root, folder), ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() == ".desktop" && it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Sorting gives a set order when two files in one folder could match.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::string id = Lower(file.stem().string());
      // The first folder holding a given id decides it, even when that entry is hidden or does not
      // match, so an entry in an earlier folder shadows a later one of the same name.
      if (!seen.insert(id).second) continue;
      DesktopEntry entry = ReadDesktopEntry(file.string());
      if (entry.hidden || entry.type != "Application") continue;
      // Matches the lowered file name without .desktop or the lowered X-BundleIdentifier; the path
      // returned lies below root.
      if (id == wanted || Lower(entry.bundleIdentifier) == wanted) return file.string();
    }
  }
  return {};
}

}  // namespace LinuxFacts
