/*
 * Builds the main window's feature tab from a table. Each row gives one icon, one label, one light
 * and one question mark, all placed on page 1 of TabPanel1. A FeatureRow holds names, positions, a
 * picture accessor and pointers to the MainWindow fields that receive the new controls, so
 * CreateFeatureTab stores every control where TestFeatures and TestAPFS later set the lights. A
 * new feature needs a MainWindow field for each of its four controls, an InfoWindow Show function
 * and a row here.
 */
#include "app/Canvases.h"
#include "app/Pictures.h"
#include "check/InfoWindow.h"
#include "check/MainWindow.h"

namespace {
constexpr int kFeaturePage = 1;
constexpr Color kFeatureTextColor = 0x000000;

// The member-pointer fields icon, light, help and show let one loop fill twelve differently named
// MainWindow fields and bind twelve different InfoWindow functions.
struct FeatureRow {
  const char* iconName;
  IconCanvas* MainWindow::*icon;
  // Called once per row while the tab is built; the accessor keeps the loaded picture for later
  // calls.
  std::shared_ptr<Picture> (*picture)();
  int iconTop;
  // The StaticTexts slot and the label's Index. The values do not follow row order (APFS 34, Anruf
  // 13), so each row carries its own.
  int textIndex;
  const char* text;
  int textLeft;
  int textTop;
  int textWidth;
  const char* lightName;
  AmpelCanvas* MainWindow::*light;
  const char* helpName;
  Canvas* MainWindow::*help;
  void (InfoWindow::*show)();
};

// Top to bottom. Lights stand 2 points, question marks 4 points below their text's top.
const FeatureRow kRows[] = {
    {"fAPFS", &MainWindow::fAPFS, &APFS, 136, 34, "APFS - Apple File System", 104, 149, 307,
     "oAPFS", &MainWindow::oAPFS, "hAPFS", &MainWindow::hAPFS, &InfoWindow::ShowAPFS},
    {"fHEVC", &MainWindow::fHEVC, &HEVCCodec, 188, 35, "HEVC/h.265", 104, 201, 307,
     "oHEVC", &MainWindow::oHEVC, "hHEVC", &MainWindow::hHEVC, &InfoWindow::ShowHEVC},
    {"fExterneGrafik", &MainWindow::fExterneGrafik, &ExternalGraphics, 240, 36, "Externe Grafikkarten", 104, 253, 307,
     "oExterneGrafik", &MainWindow::oExterneGrafik, "hExterneGrafik", &MainWindow::hExterneGrafik,
     &InfoWindow::ShowExterneGrafik},
    {"fSiri", &MainWindow::fSiri, &Siri, 292, 31, "Siri - der persönliche Sprachassistent", 104, 305, 307,
     "oSiri", &MainWindow::oSiri, "hSiri", &MainWindow::hSiri, &InfoWindow::ShowSiri},
    {"fAutoUnlock", &MainWindow::fAutoUnlock, &AutoUnlockIcon, 344, 32,
     "Auto Unlock - Mac mit der Apple Watch entsperren", 104, 357, 327,
     "oAutoUnlock", &MainWindow::oAutoUnlock, "hAutoUnlock", &MainWindow::hAutoUnlock, &InfoWindow::ShowAutoUnlock},
    {"fApplePay", &MainWindow::fApplePay, &applePay, 396, 33, "Apple Pay -  bezahlen mit dem iPhone", 104, 409, 307,
     "oApplePay", &MainWindow::oApplePay, "hApplePay", &MainWindow::hApplePay, &InfoWindow::ShowApplePay},
    {"fAnruf", &MainWindow::fAnruf, &anrufe_icon, 448, 13, "Anrufe vom iPhone am Mac annehmen/starten", 104, 462, 307,
     "oAnruf", &MainWindow::oAnruf, "hAnruf", &MainWindow::hAnruf, &InfoWindow::ShowAnruf},
    {"fSMS", &MainWindow::fSMS, &sms_icon, 500, 14, "SMS vom iPhone am Mac senden/empfangen", 104, 514, 307,
     "oSMS", &MainWindow::oSMS, "hSMS", &MainWindow::hSMS, &InfoWindow::ShowSMS},
    {"fHandoff", &MainWindow::fHandoff, &handoff_icon, 552, 18, "Handoff - an Dokumenten weiterarbeiten", 104, 566, 307,
     "oHandoff", &MainWindow::oHandoff, "hHandoff", &MainWindow::hHandoff, &InfoWindow::ShowHandoff},
    {"fHotspot", &MainWindow::fHotspot, &hotspot_icon, 604, 17, "Instant Hotspot - iPhone als WLAN-Router nutzen", 105,
     618, 307, "oHotspot", &MainWindow::oHotspot, "HHotspot", &MainWindow::HHotspot, &InfoWindow::ShowHotspot},
    {"fAirdrop", &MainWindow::fAirdrop, &AirdropIcon, 656, 16, "Airdrop - Dateien mit Mac und iOS tauschen", 104, 670,
     307, "oAirdrop", &MainWindow::oAirdrop, "hAirdrop", &MainWindow::hAirdrop, &InfoWindow::ShowAirdrop},
    {"fCloud", &MainWindow::fCloud, &icloud_drive_icon, 708, 15, "iCloud Drive - Ordner auf iCloud teilen", 104, 721,
     307, "oCloud", &MainWindow::oCloud, "hCloud", &MainWindow::hCloud, &InfoWindow::ShowCloud},
};
}  // namespace

void MainWindow::CreateFeatureTab() {
  for (const FeatureRow& r : kRows) {
    // Every icon is 50 by 50 at x 40. The backdrop set here is taken over by IconCanvas when it
    // opens and drawn scaled to the canvas.
    auto* icon = Add<IconCanvas>(r.iconName, 40, r.iconTop, 50, 50);
    icon->SetBackdrop(r.picture());
    icon->LockLeft = icon->LockTop = true;
    icon->SetPanel(TabPanel1, kFeaturePage);
    // Stores the control in the field the row names, for example fAPFS for the first row.
    this->*r.icon = icon;

    auto* text = Add<Label>("StaticTexts", r.textLeft, r.textTop, r.textWidth, 20, r.text);
    text->Index = r.textIndex;
    text->SetTextColor(kFeatureTextColor);
    text->LockLeft = text->LockTop = true;
    text->SetPanel(TabPanel1, kFeaturePage);
    // For example, the first row puts its label into StaticTexts[34].
    StaticTexts[r.textIndex] = text;

    // Lights sit at x 440 with a size of 133 by 18. They draw nothing until TestFeatures or
    // TestAPFS gives them a picture. For example, APFS text at top 149 puts its light at 151.
    auto* light = Add<AmpelCanvas>(r.lightName, 440, r.textTop + 2, 133, 18);
    light->SetPanel(TabPanel1, kFeaturePage);
    this->*r.light = light;

    // The row's InfoWindow member function is handed to AddQuestionMark together with the name,
    // position and page; the canvas it returns then gets the question-mark picture.
    Canvas* help = AddQuestionMark(r.helpName, 597, r.textTop + 4, kFeaturePage, r.show);
    help->SetBackdrop(button_fragezeichen());
    this->*r.help = help;
  }
}
