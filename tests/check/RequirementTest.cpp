/*
 * Drives each requirement test of the main window with chosen fixture facts and checks the
 * resulting value text, the light's colour and, for some tests, the exact log lines. Each test
 * opens the window once, then changes facts and calls one test method per case, so each call
 * overwrites the row that the full run at opening had filled. The last two tests check the full
 * run's log order, and check that an exception thrown mid-run leaves later rows untouched and
 * reaches the bug reporter.
 */
#include "CheckFixture.h"

#include "app/Module1.h"
#include "framework/Text.h"

namespace {
// Binary megabyte, so RAM and VRAM cases can be written in MB.
constexpr double MB = 1024.0 * 1024.0;

struct Row {
  const char* what;
  std::string label;
  std::string light;
};

// Compares one row's value label and light, and tags failures with the case's name.
void Check(const Label* label, const AmpelCanvas* light, const Row& r) {
  SCOPED_TRACE(r.what);
  EXPECT_EQ(label->Text(), r.label);
  EXPECT_EQ(LightOf(light), r.light);
}
}  // namespace

// The light turns green only above 1.8 GHz (1.8e9 is yellow, one hertz more is green); the four
// families labelled Penryn to Sandy Bridge force red even at 3.5 GHz, the five labelled Ivy Bridge
// to Kaby Lake force green even at 1.0 GHz, and any other family keeps the speed's light.
TEST_F(CheckFixture, ProcessorSpeedAndFamily) {
  auto w = Open();
  struct Case {
    double hz;
    bool hasFamily;
    std::int32_t family;
    Row row;
  } cases[] = {
      {1.8e9, false, 0, {"1.8 GHz, no family", "Intel 1.8 GHz", "yellow"}},
      {1.8e9 + 1, false, 0, {"one hertz more", "Intel 1.8 GHz", "green"}},
      {2.3e9, true, 0x12345678, {"unknown family keeps the speed's light", "Intel 2.3 GHz", "green"}},
      {1.0e9, true, 0x12345678, {"slow, unknown family", "Intel 1.0 GHz", "yellow"}},
      {3.5e9, true, 0x78EA4FBC, {"Penryn", "Intel 3.5 GHz", "red"}},
      {3.5e9, true, 0x6B5A4CD2, {"Nehalem", "Intel 3.5 GHz", "red"}},
      {3.5e9, true, 0x573B5EEC, {"Westmere", "Intel 3.5 GHz", "red"}},
      {3.5e9, true, 0x5490B78C, {"Sandy Bridge", "Intel 3.5 GHz", "red"}},
      {1.0e9, true, 0x1F65E835, {"Ivy Bridge", "Intel 1.0 GHz", "green"}},
      {1.0e9, true, 0x10B282DC, {"Haswell", "Intel 1.0 GHz", "green"}},
      {1.0e9, true, 0x582ED09C, {"Broadwell", "Intel 1.0 GHz", "green"}},
      {1.0e9, true, 0x37FC219F, {"Skylake", "Intel 1.0 GHz", "green"}},
      {1.0e9, true, 0x0F817246, {"Kaby Lake", "Intel 1.0 GHz", "green"}},
      {1.0e9, true, 0x73D67300, {"Yonah keeps the speed's light", "Intel 1.0 GHz", "yellow"}},
      {2.0e9, true, 0x426F69EF, {"Merom keeps the speed's light", "Intel 2.0 GHz", "green"}},
      {0, false, 0, {"no speed", "Intel 0.0 GHz", "yellow"}},
  };
  for (const auto& c : cases) {
    facts->cpuSpeed = c.hz;
    facts->hasFamily = c.hasFamily;
    facts->family = c.family;
    // Cleared for each case so that only this call's lines are compared.
    log.lines.clear();
    w->TestCPU();
    Check(w->iCPU, w->oCPU, c.row);
    std::vector<std::string> expected = {"MainWindow.TestCPU 1"};
    // The family line appears only when a family is known, and it is written with Text::Hex.
    if (c.hasFamily) expected.push_back("CPU Family: " + Text::Hex(c.family));
    expected.push_back("MainWindow.TestCPU 2");
    EXPECT_EQ(log.lines, expected) << c.row.what;
  }
}

// No known family, or the one labelled Yonah, gives Nein and red; every other case gives Ja and
// green, and the last three also log an unknown-family line, while Merom and Haswell do not.
TEST_F(CheckFixture, SixtyFourBitMode) {
  auto w = Open();
  struct Case {
    bool hasFamily;
    std::int32_t family;
    Row row;
    bool unknownLine;
  } cases[] = {
      {false, 0, {"no answer", "Nein", "red"}, false},
      {true, 0x73D67300, {"Yonah", "Nein", "red"}, false},
      {true, 0x426F69EF, {"Merom", "Ja", "green"}, false},
      {true, 0x10B282DC, {"Haswell", "Ja", "green"}, false},
      {true, 0x582ED09C, {"Broadwell", "Ja", "green"}, true},
      {true, 0x0F817246, {"Kaby Lake", "Ja", "green"}, true},
      {true, -2, {"outside the table", "Ja", "green"}, true},
  };
  for (const auto& c : cases) {
    facts->hasFamily = c.hasFamily;
    facts->family = c.family;
    log.lines.clear();
    w->Test64();
    Check(w->i64bit, w->o64, c.row);
    std::vector<std::string> expected = {"MainWindow.Test64 1", "MainWindow.is64bit 1"};
    if (c.unknownLine) expected.push_back("Unknown CPU family: " + Text::Hex(c.family));
    expected.push_back("MainWindow.Test64 2");
    EXPECT_EQ(log.lines, expected) << c.row.what;
  }
}

// Sizes are shown as whole decimal GB (14.4e9 shows as 14); 20 GB free or more is green, 14.4 GB
// up to that is yellow, anything below is red, and nothing known is red.
TEST_F(CheckFixture, StartVolume) {
  auto w = Open();
  struct Case {
    double total, free;
    Row row;
  } cases[] = {
      {500e9, 123e9, {"ordinary", "500/123 GB", "green"}},
      {500e9, 20e9, {"exactly 20 GB", "500/20 GB", "green"}},
      {500e9, 14.4e9, {"exactly 14.4 GB", "500/14 GB", "yellow"}},
      {500e9, 14.4e9 - 1, {"one byte less", "500/14 GB", "red"}},
      {0, 0, {"nothing known", "0/0 GB", "red"}},
  };
  for (const auto& c : cases) {
    facts->volumeSize = static_cast<std::int64_t>(c.total);
    facts->volumeFree = static_cast<std::int64_t>(c.free);
    w->TestHD();
    Check(w->iHD, w->oHD, c.row);
  }
}

// Green from 3000 MB, yellow at 2048 to 2999 MB, red at 1999 MB and below; 1200 MB still shows in
// MB, while 1201 MB already shows in binary GB with one decimal, e.g. 1999 MB is 1.95 GB and shows
// as 2.0; the last case shows the value capped at 2^53 GB.
TEST_F(CheckFixture, Memory) {
  auto w = Open();
  struct Case {
    double bytes;
    Row row;
  } cases[] = {
      {2147483648.0, {"2048 MB", "2.0 GB", "yellow"}},
      {3000 * MB, {"3000 MB", "2.9 GB", "green"}},
      {2999 * MB, {"2999 MB", "2.9 GB", "yellow"}},
      {1999 * MB, {"1999 MB", "2.0 GB", "red"}},
      {1200 * MB, {"1200 MB", "1200 MB", "red"}},
      {1201 * MB, {"1201 MB", "1.2 GB", "red"}},
      {8192 * MB, {"8 GB", "8.0 GB", "green"}},
      {0, {"nothing known", "0 MB", "red"}},
      {1e300, {"absurdly large saturates", "9007199254740992.0 GB", "green"}},
  };
  for (const auto& c : cases) {
    facts->physicalRAM = c.bytes;
    w->TestRAM();
    Check(w->iRAM, w->oRAM, c.row);
  }
}

// Unknown (0), and 256 MB or more, show as at least 256 MB; 240 and up is green, 60 to 239 yellow,
// below 60 red.
TEST_F(CheckFixture, VideoMemoryAtStartAndFromTheProbe) {
  auto w = Open();
  struct Case {
    std::int64_t mb;
    Row row;
  } cases[] = {
      {0, {"unknown counts as enough", "≥ 256 MB", "green"}},
      {256, {"256", "≥ 256 MB", "green"}},
      {255, {"255", "255 MB", "green"}},
      {240, {"240", "240 MB", "green"}},
      {239, {"239", "239 MB", "yellow"}},
      {60, {"60", "60 MB", "yellow"}},
      {59, {"59", "59 MB", "red"}},
  };
  for (const auto& c : cases) {
    facts->vramSize = c.mb * 1024 * 1024;
    w->TestVRAM();
    Check(w->iVRAM, w->oVRAM, c.row);
  }
  facts->vramSize = 0;
  w->TestVRAM();
  // A probed size replaces the unknown start value and is judged by the same thresholds, but it is
  // shown exactly even above 256: 128 yellow, 1536 green, 32 red.
  w->TestVRAM(std::int64_t{128});
  Check(w->iVRAM, w->oVRAM, {"probe 128 after unknown", "128 MB", "yellow"});
  w->TestVRAM(std::int64_t{1536});
  Check(w->iVRAM, w->oVRAM, {"probe 1536", "1536 MB", "green"});
  w->TestVRAM(std::int64_t{32});
  Check(w->iVRAM, w->oVRAM, {"probe below 60 shows its size in red", "32 MB", "red"});
}

TEST_F(CheckFixture, OperatingSystemVersion) {
  auto w = Open();
  struct Case {
    const char* version;
    Row row;
    bool redLine;
  } cases[] = {
      {"10.8", {"10.8.0", "10.8.0", "green"}, false},
      {"10.13.6", {"10.13.6", "10.13.6", "green"}, false},
      {"10.7.5", {"10.7.5", "10.7.5", "yellow"}, false},
      {"10.6", {"10.6.0", "10.6.0", "yellow"}, false},
      {"10.5.8", {"10.5.8", "10.5.8", "red"}, true},
      {"9.9", {"9.9.0", "9.9.0", "red"}, true},
      {"", {"unknown", "0.0.0", "red"}, true},
      {"12", {"a later major version", "12.0.0", "green"}, false},
      {"11.6", {"a later major version with a small minor", "11.6.0", "green"}, false},
  };
  for (const auto& c : cases) {
    UseOsVersion(c.version);
    log.lines.clear();
    w->TestOS();
    Check(w->iOS, w->oOS, c.row);
    std::vector<std::string> expected = {"MainWindow.TestOS 1"};
    if (c.redLine) expected.push_back("MainWindow.TestOS 2");
    EXPECT_EQ(log.lines, expected) << c.version;
  }
}

TEST_F(CheckFixture, AppStoreAndOpenCL) {
  auto w = Open();
  // An empty App Store path counts as missing, a non-empty one as installed.
  facts->appStorePath.clear();
  w->TestAppStore();
  Check(w->iAppStore, w->oAppStore, {"missing", "Fehlt", "red"});
  facts->appStorePath = "/usr/share/applications/com.apple.appstore.desktop";
  w->TestAppStore();
  Check(w->iAppStore, w->oAppStore, {"found", "Installiert", "green"});
  // Either answer is accepted here; only a red light fails.
  w->TestCL();
  EXPECT_TRUE(w->iOpenCL->Text() == "Ja" || w->iOpenCL->Text() == "Nein");
  EXPECT_NE(LightOf(w->oCL), "red");
}

// The family labelled Haswell makes the family line appear, and OS 10.5.8 makes TestOS log its
// second line, so every optional line shows up; lines between the fixed prefix and the last two
// are not checked.
TEST_F(CheckFixture, WholeRunWritesItsLogLinesInOrder) {
  facts->hasFamily = true;
  facts->family = 0x10B282DC;
  UseOsVersion("10.5.8");
  Open();
  const std::vector<std::string> expected = {
      "MainWindow.Open 1", "MainWindow.Test 1", "MainWindow.TestCPU 1", "CPU Family: 10B282DC",
      "MainWindow.TestCPU 2", "MainWindow.Test64 1", "MainWindow.is64bit 1", "MainWindow.Test64 2",
      "MainWindow.TestHD 1", "MainWindow.TestHD 2", "MainWindow.TestRAM 1", "MainWindow.TestRAM 2",
      "MainWindow.TestCL 1", "MainWindow.TestCL 2", "MainWindow.TestOS 1", "MainWindow.TestOS 2",
      "MainWindow.TestAppStore 1", "MainWindow.TestAppStore 2"};
  ASSERT_GE(log.lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(log.lines.begin(), log.lines.begin() + expected.size()), expected);
  ASSERT_GE(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[log.lines.size() - 2], "MainWindow.Test 2");
  EXPECT_EQ(log.lines.back(), "MainWindow.Open 2");
}

namespace {
// Its facts start from defaults, so no speed or family is known, and asking for free space throws.
class FailingDisk : public FixtureSystemFacts {
public:
  std::int64_t VolumeFreeSize(const std::string&) override { throw IOException("disk query failed"); }
};
}  // namespace

TEST_F(CheckFixture, AnExceptionEndsTheRunAndReachesTheBugReporter) {
  SetSystemFactsProvider(std::make_shared<FailingDisk>());
  auto w = Open();
  EXPECT_EQ(LightOf(w->oCPU), "yellow");  // written before the failure (no speed known)
  EXPECT_EQ(w->i64bit->Text(), "Nein");
  // TestHD throws first, so it and every row after it keep their start value, as does iModell.
  for (Label* l : {w->iHD, w->iRAM, w->iVRAM, w->iOpenCL, w->iOS, w->iAppStore, w->iModell}) EXPECT_EQ(l->Text(), "?");
  for (AmpelCanvas* o : {w->oHD, w->oRAM, w->oVRAM, w->oCL, w->oOS, w->oAppStore}) EXPECT_EQ(LightOf(o), "none");
  EXPECT_FALSE(log.Has("MainWindow.Test 2"));
  EXPECT_FALSE(log.Has("MainWindow.Open 2"));
  EXPECT_TRUE(log.Has("App.UnhandledException"));
  EXPECT_TRUE(log.Has("IOException"));
  EXPECT_TRUE(log.Has("disk query failed"));
  // The fixture's responder counts the single error dialog shown for the exception.
  EXPECT_EQ(dialogs, 1);
  // The window stays open and the program runs on.
  EXPECT_TRUE(w->IsOpen());
  EXPECT_FALSE(Runtime::IsQuitting());
}
