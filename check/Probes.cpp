/*
 * Turns the text reports of three shell probes into values and hands them on. Lines splits a
 * report into lines; ParseBluetooth, ParseStorage and ParseDisplays read key-value lines from
 * those. Each probe's Event_Completed parses its result: the Bluetooth handler stores flags in App
 * before rerunning the feature tests, while the storage and display handlers pass their results to
 * the matching main window test.
 */
#include "check/Probes.h"

#include "app/App.h"
#include "check/MainWindow.h"
#include "framework/Text.h"

using namespace Text;

namespace ProbeReports {

// CR, LF and CRLF each end one line. The text after the last break is kept even when empty, so an
// empty report yields one empty line.
std::vector<std::string> Lines(const std::string& report) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < report.size(); ++i) {
    char c = report[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < report.size() && report[i + 1] == '\n') ++i;
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += c;
    }
  }
  lines.push_back(std::move(line));
  return lines;
}

// Each line's key is the trimmed text before its first colon. A line with no colon has an empty
// value. Flags are only ever set to true, and a version of zero or less is ignored.
BluetoothFacts ParseBluetooth(const std::string& report) {
  BluetoothFacts facts;
  for (const std::string& raw : Lines(report)) {
    const std::string t = Trim(raw);
    const std::size_t first = t.find(':');
    const std::string key = Trim(t.substr(0, first));
    std::string value;
    if (first != std::string::npos) {
      const std::size_t second = t.find(':', first + 1);
      // The value stops at a second colon, so "a: b: c" gives the value "b".
      value = Trim(t.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    }
    if (Equals(key, "LMP Version")) {
      std::string s = value;
      // A "0x" prefix becomes "&h" before WholeNumber reads it.
      if (BeginsWith(s, "0x")) s = "&h" + s.substr(2);
      std::int64_t n = WholeNumber(s);
      if (n > 0) facts.LMPVersion = n;
    } else if (Equals(key, "Bluetooth Low Energy Supported")) {
      if (BeginsWith(value, "yes")) facts.LowEnergySupported = true;
    } else if (Equals(key, "Handoff Supported")) {
      if (BeginsWith(value, "yes")) facts.HandoffSupported = true;
    } else if (Equals(key, "Instant Hotspot Supported")) {
      if (BeginsWith(value, "yes")) facts.InstantHotspotSupported = true;
    }
  }
  return facts;
}

// Finds the "Mount Point: /" line, then that volume's drive-block header before a blank line, then
// reads "Medium Type:" lines up to the block's next blank line. It returns 0 when nothing is found
// or no SSD is named, 1 for SSD, and -1 when both SSD and Rotational appear.
std::int64_t ParseStorage(const std::string& report) {
  const std::vector<std::string> lines = Lines(report);
  std::int64_t state = 0;
  bool rotational = false;
  std::size_t i = 0;
  const std::size_t n = lines.size();
  auto finish = [&] { return state == 1 && rotational ? -1 : state; };

  // The start volume.
  while (i < n && !Equals(Trim(lines[i]), "Mount Point: /")) ++i;
  if (i >= n) return finish();
  // Its drive block, before the volume's entry ends.
  for (++i; i < n; ++i) {
    const std::string t = Trim(lines[i]);
    if (t.empty()) return finish();
    if (Equals(t, "Physical Volumes:") || Equals(t, "Physical Drive:")) break;
  }
  if (i >= n) return finish();
  // The block's medium types, up to its end.
  for (++i; i < n; ++i) {
    const std::string t = Trim(lines[i]);
    if (t.empty()) break;
    if (BeginsWith(t, "Medium Type:")) {
      if (InStr(t, "SSD") > 0) state = 1;
      if (InStr(t, "Rotational") > 0) rotational = true;
    }
  }
  return finish();
}

// Only the first line beginning "VRAM " counts. It gives 0 when that line has no ": ", when the
// size is zero or less, or when no such line exists. A value of 2 GB becomes 2 × 1024 = 2048.
std::int64_t ParseDisplays(const std::string& report) {
  for (const std::string& raw : Lines(report)) {
    const std::string t = Trim(raw);
    if (!BeginsWith(t, "VRAM ")) continue;
    const std::size_t colon = t.find(": ");
    if (colon == std::string::npos) return 0;
    const std::string_view value = std::string_view(t).substr(colon + 2);
    double size = Val(value);
    // The size is passed in megabytes; a report in gigabytes is converted.
    const std::size_t unit = value.find_first_not_of("0123456789.+- \t");
    if (unit != std::string_view::npos && BeginsWith(value.substr(unit), "GB")) size *= 1024;
    const std::int64_t n = ToInt64(size);
    return n > 0 ? n : 0;
  }
  return 0;
}

}  // namespace ProbeReports

// A late result reaches the main window only while it is open: during quit, with no main
// window left, the result is dropped rather than a new window made.

void MyShellBluetooth::Event_Completed() {
  const auto facts = ProbeReports::ParseBluetooth(Result());
  // With no facts found, App and the feature page are left as they are.
  if (!facts.Found()) return;
  auto app = App::Get();
  if (!app) return;
  if (facts.LMPVersion > 0) app->LMPState = facts.LMPVersion;
  if (facts.LowEnergySupported) app->BluetoothLowEnergySupported = true;
  if (facts.HandoffSupported) app->HandoffSupported = true;
  if (facts.InstantHotspotSupported) app->InstantHotspotSupported = true;
  // TestFeatures runs only after the App flags above are stored, so it reads the new values.
  if (auto w = Window::FindOpen<MainWindow>()) w->TestFeatures();
}

void MyShellSSD::Event_Completed() {
  const std::int64_t state = ProbeReports::ParseStorage(Result());
  // Every state is passed on, including 0 for no start volume or SSD found.
  if (auto w = Window::FindOpen<MainWindow>()) w->TestAPFS(state);
}

void MyShellGrafik::Event_Completed() {
  const std::int64_t size = ProbeReports::ParseDisplays(Result());
  // A size of 0 means no usable VRAM line, and the window's VRAM result is left as it is.
  if (size <= 0) return;
  if (auto w = Window::FindOpen<MainWindow>()) w->TestVRAM(size);
}
