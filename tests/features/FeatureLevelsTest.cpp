/*
 * Tests how MainWindow turns the Bluetooth facts on the App object, together with the window's
 * model fields, into feature levels and light pictures. The windows are built but never opened.
 * Each test sets App fields such as BluetoothLowEnergySupported and LMPState, calls the Test
 * methods, and compares levels or the Image of the light canvases. The FeaturesTest fixture
 * registers a fresh App for each test and captures its log lines.
 */
#include <limits>

#include "FeaturesFixture.h"
#include "app/Canvases.h"
#include "app/Pictures.h"
#include "check/ModelTable.h"

using features_test::FeaturesTest;
using ModelTable::LightPicture;

namespace {
// Short names for the light values, so each case row reads like a table.
constexpr int R = ModelTable::Red, Y = ModelTable::Yellow, G = ModelTable::Green;
}

// Per these cases, low energy always gives level 2. Without it, LMP 0 gives 1, LMP 1 to 5 give 0,
// and LMP 6 or more gives 2.
TEST_F(FeaturesTest, BluetoothLevelTruthTable) {
  struct Case {
    bool lowEnergy;
    std::int64_t lmp;
    std::int64_t level;
  } cases[] = {
      {true, 0, 2}, {true, 3, 2}, {true, 9, 2}, {false, 0, 1}, {false, 1, 0},
      {false, 5, 0}, {false, 6, 2}, {false, 10, 2},
  };
  auto w = BuiltWindow();
  for (const auto& c : cases) {
    app_->BluetoothLowEnergySupported = c.lowEnergy;
    app_->LMPState = c.lmp;
    // Handoff and hotspot support play no part in the level.
    app_->HandoffSupported = app_->InstantHotspotSupported = true;
    EXPECT_EQ(w->TestFeaturesBlueTooth(), c.level) << "low energy " << c.lowEnergy << ", LMP " << c.lmp;
  }
}

// Each row lists the seven lights in the order of the comment above. For example, LMP 5 turns
// everything red but Auto Unlock. Adding Handoff turns SMS and Handoff green. The Auto Unlock
// column changes only with the model.
TEST_F(FeaturesTest, FeatureLightsCombineBluetoothAndModel) {
  struct Case {
    const char* what;
    const char* type;
    std::int64_t major;
    bool lowEnergy;
    std::int64_t lmp;
    bool handoff, hotspot;
    // oAirdrop, oHotspot, oSMS, oHandoff, oAnruf, oApplePay, oAutoUnlock
    int lights[7];
  } cases[] = {
      {"before the probe, model level 2", "MacBookPro", 14, false, 0, false, false, {Y, Y, Y, Y, Y, Y, G}},
      {"before the probe, model level 0", "MacBookPro", 4, false, 0, false, false, {R, R, R, R, R, R, R}},
      {"LMP 5", "MacBookPro", 14, false, 5, false, false, {R, R, R, R, R, R, G}},
      {"LMP 5 with Handoff", "MacBookPro", 14, false, 5, true, false, {R, R, G, G, R, R, G}},
      {"LMP 6", "MacBookPro", 14, false, 6, false, false, {G, G, G, G, G, G, G}},
      {"model level 0 with hotspot", "MacBookPro", 4, true, 0, false, true, {R, G, R, R, R, R, R}},
      {"model level 1", "PowerMac", 7, true, 0, false, false, {Y, Y, Y, Y, Y, Y, Y}},
      {"Auto Unlock follows the model only", "MacBookAir", 7, true, 8, false, false, {G, G, G, G, G, G, R}},
      {"MacPro 4: level 1", "MacPro", 4, false, 8, true, true, {Y, G, G, G, Y, Y, R}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = BuiltWindow();
    w->ModelType = c.type;
    w->ModelMajor = c.major;
    app_->BluetoothLowEnergySupported = c.lowEnergy;
    app_->LMPState = c.lmp;
    app_->HandoffSupported = c.handoff;
    app_->InstantHotspotSupported = c.hotspot;
    // A fresh window per case, so no light keeps its picture from an earlier row.
    w->TestFeatures();
    AmpelCanvas* lights[] = {w->oAirdrop, w->oHotspot, w->oSMS, w->oHandoff, w->oAnruf, w->oApplePay, w->oAutoUnlock};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(lights[i]->Image(), LightPicture(c.lights[i])) << lights[i]->Name();
  }
}

// The cloud light takes whatever picture the version light oOS holds, including none.
TEST_F(FeaturesTest, CloudLightCopiesTheVersionLight) {
  auto w = BuiltWindow();
  w->oOS->SetImage(Anzeigebalken_rot());
  w->TestFeatures();
  EXPECT_EQ(w->oCloud->Image(), Anzeigebalken_rot());
  // A rerun after the Bluetooth probe keeps them equal.
  app_->LMPState = 8;
  w->TestFeatures();
  EXPECT_EQ(w->oCloud->Image(), Anzeigebalken_rot());
  // No version light, no cloud light.
  w->oOS->SetImage(nullptr);
  w->TestFeatures();
  EXPECT_EQ(w->oCloud->Image(), nullptr);
}

// Only TestFeatures writes a log line, once per call. The Bluetooth, Metal and APFS tests between
// the two calls add nothing.
TEST_F(FeaturesTest, FeatureTestsLogOnlyTheFeatureLine) {
  auto w = BuiltWindow();
  w->TestFeatures();
  w->TestFeaturesBlueTooth();
  w->TestMetal();
  w->TestAPFS(1);
  w->TestFeatures();
  EXPECT_EQ(log_, (std::vector<std::string>{"MainWindow.TestFeatures 2", "MainWindow.TestFeatures 2"}));
}

// States -1, 0 and 1 set the light. Any other value leaves the picture as it was, so green stays
// after 2, -2 and the minimum, and a fresh window stays null after 7.
TEST_F(FeaturesTest, APFSLightFollowsTheStorageState) {
  auto w = BuiltWindow();
  struct Case {
    std::int64_t state;
    std::shared_ptr<Picture> expected;
  } cases[] = {
      {-1, Anzeigebalken_gelb()}, {0, Anzeigebalken_rot()}, {1, Anzeigebalken_grun()},
      {2, Anzeigebalken_grun()},  // other values leave the light
      {-2, Anzeigebalken_grun()}, {std::numeric_limits<std::int64_t>::min(), Anzeigebalken_grun()},
  };
  for (const auto& c : cases) {
    w->TestAPFS(c.state);
    EXPECT_EQ(w->oAPFS->Image(), c.expected) << c.state;
  }
  auto fresh = BuiltWindow();
  fresh->TestAPFS(7);
  EXPECT_EQ(fresh->oAPFS->Image(), nullptr);
}

// With no App registered, the Bluetooth level comes out as 1, the same as LMP 0 without low
// energy.
TEST_F(FeaturesTest, FeatureTestsWithoutAnApplicationObjectTreatTheFactsAsUnknown) {
  Runtime::ResetForTesting();
  auto w = BuiltWindow();
  w->ModelType = "MacBookPro";
  w->ModelMajor = 14;
  EXPECT_EQ(w->TestFeaturesBlueTooth(), 1);
  w->TestFeatures();
  EXPECT_EQ(w->oAirdrop->Image(), Anzeigebalken_gelb());
}
