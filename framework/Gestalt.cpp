// The system version from os-release: VERSION_ID "22.04" answers sys1 22, sys2 4, sys3 0.
#include <array>
#include <charconv>
#include <fstream>
#include <optional>

#include "framework/System.h"

namespace {
// Root under which the os-release files are looked up; tests redirect it, and an empty root
// becomes "/".
std::string gRoot = "/";

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The value of an os-release assignment, unquoted as the shell would ("12", '12', 12).
std::string Unquote(const std::string& v) {
  if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'') return v.substr(1, v.size() - 2);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
    std::string out;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
      // A backslash inside double quotes escapes the next character, so "1\"2" gives 1"2; one just
      // before the closing quote is kept.
      if (v[i] == '\\' && i + 2 < v.size()) ++i;
      out += v[i];
    }
    return out;
  }
  return v;
}

std::optional<std::string> VersionId(const std::string& root) {
  std::string base = root;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // /etc/os-release takes precedence; /usr/lib/os-release is the vendor's fallback.
  for (const char* name : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream in(base + name);
    if (!in) continue;
    std::optional<std::string> version;
    std::string line;
    int lines = 0;
    // Only the first 1000 lines are read; a later VERSION_ID replaces an earlier one, as in the
    // shell.
    while (std::getline(in, line) && ++lines <= 1000) {
      line = Trim(line);
      if (line.rfind("VERSION_ID=", 0) == 0) version = Unquote(Trim(line.substr(11)));
    }
    // The first file that opens decides the answer even without VERSION_ID; the fallback is read
    // only when the first cannot be opened.
    return version;
  }
  return std::nullopt;
}

// Major, minor and bug-fix numbers of a dotted version; nullopt unless it starts with a number.
std::optional<std::array<std::int64_t, 3>> ParseVersion(const std::string& text) {
  std::array<std::int64_t, 3> parts{0, 0, 0};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::int64_t v = 0;
    auto [next, ec] = std::from_chars(p, end, v);
    // A bad first part rejects the whole text; a bad later part just ends parsing, so "12.x" gives
    // 12, 0, 0.
    if (ec != std::errc() || v < 0) {
      if (i == 0) return std::nullopt;
      break;
    }
    parts[i] = v;
    // "22.04.1" gives 22, 4, 1, while "22.04-beta" gives 22, 4, 0 because '-' ends the chain.
    if (next == end || *next != '.') break;
    p = next + 1;
  }
  return parts;
}
}  // namespace

namespace System {
bool Gestalt(const std::string& selector, std::int64_t& result) {
  std::size_t index;
  if (selector == "sys1") index = 0;
  else if (selector == "sys2") index = 1;
  else if (selector == "sys3") index = 2;
  else return false;
  auto id = VersionId(gRoot);
  if (!id) return false;
  auto version = ParseVersion(*id);
  if (!version) return false;
  result = (*version)[index];
  return true;
}
void SetGestaltRootForTesting(const std::string& root) { gRoot = root.empty() ? "/" : root; }
}  // namespace System
