// The system version selectors over fixture os-release files.
#include <gtest/gtest.h>

#include <optional>

#include "facts/FixtureTree.h"
#include "framework/System.h"

namespace {

// Holds the three selector answers so one EXPECT_EQ compares a whole version; the defaulted ==
// compares major, minor and bugfix together.
struct Version {
  std::int64_t major, minor, bugfix;
  bool operator==(const Version&) const = default;
};
// Lets gtest print a Version as major.minor.bugfix in failure messages.
void PrintTo(const Version& v, std::ostream* os) { *os << v.major << "." << v.minor << "." << v.bugfix; }

// The three selectors' answers; nullopt when any of them fails.
std::optional<Version> Query(const std::string& root) {
  System::SetGestaltRootForTesting(root);
  // Every field starts at -1. The check below can then tell whether a failed query wrote any
  // number.
  Version v{-1, -1, -1};
  // Bitwise & instead of && makes all three selectors run even after one fails. The check below
  // then shows that no failing call changed its field.
  bool ok = System::Gestalt("sys1", v.major) & System::Gestalt("sys2", v.minor) & System::Gestalt("sys3", v.bugfix);
  // Clearing the root before returning keeps the fixture root from staying set for later tests.
  // This happens on the failing path as well.
  System::SetGestaltRootForTesting("");
  if (!ok) {
    EXPECT_EQ(v, (Version{-1, -1, -1})) << "a failed query must leave its number alone";
    return std::nullopt;
  }
  return v;
}

TEST(Gestalt, VersionComesFromOsRelease) {
  struct Case {
    const char* what;
    FixtureFiles files;
    std::optional<Version> expected;
  } cases[] = {
      {"quoted major only", {{"etc/os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n"}},
       Version{12, 0, 0}},
      {"unquoted with leading zero", {{"etc/os-release", "NAME=Ubuntu\nVERSION_ID=22.04\n"}}, Version{22, 4, 0}},
      {"single quotes, three parts", {{"etc/os-release", "VERSION_ID='3.18.4'\n"}}, Version{3, 18, 4}},
      {"comments, blanks and CR LF", {{"etc/os-release", "# distro\r\n\r\n  VERSION_ID=\"10.13.6\"\r\n"}},
       Version{10, 13, 6}},
      {"more than three parts", {{"etc/os-release", "VERSION_ID=1.2.3.4\n"}}, Version{1, 2, 3}},
      {"vendor file when /etc has none", {{"usr/lib/os-release", "VERSION_ID=\"39\"\n"}}, Version{39, 0, 0}},
      {"/etc wins over the vendor file",
       {{"etc/os-release", "VERSION_ID=11\n"}, {"usr/lib/os-release", "VERSION_ID=39\n"}}, Version{11, 0, 0}},
      {"no VERSION_ID (rolling release)", {{"etc/os-release", "NAME=\"Arch Linux\"\nBUILD_ID=rolling\n"}}, std::nullopt},
      {"empty VERSION_ID", {{"etc/os-release", "VERSION_ID=\"\"\n"}}, std::nullopt},
      {"not a number", {{"etc/os-release", "VERSION_ID=sid\n"}}, std::nullopt},
      {"negative", {{"etc/os-release", "VERSION_ID=-3\n"}}, std::nullopt},
      {"no file", {}, std::nullopt},
  };
  // Each case gets its own temporary tree, which is removed when t leaves scope. Files from one
  // case never reach the next.
  for (const Case& c : cases) {
    FixtureTree t(c.files);
    EXPECT_EQ(Query(t.Root()), c.expected) << c.what;
  }
}

TEST(Gestalt, UnknownSelectorsFail) {
  FixtureTree t(FixtureFiles{{"etc/os-release", "VERSION_ID=12\n"}});
  System::SetGestaltRootForTesting(t.Root());
  // Covers a letter suffix, a fourth number, the wrong case and the empty string. Each must fail
  // and leave v at 77.
  for (const char* selector : {"sysv", "sys4", "SYS1", ""}) {
    std::int64_t v = 77;
    EXPECT_FALSE(System::Gestalt(selector, v)) << selector;
    EXPECT_EQ(v, 77);
  }
  System::SetGestaltRootForTesting("");
}

}  // namespace
