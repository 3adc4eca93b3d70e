/*
 * Tests the pure text parsers of ProbeReports: Lines, ParseBluetooth, ParseStorage and
 * ParseDisplays. Table cases pin each matching rule, and report files from FEATURES_REPORTS_DIR
 * are parsed in four variants (LF, CR LF, CR, tab indentation) that must all give the same result.
 * Bt flattens a BluetoothFacts into one string, so a single EXPECT compares every field plus
 * Found() and the failure message prints all of them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "check/Probes.h"

using namespace ProbeReports;

namespace {
std::string ReadReport(const std::string& name) {
  // Opened in binary mode so CR bytes reach the parser unchanged; a file that cannot be opened
  // gives an empty string, which the expectations then reject.
  std::ifstream in(std::string(FEATURES_REPORTS_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // After each replacement p moves past the inserted text, so a replacement that contains from is
  // not matched again; "a\nb" to CR LF replaces at 1 and goes on from 3, and ends instead of
  // looping.
  for (std::size_t p = 0; (p = text.find(from, p)) != std::string::npos; p += to.size()) text.replace(p, from.size(), to);
  return text;
}

// The report with other line ends, or with each level of indentation as a tab.
std::vector<std::pair<std::string, std::string>> Variants(const std::string& lf) {
  // Replacing every pair of spaces turns each two-space indentation level into one tab, so four
  // spaces become two tabs.
  return {{"LF", lf},
          {"CR LF", ReplaceAll(lf, "\n", "\r\n")},
          {"CR", ReplaceAll(lf, "\n", "\r")},
          {"tabs", ReplaceAll(lf, "  ", "\t")}};
}

// The bools print as 0 or 1, e.g. "LMP 6 LE 0 handoff 0 hotspot 0 found 1".
std::string Bt(const BluetoothFacts& f) {
  std::ostringstream s;
  s << "LMP " << f.LMPVersion << " LE " << f.LowEnergySupported << " handoff " << f.HandoffSupported << " hotspot "
    << f.InstantHotspotSupported << " found " << f.Found();
  return s.str();
}
}  // namespace

TEST(ProbeReports, LinesEndAtCRLFAndCRAndLF) {
  EXPECT_EQ(Lines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // A lone CR, an LF and a CR LF each end one line, and text after the last separator is one more
  // line even when empty: "a\n\r\nb\r\r" gives "a", "", "b", "", "".
  EXPECT_EQ(Lines("a\n\r\nb\r\r"), (std::vector<std::string>{"a", "", "b", "", ""}));
  EXPECT_EQ(Lines(""), (std::vector<std::string>{""}));
}

// The table's rules: the LMP value is hexadecimal after 0x or 0X and decimal otherwise, text after
// the number is ignored, and zero, negative or non-numeric values leave 0. A later positive LMP
// line replaces an earlier one (6 then 3 gives 3), but 0 does not (6 then 0 gives 6). Keys match
// case-insensitively and only whole, followed by a colon. A flag is set by a value starting with
// "yes" in any case, the value ends at the next colon, and a set flag stays set.
TEST(ProbeReports, BluetoothLines) {
  struct Case {
    const char* report;
    std::int64_t lmp;
    bool lowEnergy, handoff, hotspot;
  } cases[] = {
      {"LMP Version: 0x6", 6, false, false, false},
      {"LMP Version: 6", 6, false, false, false},
      {"  LMP Version: 0X1a  ", 26, false, false, false},
      {"lmp version: 0x6 (4.0)", 6, false, false, false},
      {"LMP Version: 0", 0, false, false, false},
      {"LMP Version: 0x0", 0, false, false, false},
      {"LMP Version: none", 0, false, false, false},
      {"LMP Version: 0x", 0, false, false, false},
      {"LMP Version: -3", 0, false, false, false},
      {"LMP Version: 3\nLMP Version: 6", 6, false, false, false},
      {"LMP Version: 6\nLMP Version: 0", 6, false, false, false},
      {"LMP Version: 6\nLMP Version: 3", 3, false, false, false},
      {"LMP Subversion: 0x2000", 0, false, false, false},
      {"LMP Version 6", 0, false, false, false},
      {"Bluetooth Low Energy Supported: Yes", 0, true, false, false},
      {"Bluetooth Low Energy Supported: YES", 0, true, false, false},
      {"Bluetooth Low Energy Supported: yes, with more text", 0, true, false, false},
      {"Bluetooth Low Energy Supported: Ye", 0, false, false, false},
      {"Handoff Supported: No", 0, false, false, false},
      {"Handoff Supported:Yes", 0, false, true, false},
      {"handoff supported: yes", 0, false, true, false},
      {"Handoff Supported: Yes: later text", 0, false, true, false},
      {"Handoff Supported: No: Yes", 0, false, false, false},
      {"Handoff Supported: Yes\nHandoff Supported: No", 0, false, true, false},
      {"Handoff Supported", 0, false, false, false},
      {"Handoff Supported Extra: Yes", 0, false, false, false},
      {"\t\tInstant Hotspot Supported:\tYes\t", 0, false, false, true},
      {"Instant Hotspot Supported: No", 0, false, false, false},
      {"", 0, false, false, false},
      {":\n::\n: Yes", 0, false, false, false},
  };
  for (const auto& c : cases) {
    BluetoothFacts f = ParseBluetooth(c.report);
    // Fields the case does not set keep BluetoothFacts' defaults, and Found() on the expected side
    // follows from the fields by the parser's own rule.
    BluetoothFacts e;
    e.LMPVersion = c.lmp;
    e.LowEnergySupported = c.lowEnergy;
    e.HandoffSupported = c.handoff;
    e.InstantHotspotSupported = c.hotspot;
    // The report is quoted so that empty and blank reports can be told apart in a failure.
    EXPECT_EQ(Bt(f), Bt(e)) << '"' << c.report << '"';
  }
}

// States: 1 SSD only, -1 SSD and rotational in any order or on one line, 0 otherwise. Only the
// first "Mount Point: /" line counts, and its "Physical Drive:" or "Physical Volumes:" header must
// come before any empty line. Only "Medium Type:" lines at a line start within that one block
// count, up to the next blank or whitespace-only line. "Solid State" is not "SSD".
TEST(ProbeReports, StorageStartVolume) {
  struct Case {
    const char* what;
    const char* report;
    std::int64_t state;
  } cases[] = {
      {"solid-state", "Mount Point: /\nBSD Name: disk1s1\nPhysical Drive:\nDevice Name: X\nMedium Type: SSD\n\n", 1},
      {"rotational", "Mount Point: /\nPhysical Drive:\nMedium Type: Rotational\n", 0},
      {"both, one line each", "Mount Point: /\nPhysical Volumes:\ndisk0s2:\nMedium Type: SSD\ndisk1s2:\n"
                              "Medium Type: Rotational\n", -1},
      {"both on one line", "Mount Point: /\nPhysical Drive:\nMedium Type: SSD / Rotational\n", -1},
      {"rotational before SSD", "Mount Point: /\nPhysical Drive:\nMedium Type: Rotational\nMedium Type: SSD\n", -1},
      {"letter case", "mount point: /\nphysical drive:\nmedium type: ssd\n", 1},
      {"neither medium", "Mount Point: /\nPhysical Drive:\nMedium Type: Solid State\n", 0},
      {"no medium line", "Mount Point: /\nPhysical Drive:\nDevice Name: X\n", 0},
      {"medium line without the key at its start", "Mount Point: /\nPhysical Drive:\nThe Medium Type: SSD\n", 0},
      {"empty line before the drive block", "Mount Point: /\n\nPhysical Drive:\nMedium Type: SSD\n", 0},
      {"only the first block counts", "Mount Point: /\nPhysical Drive:\nMedium Type: Rotational\n\n"
                                      "Physical Drive:\nMedium Type: SSD\n", 0},
      {"an SSD line after the block", "Mount Point: /\nPhysical Drive:\nDevice Name: X\n \t\nMedium Type: SSD\n", 0},
      {"other mount points do not match", "Mount Point: /Volumes/Data\nPhysical Drive:\nMedium Type: SSD\n", 0},
      {"no drive block", "Mount Point: /\nFile System: APFS\n", 0},
      {"mount point as last line", "Mount Point: /", 0},
      {"drive line as last line", "Mount Point: /\nPhysical Drive:", 0},
      {"the first start volume counts", "Mount Point: /\nPhysical Drive:\nMedium Type: Rotational\n\n"
                                        "Mount Point: /\nPhysical Drive:\nMedium Type: SSD\n", 0},
      {"empty report", "", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseStorage(c.report), c.state) << c.what;
}

// The first line starting "VRAM " decides even when it yields 0, the number must follow ": ", GB
// values are multiplied by 1024 (1.5 gb gives 1536), and zero or negative sizes give 0.
TEST(ProbeReports, DisplaysFirstVideoMemoryLine) {
  struct Case {
    const char* what;
    const char* report;
    std::int64_t size;
  } cases[] = {
      {"two lines", "Type: GPU\nVRAM (Dynamic, Max): 1536 MB\nVRAM (Total): 2048 MB\n", 1536},
      {"gigabytes converted", "  VRAM (Total): 2 GB", 2048},
      {"fractional gigabytes", "VRAM (Total): 1.5 gb", 1536},
      {"letter case", "vram (total): 512 mb", 512},
      {"first line has no colon and blank", "VRAM (Total):1024 MB\nVRAM (Total): 2048 MB\n", 0},
      {"first line has no number", "VRAM (Total): unknown\nVRAM (Total): 2048 MB\n", 0},
      {"zero", "VRAM (Total): 0 MB", 0},
      {"negative", "VRAM (Total): -5 MB", 0},
      {"not the VRAM key", "VRAM: 512 MB\nVRAMX: 512 MB\nTotal VRAM (Total): 512 MB", 0},
      {"no video memory", "Graphics/Displays:\n\n", 0},
      {"empty report", "", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDisplays(c.report), c.size) << c.what;
}

TEST(ProbeReports, MacShapedReportsInEveryLineEndAndIndentation) {
  // Each file is checked in all four variants, and the variant's name in the message shows which
  // one broke.
  for (const auto& [name, text] : Variants(ReadReport("bluetooth-le.txt"))) {
    auto f = ParseBluetooth(text);
    EXPECT_EQ(Bt(f), "LMP 8 LE 1 handoff 1 hotspot 1 found 1") << name;
  }
  for (const auto& [name, text] : Variants(ReadReport("bluetooth-classic.txt"))) {
    auto f = ParseBluetooth(text);
    EXPECT_EQ(Bt(f), "LMP 4 LE 0 handoff 0 hotspot 0 found 1") << name;
  }
  // A report with Bluetooth off must produce no finding at all, so it does not trigger a
  // feature-test rerun.
  for (const auto& [name, text] : Variants(ReadReport("bluetooth-off.txt")))
    EXPECT_FALSE(ParseBluetooth(text).Found()) << name;

  struct Storage {
    const char* file;
    std::int64_t state;
  } storage[] = {{"storage-ssd.txt", 1}, {"storage-hdd.txt", 0}, {"storage-fusion.txt", -1}};
  for (const auto& s : storage)
    for (const auto& [name, text] : Variants(ReadReport(s.file))) EXPECT_EQ(ParseStorage(text), s.state) << s.file << ' ' << name;

  struct Displays {
    const char* file;
    std::int64_t size;
  } displays[] = {{"displays-two-gpus.txt", 1536}, {"displays-gb.txt", 2048}};
  for (const auto& d : displays)
    for (const auto& [name, text] : Variants(ReadReport(d.file))) EXPECT_EQ(ParseDisplays(text), d.size) << d.file << ' ' << name;
}
