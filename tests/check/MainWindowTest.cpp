/*
 * Checks the main window's exact control bounds and texts, how switching tabs resizes the window
 * and moves the bottom buttons, how the error button picks between browser and forum window, and
 * how the scan and help windows open or are reused. The last test looks at a window that has not
 * been opened, before any requirement test has filled its rows.
 */
#include "CheckFixture.h"

#include <QLabel>
#include <QTest>

#include "check/InfoWindow.h"
#include "reporting/ForumFenster.h"
#include "scan/Programme.h"
#include "scan/SystemExtensionsWindow.h"

TEST_F(CheckFixture, WindowPropertiesAndFrameControls) {
  auto w = Open();
  EXPECT_EQ(w->Title(), "Calvenor");
  EXPECT_EQ(w->Width(), 640);
  EXPECT_EQ(w->Height(), 508);
  EXPECT_FALSE(w->Properties().Resizeable);
  EXPECT_FALSE(w->Properties().MaximizeButton);
  EXPECT_EQ(w->Properties().MenuBar, MenuBar1::Get());
  EXPECT_EQ(MainWindow::Get(), w);

  struct Place {
    const char* name;
    int index, left, top, width, height;
  };
  // Layout positions (at the laid-out height of 820, before the Open event shrank the window).
  const Place places[] = {
      {"Canvas1", -1, 0, 0, 640, 58},        {"Canvas3", -1, 157, 70, 320, 22},
      {"TabPanel1", -1, 20, 98, 600, 670},   {"PPCButton", -1, 35, 780, 187, 20},
      {"ExtensionsButton", -1, 234, 780, 173, 20}, {"FehlerButton", -1, 419, 780, 187, 20},
      {"StaticTexts", 27, 39, 135, 150, 20}, {"StaticTexts", 26, 201, 136, 100, 20},
      {"StaticTexts", 25, 313, 136, 100, 20}, {"StaticTexts", 24, 440, 135, 100, 20},
      {"StaticTexts", 7, 40, 394, 150, 20},  {"StaticTexts", 22, 201, 391, 100, 20},
      {"iModell", -1, 313, 167, 110, 20},    {"oModell", -1, 440, 168, 133, 18},
      {"hModell", -1, 597, 170, 13, 13},     {"iCPU", -1, 313, 199, 100, 20},
      {"oRAM", -1, 440, 232, 133, 18},       {"hHD", -1, 597, 266, 13, 13},
      {"iVRAM", -1, 313, 295, 100, 20},      {"oCL", -1, 440, 328, 133, 18},
      {"hOpenCL", -1, 597, 330, 13, 13},     {"i64bit", -1, 313, 359, 100, 20},
      {"o64", -1, 440, 360, 133, 18},        {"h64", -1, 597, 362, 13, 13},
      {"iOS", -1, 313, 391, 100, 20},        {"hAppStore", -1, 597, 426, 13, 13},
      {"StaticTexts", 8, 39, 423, 150, 20},  {"StaticTexts", 23, 201, 423, 100, 20},
  };
  // The expected places come from the layout at 820 high, but Open leaves the window at 508, so it
  // is grown first; otherwise the bottom buttons would sit 312 pixels higher (468 instead of 780).
  w->SetHeight(820);
  for (const auto& p : places) {
    SCOPED_TRACE(std::string(p.name) + " " + std::to_string(p.index));
    // Index -1 looks up a single control; a number picks that member of the StaticTexts control
    // array.
    RectControl* c = w->FindControl(p.name, p.index);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(QRect(c->Left(), c->Top(), c->Width(), c->Height()), QRect(p.left, p.top, p.width, p.height));
  }
  // Every row of the grid: label, required value, value label "?", empty light, question mark.
  struct GridRow {
    int y, labelIndex, valueIndex;
    const char *info, *light, *help;
  } grid[] = {{167, 0, 9, "iModell", "oModell", "hModell"}, {199, 1, 10, "iCPU", "oCPU", "hCPU"},
              {231, 2, 11, "iRAM", "oRAM", "hRAM"},         {263, 3, 12, "iHD", "oHD", "hHD"},
              {295, 4, 19, "iVRAM", "oVRAM", "hVRAM"},      {327, 5, 20, "iOpenCL", "oCL", "hOpenCL"},
              {359, 6, 21, "i64bit", "o64", "h64"},         {391, 7, 22, "iOS", "oOS", "hOS"},
              {423, 8, 23, "iAppStore", "oAppStore", "hAppStore"}};
  auto bounds = [](RectControl* c) { return QRect(c->Left(), c->Top(), c->Width(), c->Height()); };
  for (const auto& r : grid) {
    SCOPED_TRACE(r.info);
    // Label 7 is the only label off its row: it sits at 40,394 instead of 39,391.
    QRect label = r.labelIndex == 7 ? QRect(40, 394, 150, 20) : QRect(39, r.y, 150, 20);
    EXPECT_EQ(bounds(w->StaticTexts[r.labelIndex]), label);
    EXPECT_EQ(bounds(w->StaticTexts[r.valueIndex]), QRect(201, r.y, 100, 20));
    auto* info = dynamic_cast<Label*>(w->FindControl(r.info));
    ASSERT_NE(info, nullptr);
    // Only the first row's value label is wider, 110 instead of 100.
    EXPECT_EQ(bounds(info), QRect(313, r.y, r.labelIndex == 0 ? 110 : 100, 20));
    auto* light = dynamic_cast<AmpelCanvas*>(w->FindControl(r.light));
    ASSERT_NE(light, nullptr);
    // Each light sits 1 pixel below its row and each question mark 3 pixels below, e.g. row 199
    // puts oCPU at 200 and hCPU at 202.
    EXPECT_EQ(bounds(light), QRect(440, r.y + 1, 133, 18));
    auto* help = w->FindControl(r.help);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(bounds(help), QRect(597, r.y + 3, 13, 13));
    // All four belong to TabPanel1, and the next test shows that iCPU is hidden while tab 1 is
    // chosen.
    for (RectControl* c : {static_cast<RectControl*>(w->StaticTexts[r.labelIndex]), static_cast<RectControl*>(info),
                           static_cast<RectControl*>(light), help})
      EXPECT_EQ(c->Panel(), w->TabPanel1);
  }
  // The map below checks only some of the 34 entries.
  EXPECT_EQ(w->StaticTexts.size(), 34u);
  std::map<int, std::string> texts = {
      {0, "Mac Modell"}, {1, "CPU"}, {2, "RAM (Arbeitsspeicher)"}, {3, "Festplatte"}, {4, "Grafik-Subsystem"},
      {5, "OpenCL GPU"}, {6, "64-Bit-Modus"}, {7, "macOS Version"}, {8, "App Store"}, {9, "Neueres"},
      {10, "Intel"}, {11, "2,0 GB"}, {12, "10 GB"}, {19, "64 MB"}, {20, "Empfohlen"}, {21, "Benötigt"},
      {22, "10.8"}, {23, "Benötigt"}, {24, "Kompatibel"}, {25, "Vorhanden"}, {26, "Benötigt"}, {27, "Komponente"}};
  for (const auto& [index, text] : texts) {
    ASSERT_TRUE(w->StaticTexts.count(index)) << index;
    EXPECT_EQ(w->StaticTexts[index]->Text(), text) << index;
  }
  EXPECT_EQ(w->TabPanel1->Caption(0), "Systemanforderungen");
  EXPECT_EQ(w->TabPanel1->Caption(1), "Feature-Check");
  EXPECT_EQ(w->PPCButton->Caption(), "Alte Programme suchen");
  EXPECT_EQ(w->ExtensionsButton->Caption(), "Extensions suchen");
  EXPECT_EQ(w->FehlerButton->Caption(), "Fehler melden");
}

// Tab 0 gives a height of 508 and tab 1 a height of 820; the panel (358 vs 670) and the buttons'
// top (468 vs 780) shift by the same 312, which keeps the buttons 40 pixels above the bottom edge.
TEST_F(CheckFixture, HeightFollowsTheTabAndTheBottomControlsFollowTheHeight) {
  auto w = Open();
  EXPECT_EQ(w->TabPanel1->Value(), 0);
  EXPECT_EQ(w->PPCButton->Top(), 468);
  EXPECT_EQ(w->TabPanel1->Height(), 358);
  w->TabPanel1->SetValue(1);
  EXPECT_EQ(w->Height(), 820);
  EXPECT_EQ(w->FehlerButton->Top(), 780);
  EXPECT_EQ(w->TabPanel1->Height(), 670);
  // iCPU is on tab 0, so it is hidden while tab 1 shows and visible again after switching back.
  EXPECT_FALSE(w->iCPU->Widget()->isVisibleTo(w->Content()));
  w->TabPanel1->SetValue(0);
  EXPECT_EQ(w->Height(), 508);
  EXPECT_EQ(w->ExtensionsButton->Top(), 468);
  EXPECT_EQ(w->iCPU->Left(), 313);
  EXPECT_TRUE(w->iCPU->Widget()->isVisibleTo(w->Content()));
}

TEST_F(CheckFixture, ErrorButtonOpensTheForumOrWithAltTheBrowserOnly) {
  auto w = Open();
  std::vector<std::string> opened;
  SetShowURLHookForTesting([&](const std::string& u) { opened.push_back(u); });
  // With the option key held (1), the button only hands the URL to the show-URL hook and opens no
  // forum window.
  Keyboard::SetOptionKeyForTesting(1);
  w->FehlerButton->Push();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], MainWindow::ErrorArticleURL());
  EXPECT_NE(opened[0].find("/a/ausblick-auf-2018-macos-10-14,3438263#comment-3999893867"), std::string::npos);
  // rfind from position 0 can match only at the start, so this checks the https prefix.
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
  EXPECT_EQ(Window::FindOpen<ForumFenster>(), nullptr);

  // Without the option key, the forum window opens on the same URL and the hook is not called
  // again; a second push keeps the same forum window.
  Keyboard::SetOptionKeyForTesting(0);
  w->FehlerButton->Push();
  auto forum = Window::FindOpen<ForumFenster>();
  ASSERT_NE(forum, nullptr);
  EXPECT_EQ(forum->URL, MainWindow::ErrorArticleURL());
  EXPECT_EQ(opened.size(), 1u);
  w->FehlerButton->Push();
  EXPECT_EQ(Window::FindOpen<ForumFenster>(), forum);
}

// A second push reuses the open Programme window; only after that window is closed does a push
// make a new one.
TEST_F(CheckFixture, ScanButtonsReuseTheOpenWindow) {
  auto w = Open();
  w->PPCButton->Push();
  auto programme = Window::FindOpen<Programme>();
  ASSERT_NE(programme, nullptr);
  w->PPCButton->Push();
  EXPECT_EQ(Window::FindOpen<Programme>(), programme);
  programme->Close();
  w->PPCButton->Push();
  EXPECT_NE(Window::FindOpen<Programme>(), programme);
  w->ExtensionsButton->Push();
  EXPECT_NE(Window::FindOpen<SystemExtensionsWindow>(), nullptr);
}

TEST_F(CheckFixture, QuestionMarkOpensTheExplanationEvenWhenReleasedOutside) {
  auto w = Open();
  w->Show();
  EXPECT_EQ(w->hCPU->Backdrop(), button_fragezeichen());
  // The press lands inside the 13 by 13 button and the release far outside it, yet the explanation
  // window still opens.
  QTest::mousePress(w->hCPU->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(w->hCPU->Widget(), Qt::LeftButton, {}, QPoint(200, 200));
  auto info = Window::FindOpen<InfoWindow>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->Visible());
}

TEST_F(CheckFixture, BeforeTheRunEveryValueIsAQuestionMarkAndEveryLightEmpty) {
  // Built directly instead of through Get, so the window is never opened and the run that Open
  // starts has not filled any row.
  auto w = std::make_shared<MainWindow>();  // built from its layout, not yet opened
  for (Label* l : {w->iModell, w->iCPU, w->iRAM, w->iHD, w->iVRAM, w->iOpenCL, w->i64bit, w->iOS, w->iAppStore})
    EXPECT_EQ(l->Text(), "?");
  for (AmpelCanvas* o : {w->oModell, w->oCPU, w->oRAM, w->oHD, w->oVRAM, w->oCL, w->o64, w->oOS, w->oAppStore})
    EXPECT_EQ(LightOf(o), "none");
  auto color = [](Label* l) { return l->LabelWidget()->palette().color(QPalette::WindowText); };
  // Column header 24 is white and bold, while row labels and values are dark grey 0x4C and not
  // bold.
  EXPECT_EQ(color(w->StaticTexts[24]), QColor(0xFF, 0xFF, 0xFF));
  EXPECT_TRUE(w->StaticTexts[24]->LabelWidget()->font().bold());
  EXPECT_EQ(color(w->StaticTexts[1]), QColor(0x4C, 0x4C, 0x4C));
  EXPECT_EQ(color(w->iCPU), QColor(0x4C, 0x4C, 0x4C));
  EXPECT_FALSE(w->iCPU->LabelWidget()->font().bold());
}
