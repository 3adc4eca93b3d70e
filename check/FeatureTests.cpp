/*
 * Sets the feature-tab lights from the facts held by the App object and from the model table, and
 * sets the APFS light from a state code.
 */
#include <algorithm>

#include "app/App.h"
#include "app/Canvases.h"
#include "app/Module1.h"
#include "app/Pictures.h"
#include "check/MainWindow.h"
#include "check/ModelTable.h"

using ModelTable::LightPicture;

void MainWindow::TestFeatures() {
  // Copies whatever oOS shows at that moment, so oOS must already have its light when this runs.
  oCloud->SetImage(oOS->Image());

  std::int64_t bluetooth = TestFeaturesBlueTooth();
  std::int64_t model = TestFeaturesMacModel();
  // Takes the lower of the two levels. For example, bluetooth 2 and model 0 give LightPicture(0)
  // for all six lights.
  auto shared = LightPicture(std::min(bluetooth, model));
  for (AmpelCanvas* light : {oAirdrop, oHotspot, oSMS, oHandoff, oAnruf, oApplePay}) light->SetImage(shared);

  oAutoUnlock->SetImage(LightPicture(TestFeaturesMacModelAutoUnlock()));

  auto app = App::Get();
  // Runs after the loop so that these facts replace the shared light.
  if (app && app->HandoffSupported) {
    oHandoff->SetImage(Anzeigebalken_grun());
    oSMS->SetImage(Anzeigebalken_grun());
  }
  if (app && app->InstantHotspotSupported) oHotspot->SetImage(Anzeigebalken_grun());

  Module1::MLog("MainWindow.TestFeatures 2");
}

// Returns 0, 1 or 2. LMPState 5 gives 0 and 6 or more gives 2. LMPState 0 gives 1 unless low
// energy is reported, which gives 2 in every case.
std::int64_t MainWindow::TestFeaturesBlueTooth() {
  auto app = App::Get();
  if (!app) return 1;  // no facts: undetermined
  if (app->BluetoothLowEnergySupported) return 2;
  if (app->LMPState == 0) return 1;
  // LMP version 6 is Bluetooth 4.0.
  return app->LMPState < 6 ? 0 : 2;
}

void MainWindow::TestMetal() {}

// The values -1, 0 and 1 choose the three pictures; any other value leaves the light unchanged.
void MainWindow::TestAPFS(std::int64_t state) {
  switch (state) {
    case -1: oAPFS->SetImage(Anzeigebalken_gelb()); break;
    case 0: oAPFS->SetImage(Anzeigebalken_rot()); break;
    case 1: oAPFS->SetImage(Anzeigebalken_grun()); break;
    default: break;
  }
}
