/*
 * Drives the three probe types to completion with canned reports and checks what reaches the
 * application facts, the main window's pictures and log_. Complete builds a probe in Mode 1, hands
 * it a report through Finish as the background runner would, and pumps events so that its
 * completion handler runs. The fixture's OpenMainWindow sets the model facts and clears log_ last,
 * so log_ only shows the TestFeatures reruns that probe results cause. Tests that need a blank
 * state call Runtime::ResetForTesting and register a new App before they open the window.
 */
#include <algorithm>

#include "FeaturesFixture.h"
#include "app/Canvases.h"
#include "app/Pictures.h"
#include "check/Probes.h"
#include "framework/Controls.h"

using features_test::FeaturesTest;
using features_test::PumpEvents;

namespace {
// Ends a probe's command with this output, as the asynchronous runner does, and lets the
// Completed event arrive.
template <class Probe>
std::shared_ptr<Probe> Complete(const std::string& report, int exitCode = 0) {
  auto probe = std::make_shared<Probe>();
  // Mode 1 is the background mode; ShellTest shows that a synchronous run raises no Completed
  // event, so without this line the handler under test would never run.
  probe->Mode = 1;
  probe->Finish(report, exitCode);
  // The probe is still held here, so it is alive when the event arrives; ShellTest shows that a
  // destroyed Shell gets no completion.
  PumpEvents();
  return probe;
}

// Counts exact whole-string matches, used to count how many times a TestFeatures rerun was logged.
long Count(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

// Parsed, this gives LMP 6 and Handoff true with low energy off, which is what
// LateResultsWithoutAMainWindowAreDropped expects in the app facts.
const char* kBluetooth = "Hardware, Features, Settings:\n  Bluetooth Low Energy Supported: No\n"
                         "  Handoff Supported: Yes\n  LMP Version: 0x6\n";
// The start volume "/" has one drive block whose medium is SSD, which ParseStorage reads as state
// 1.
const char* kStorage = "Mount Point: /\nPhysical Drive:\nMedium Type: SSD\n";
// A single video memory line whose value text "1536 MB" is expected verbatim in the VRAM row.
const char* kDisplays = "VRAM (Dynamic, Max): 1536 MB\n";
}  // namespace

class ProbeCompletion : public FeaturesTest {
protected:
  std::shared_ptr<MainWindow> OpenMainWindow() {
    facts_->model = "MacBookPro14,1";
    auto w = MainWindow::Get();
    w->ModelType = "MacBookPro";
    w->ModelMajor = 14;
    w->oOS->SetImage(Anzeigebalken_grun());
    // Cleared after the window setup, so entries logged while the window opens are not counted by
    // the tests.
    log_.clear();
    return w;
  }
};

TEST_F(ProbeCompletion, BluetoothFindingsReachAppAndRerunTheFeatureTestOnce) {
  auto w = OpenMainWindow();
  w->TestFeatures();
  ASSERT_EQ(w->oAirdrop->Image(), Anzeigebalken_gelb());
  // Drops the first run's entry, so the single expected entry below can only come from the probe's
  // completion.
  log_.clear();

  // The "0x" prefix is read as hexadecimal, so LMPState becomes 6; this one finding is enough to
  // rerun the feature test once and change oAirdrop's picture.
  Complete<MyShellBluetooth>("LMP Version: 0x6");
  EXPECT_EQ(app_->LMPState, 6);
  EXPECT_FALSE(app_->BluetoothLowEnergySupported || app_->HandoffSupported || app_->InstantHotspotSupported);
  EXPECT_EQ(log_, std::vector<std::string>{"MainWindow.TestFeatures 2"});
  EXPECT_EQ(w->oAirdrop->Image(), Anzeigebalken_grun());
}

TEST_F(ProbeCompletion, BluetoothReportWithoutFindingsChangesNothing) {
  auto w = OpenMainWindow();
  w->TestFeatures();
  log_.clear();
  // Neither report holds a finding: LMP 0 does not count, "nope" is not a yes, and a "No" leaves
  // flags false; each is given once with exit code 0 and once with 127.
  for (const char* report : {"", "LMP Version: 0\nHandoff Supported: No\nInstant Hotspot Supported: nope\n"}) {
    Complete<MyShellBluetooth>(report);
    // A helper that failed to run leaves no report either.
    Complete<MyShellBluetooth>(report, 127);
  }
  EXPECT_EQ(app_->LMPState, 0);
  EXPECT_FALSE(app_->BluetoothLowEnergySupported || app_->HandoffSupported || app_->InstantHotspotSupported);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(w->oAirdrop->Image(), Anzeigebalken_gelb());
}

TEST_F(ProbeCompletion, FlagsOnlyEverBecomeTrue) {
  OpenMainWindow();
  // The second report's "No" and "LMP Version: 0" do not undo the first report's values, while its
  // hotspot "Yes" is still added; each report has a finding, so two reruns are logged.
  Complete<MyShellBluetooth>("Handoff Supported: Yes\nLMP Version: 8");
  Complete<MyShellBluetooth>("Handoff Supported: No\nLMP Version: 0\nInstant Hotspot Supported: Yes");
  EXPECT_TRUE(app_->HandoffSupported);
  EXPECT_TRUE(app_->InstantHotspotSupported);
  EXPECT_EQ(app_->LMPState, 8);
  EXPECT_EQ(Count(log_, "MainWindow.TestFeatures 2"), 2);
}

TEST_F(ProbeCompletion, StorageStateSetsTheAPFSLight) {
  auto w = OpenMainWindow();
  // The three ParseStorage states map to the oAPFS pictures: 1 (SSD only) to _grun, -1 (SSD and
  // rotational) to _gelb, and 0 to _rot.
  w->TestAPFS(-1);
  Complete<MyShellSSD>(kStorage);
  EXPECT_EQ(w->oAPFS->Image(), Anzeigebalken_grun());
  Complete<MyShellSSD>("Mount Point: /\nPhysical Drive:\nMedium Type: SSD\nMedium Type: Rotational\n");
  EXPECT_EQ(w->oAPFS->Image(), Anzeigebalken_gelb());
  // An empty report, also from a helper that could not run, counts as no solid-state drive.
  Complete<MyShellSSD>("", 127);
  EXPECT_EQ(w->oAPFS->Image(), Anzeigebalken_rot());
}

TEST_F(ProbeCompletion, DisplaySizeReachesTheVideoMemoryRow) {
  auto w = OpenMainWindow();
  // The row starts at "?" so the test can tell a report that changed nothing from one that wrote
  // an empty or zero size.
  w->iVRAM->SetText("?");
  Complete<MyShellGrafik>("");
  // The first report is empty and the second has no number on its VRAM line, so both give size 0
  // and neither may overwrite the row.
  Complete<MyShellGrafik>("VRAM (Total): none\n", 1);
  EXPECT_EQ(w->iVRAM->Text(), "?");
  Complete<MyShellGrafik>(kDisplays);
  EXPECT_EQ(w->iVRAM->Text(), "1536 MB");
}

TEST_F(ProbeCompletion, LateResultsWithoutAMainWindowAreDropped) {
  // A precondition: this fixture opens no main window unless OpenMainWindow is called.
  ASSERT_EQ(Window::FindOpen<MainWindow>(), nullptr);
  Complete<MyShellBluetooth>(kBluetooth);
  Complete<MyShellSSD>(kStorage);
  Complete<MyShellGrafik>(kDisplays);
  // A late completion must not open a window to show its result.
  EXPECT_TRUE(Window::OpenWindows().empty());
  EXPECT_TRUE(log_.empty());
  // The Bluetooth facts are kept for a test run that comes later.
  EXPECT_EQ(app_->LMPState, 6);
  EXPECT_TRUE(app_->HandoffSupported);
}

TEST_F(ProbeCompletion, ProbeResultsWithoutAnApplicationObjectDoNotCrash) {
  OpenMainWindow();
  // Removes the registered application while the window stays open; the completions must then
  // return without touching app facts and without logging a rerun.
  Runtime::ResetForTesting();
  Complete<MyShellBluetooth>(kBluetooth);
  Complete<MyShellSSD>(kStorage);
  EXPECT_TRUE(log_.empty());
}

TEST_F(ProbeCompletion, FeatureLightsDoNotDependOnTheOrderOfTheProbes) {
  using Step = void (*)();
  // The lambdas capture nothing, so they convert to the plain function pointer type Step; a
  // capturing lambda would not compile here.
  const Step bluetooth = [] { Complete<MyShellBluetooth>(kBluetooth); };
  const Step storage = [] { Complete<MyShellSSD>(kStorage); };
  const Step displays = [] { Complete<MyShellGrafik>(kDisplays); };
  const std::vector<std::vector<Step>> orders = {
      {bluetooth, storage, displays}, {displays, storage, bluetooth}, {storage, bluetooth, displays}};

  // Each row holds twelve pictures in the order of the list below: index 0 is oAPFS, 5 oApplePay
  // and 11 oCloud.
  std::vector<std::vector<std::shared_ptr<Picture>>> results;
  for (const auto& order : orders) {
    // A fresh run: new application facts and a new main window.
    Runtime::ResetForTesting();
    // ResetForTesting drops the registered application, so a new App is made and registered, and
    // app_ is reassigned so the fixture and OpenMainWindow use the new facts.
    app_ = std::make_shared<App>();
    Runtime::RegisterApplication(app_);
    auto w = OpenMainWindow();
    w->TestFeatures();
    w->TestAPFS(-1);
    for (Step s : order) s();
    results.push_back({w->oAPFS->Image(), w->oHEVC->Image(), w->oExterneGrafik->Image(), w->oSiri->Image(),
                       w->oAutoUnlock->Image(), w->oApplePay->Image(), w->oAnruf->Image(), w->oSMS->Image(),
                       w->oHandoff->Image(), w->oHotspot->Image(), w->oAirdrop->Image(), w->oCloud->Image()});
    // The window is closed and events pumped before the next order opens its own main window.
    w->Close();
    PumpEvents();
  }
  // LMP 6 without low energy: level 2; Handoff is green anyway; the start volume is an SSD.
  EXPECT_EQ(results[0][0], Anzeigebalken_grun());
  EXPECT_EQ(results[0][5], Anzeigebalken_grun());
  EXPECT_EQ(results[0][11], Anzeigebalken_grun());
  EXPECT_EQ(results[1], results[0]);
  EXPECT_EQ(results[2], results[0]);
}
