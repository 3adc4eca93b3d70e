/*
 * Checks the feature page of MainWindow. Its twelve rows each have an icon, a fixed text, a light
 * and a question-mark canvas at the positions in kRows, all on page 1 of TabPanel1. The page shows
 * only while that tab is selected, and each question mark opens an InfoWindow. Layout is read from
 * a built window, while visibility and clicks use the opened MainWindow::Get().
 */
#include "FeaturesFixture.h"
#include "app/Canvases.h"
#include "app/Pictures.h"
#include "framework/Controls.h"

using features_test::FeaturesTest;
using features_test::PumpEvents;

namespace {
// picture returns the expected icon backdrop, and textIndex is the index of the row's text in
// StaticTexts. light and help are the control names of the light and the question mark.
struct Row {
  const char* icon;
  std::shared_ptr<Picture> (*picture)();
  int iconTop;
  int textIndex;
  const char* text;
  int textLeft, textTop, textWidth;
  const char* light;
  const char* help;
  const char* headline;
};

// Icon tops step by 52 from 136 to 708, and each text sits 13 or 14 below its icon. The Hotspot
// row is the odd one: its text starts at 105 and its help control is named HHotspot. The Auto
// Unlock text is wider at 327.
const Row kRows[] = {
    {"fAPFS", &APFS, 136, 34, "APFS - Apple File System", 104, 149, 307, "oAPFS", "hAPFS", "APFS (ab Vevovo)"},
    {"fHEVC", &HEVCCodec, 188, 35, "HEVC/h.265", 104, 201, 307, "oHEVC", "hHEVC", "HEVC/h.265 (ab Vevovo)"},
    {"fExterneGrafik", &ExternalGraphics, 240, 36, "Externe Grafikkarten", 104, 253, 307, "oExterneGrafik",
     "hExterneGrafik", "Externe Grafikkarten (ab Vevovo)"},
    {"fSiri", &Siri, 292, 31, "Siri - der persönliche Sprachassistent", 104, 305, 307, "oSiri", "hSiri",
     "Siri (ab Sierra)"},
    {"fAutoUnlock", &AutoUnlockIcon, 344, 32, "Auto Unlock - Mac mit der Apple Watch entsperren", 104, 357, 327,
     "oAutoUnlock", "hAutoUnlock", "Auto Unlock (ab Sierra)"},
    {"fApplePay", &applePay, 396, 33, "Apple Pay -  bezahlen mit dem iPhone", 104, 409, 307, "oApplePay", "hApplePay",
     "Apple Pay (ab Sierra)"},
    {"fAnruf", &anrufe_icon, 448, 13, "Anrufe vom iPhone am Mac annehmen/starten", 104, 462, 307, "oAnruf", "hAnruf",
     "Anrufe (ab Yosemite)"},
    {"fSMS", &sms_icon, 500, 14, "SMS vom iPhone am Mac senden/empfangen", 104, 514, 307, "oSMS", "hSMS",
     "SMS (ab Yosemite)"},
    {"fHandoff", &handoff_icon, 552, 18, "Handoff - an Dokumenten weiterarbeiten", 104, 566, 307, "oHandoff",
     "hHandoff", "Handoff (ab Yosemite)"},
    {"fHotspot", &hotspot_icon, 604, 17, "Instant Hotspot - iPhone als WLAN-Router nutzen", 105, 618, 307, "oHotspot",
     "HHotspot", "Instant Hotspot (ab Yosemite)"},
    {"fAirdrop", &AirdropIcon, 656, 16, "Airdrop - Dateien mit Mac und iOS tauschen", 104, 670, 307, "oAirdrop",
     "hAirdrop", "Airdrop (ab Yosemite)"},
    {"fCloud", &icloud_drive_icon, 708, 15, "iCloud Drive - Ordner auf iCloud teilen", 104, 721, 307, "oCloud",
     "hCloud", "iCloud Drive (ab Yosemite)"},
};

// Compares a control's left, top, width and height, naming the control in each failure.
void ExpectBounds(const RectControl* c, int left, int top, int width, int height) {
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Left(), left) << c->Name();
  EXPECT_EQ(c->Top(), top) << c->Name();
  EXPECT_EQ(c->Width(), width) << c->Name();
  EXPECT_EQ(c->Height(), height) << c->Name();
}
}  // namespace

TEST_F(FeaturesTest, FeaturePageRowsAsBuilt) {
  // A null question-mark picture would let the backdrop check below pass by comparing two nulls.
  ASSERT_TRUE(button_fragezeichen());
  auto w = BuiltWindow();
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.icon);
    auto* icon = dynamic_cast<IconCanvas*>(w->FindControl(r.icon));
    ExpectBounds(icon, 40, r.iconTop, 50, 50);
    ASSERT_TRUE(r.picture());
    EXPECT_EQ(icon->Backdrop(), r.picture());
    // Icons are locked to the left and top edges only.
    EXPECT_TRUE(icon->LockLeft && icon->LockTop && !icon->LockRight && !icon->LockBottom);

    Label* text = w->StaticTexts.at(r.textIndex);
    ExpectBounds(text, r.textLeft, r.textTop, r.textWidth, 20);
    EXPECT_EQ(text->Name(), "StaticTexts");
    EXPECT_EQ(text->Index, r.textIndex);
    EXPECT_EQ(text->Text(), r.text);
    EXPECT_EQ(w->FindControl("StaticTexts", r.textIndex), text);

    auto* light = dynamic_cast<AmpelCanvas*>(w->FindControl(r.light));
    // The light sits at x 440, 2 below the text top, and has no picture until a test runs.
    ExpectBounds(light, 440, r.textTop + 2, 133, 18);
    EXPECT_EQ(light->Image(), nullptr);

    auto* help = dynamic_cast<Canvas*>(w->FindControl(r.help));
    // The question mark sits at x 597, 4 below the text top.
    ExpectBounds(help, 597, r.textTop + 4, 13, 13);
    EXPECT_EQ(help->Backdrop(), button_fragezeichen());

    for (const RectControl* c : {static_cast<const RectControl*>(icon), static_cast<const RectControl*>(text),
                                 static_cast<const RectControl*>(light), static_cast<const RectControl*>(help)}) {
      // All four controls of a row belong to page 1 of TabPanel1.
      EXPECT_EQ(c->Panel(), w->TabPanel1) << c->Name();
      EXPECT_EQ(c->PanelIndex(), 1) << c->Name();
    }
  }
  // The members point at the controls of the same names.
  EXPECT_EQ(w->fHotspot, w->FindControl("fHotspot"));
  EXPECT_EQ(w->oCloud, w->FindControl("oCloud"));
  EXPECT_EQ(w->HHotspot, w->FindControl("HHotspot"));
  // Control names match exactly: hHotspot finds nothing because the control is named HHotspot.
  EXPECT_EQ(w->FindControl("hHotspot"), nullptr);
  // Both pages' fixed texts: 0 to 27 and 31 to 36.
  EXPECT_EQ(w->StaticTexts.size(), 34u);
  for (int i : {28, 29, 30}) EXPECT_EQ(w->StaticTexts.count(i), 0u);
}

TEST_F(FeaturesTest, FeaturePageOnceOpen) {
  auto w = MainWindow::Get();
  for (const Row& r : kRows) {
    auto* icon = dynamic_cast<IconCanvas*>(w->FindControl(r.icon));
    ASSERT_NE(icon, nullptr);
    // In the opened window the icon's pic field holds the picture, rather than only the backdrop
    // checked above.
    EXPECT_EQ(icon->pic, r.picture()) << r.icon;
    EXPECT_EQ(dynamic_cast<Canvas*>(w->FindControl(r.help))->Backdrop(), button_fragezeichen()) << r.help;
  }
  // The page shows only while its tab is selected; its last row lies inside the panel.
  EXPECT_FALSE(w->fCloud->Widget()->isVisible());
  w->TabPanel1->SetValue(1);
  PumpEvents();
  // The tallest row ends at 708 + 50, so the window height of 820 lets the panel contain it, as
  // checked below.
  EXPECT_EQ(w->Height(), 820);
  EXPECT_TRUE(w->fCloud->Widget()->isVisible());
  EXPECT_TRUE(w->StaticTexts.at(15)->Widget()->isVisible());
  // Text 0 belongs to the other page and hides while page 1 is selected.
  EXPECT_FALSE(w->StaticTexts.at(0)->Widget()->isVisible());
  EXPECT_LE(w->fCloud->Top() + w->fCloud->Height(), w->TabPanel1->Top() + w->TabPanel1->Height());
  w->TabPanel1->SetValue(0);
  EXPECT_FALSE(w->fCloud->Widget()->isVisible());
}

TEST_F(FeaturesTest, EachQuestionMarkOpensItsExplanation) {
  auto w = MainWindow::Get();
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.help);
    ASSERT_EQ(Window::FindOpen<InfoWindow>(), nullptr);
    auto* help = dynamic_cast<Canvas*>(w->FindControl(r.help));
    ASSERT_NE(help, nullptr);
    // Pressing inside the canvas at (6, 6) must be taken, so that the release below goes to the
    // same canvas.
    EXPECT_TRUE(help->Event_MouseDown(6, 6));
    // The explanation opens even though the release is outside the canvas.
    help->Event_MouseUp(-40, 90);  // released outside the canvas
    auto info = Window::FindOpen<InfoWindow>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->Visible());
    if (info->Headline) {
      EXPECT_EQ(info->Headline->Text(), r.headline);
    }
    // Closing and pumping events lets the next row begin with no InfoWindow open, as its first
    // ASSERT requires.
    info->Close();
    PumpEvents();
  }
}
