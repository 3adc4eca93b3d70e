/*
 * Runs the Mac-model tests of the main window. TestModell reads the model text, splits it into
 * ModelType, ModelMajor and ModelMinor, and sets the model and Siri lights from ModelTable. The
 * other methods look up the same members, so they depend on TestModell having filled them first.
 */
#include "app/Canvases.h"
#include "app/Module1.h"
#include "app/Pictures.h"
#include "check/MainWindow.h"
#include "check/ModelTable.h"
#include "framework/Text.h"
#include "framework/System.h"
#include "kit/SystemInformation.h"

using ModelTable::LightPicture;

void MainWindow::TestModell() {
  Module1::MLog("MainWindow.TestModell 1");
  std::string m = SystemInformationQRV::MacModel();
  // The Siri light is set to red before the lookup, so it stays red unless the model light turns
  // green.
  oSiri->SetImage(Anzeigebalken_rot());
  iModell->SetText(m);
  System::DebugLog("Mac Modell: " + m);
  CheckModell(m);
  auto verdict = ModelTable::Lookup(ModelType, ModelMajor);
  oModell->SetImage(LightPicture(verdict.ModelLight));
  // The Siri light leaves red only where the model light turns green.
  if (verdict.ModelLight == ModelTable::Green) oSiri->SetImage(LightPicture(verdict.SiriLight));
}

// Characters before the first digit are added to ModelType, and the text from that digit on gives
// ModelMajor. Each later comma overwrites ModelMinor, so the last comma wins. With
// "MacBookPro11,5", ModelType becomes "MacBookPro" and the minor number is read from "5". Text
// with no digit all goes to ModelType, leaves both numbers unchanged and is the only case that
// reaches the second log line.
void MainWindow::CheckModell(const std::string& m) {
  Module1::MLog("MainWindow.CheckModell 1");
  const std::string_view text(m);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ModelMajor = Text::WholeNumber(text.substr(i));
      for (std::size_t j = i + 1; j < text.size(); ++j)
        if (text[j] == ',') ModelMinor = Text::WholeNumber(text.substr(j + 1));
      return;
    }
    ModelType += text[i];
  }
  Module1::MLog("MainWindow.CheckModell 2");
}

// Both levels use 0 (not supported), 1 (undetermined) and 2 (supported).
std::int64_t MainWindow::TestFeaturesMacModel() { return ModelTable::Lookup(ModelType, ModelMajor).FeatureLevel; }

std::int64_t MainWindow::TestFeaturesMacModelAutoUnlock() {
  return ModelTable::Lookup(ModelType, ModelMajor).AutoUnlockLevel;
}

void MainWindow::TestHEVC() { oHEVC->SetImage(LightPicture(ModelTable::Lookup(ModelType, ModelMajor).HEVCLight)); }

void MainWindow::TestExterneGrafik() {
  oExterneGrafik->SetImage(LightPicture(ModelTable::Lookup(ModelType, ModelMajor).ExternalGraphicsLight));
}
