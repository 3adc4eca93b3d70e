/*
 * Builds the main window and reacts to its controls. The constructor lays out a header, a two-page
 * tab panel and three bottom buttons. It then builds each row of the requirements page from a
 * table, storing each row's value label, light and question mark in member pointers, and leaves
 * the second page to CreateFeatureTab. Opening shrinks the window to the requirements height and
 * runs Test(). Changing the tab resizes the window to the page, question marks open explanations
 * in InfoWindow, and closing the window or File Close quits the application.
 */
#include "check/MainWindow.h"

#include <Deployment.h>

#include <QTabBar>
#include <QWidget>

#include "app/Canvases.h"
#include "app/MenuBar1.h"
#include "app/Module1.h"
#include "app/Pictures.h"
#include "check/InfoWindow.h"
#include "framework/Application.h"
#include "framework/System.h"
#include "reporting/ForumFenster.h"
#include "scan/Programme.h"
#include "scan/SystemExtensionsWindow.h"

namespace {
// Grey shared by the row names, required values and found values of the requirements page.
constexpr Color kRowTextColor = 0x4C4C4C;
// The feature page is page 1, which TabPanel1_Change checks to pick the taller height.
constexpr int kRequirementsPage = 0;
}  // namespace

std::shared_ptr<MainWindow> MainWindow::Get() { return Window::Implicit<MainWindow>(); }

// Both branches of FehlerButton_Action use this address, so changing it here changes both.
std::string MainWindow::ErrorArticleURL() {
  return std::string("https://") + Deployment::ArticleHost +
         "/a/ausblick-auf-2018-macos-10-14,3438263#comment-3999893867";
}

MainWindow::MainWindow() {
  Layout l;
  l.MenuBar = MenuBar1::Get();
  l.Title = "Calvenor";
  l.Width = 640;
  l.Height = 820;
  l.MinWidth = 640;
  l.MinHeight = 400;
  l.MaxWidth = 32000;
  l.MaxHeight = 32000;
  l.Resizeable = false;
  l.CloseButton = true;
  l.MinimizeButton = true;
  l.MaximizeButton = false;
  l.FullScreenButton = false;
  l.Visible = true;
  ApplyLayout(l);

  Canvas1 = Add<TrusvelCanvas>("Canvas1", 0, 0, 640, 58);
  Canvas3 = Add<SchriftCalvenorCanvas>("Canvas3", 157, 70, 320, 22);

  TabPanel1 = Add<TabPanel>("TabPanel1", 20, 98, 600, 670,
                            std::vector<std::string>{"Systemanforderungen", "Feature-Check"});
  // With all four sides locked, the panel stretches and shrinks with each SetHeight from
  // Event_Open and TabPanel1_Change.
  TabPanel1->LockLeft = TabPanel1->LockTop = TabPanel1->LockRight = TabPanel1->LockBottom = true;
  TabPanel1->OnChange = [this] { TabPanel1_Change(); };

  // All three buttons sit at top 780 with height 20, 20 pixels above the 820-pixel bottom edge;
  // locking the bottom keeps that gap when the window drops to 508. Each button calls its handler
  // through the member-function pointer on this window.
  auto button = [this](const char* name, int left, int width, const char* caption, void (MainWindow::*action)()) {
    auto* b = Add<PushButton>(name, left, 780, width, 20, caption);
    b->LockLeft = true;
    b->LockBottom = true;
    b->OnAction = [this, action] { (this->*action)(); };
    return b;
  };
  PPCButton = button("PPCButton", 35, 187, "Alte Programme suchen", &MainWindow::PPCButton_Action);
  ExtensionsButton = button("ExtensionsButton", 234, 173, "Extensions suchen", &MainWindow::ExtensionsButton_Action);
  FehlerButton = button("FehlerButton", 419, 187, "Fehler melden", &MainWindow::FehlerButton_Action);
  // The tab order is PPC, Fehler, Extensions, then the tab bar, which is not the buttons'
  // left-to-right order (35, 419, 234).
  QWidget::setTabOrder(PPCButton->Widget(), FehlerButton->Widget());
  QWidget::setTabOrder(FehlerButton->Widget(), ExtensionsButton->Widget());
  QWidget::setTabOrder(ExtensionsButton->Widget(), TabPanel1->TabBar());

  // Every fixed text shares the control name "StaticTexts" and is told apart by Index; the map is
  // keyed by that index, so a repeated index replaces the earlier entry. The label is returned so
  // callers can restyle it.
  auto staticText = [this](int index, const char* text, int left, int top, int width, int page) {
    auto* t = Add<Label>("StaticTexts", left, top, width, 20, text);
    t->Index = index;
    t->LockLeft = t->LockTop = true;
    t->SetPanel(TabPanel1, page);
    StaticTexts[index] = t;
    return t;
  };
  // Column headers of the requirements page.
  for (auto [index, text, left, top, width] : {std::tuple{27, "Komponente", 39, 135, 150},
                                               std::tuple{26, "Benötigt", 201, 136, 100},
                                               std::tuple{25, "Vorhanden", 313, 136, 100},
                                               std::tuple{24, "Kompatibel", 440, 135, 100}}) {
    // Headers are bold white, while rows get the grey kRowTextColor.
    auto* h = staticText(index, text, left, top, width, kRequirementsPage);
    h->SetBold(true);
    h->SetTextColor(0xFFFFFF);
  }

  // One requirements row: its name and required-value texts with their StaticTexts indexes, the
  // three member slots the loop fills, the control names, and the InfoWindow explanation for its
  // question mark.
  struct Row {
    int labelIndex;
    const char* label;
    int valueIndex;
    const char* value;
    const char* name;
    Label** info;
    AmpelCanvas** light;
    Canvas** help;
    const char* lightName;
    const char* helpName;
    const char* infoName;
    void (InfoWindow::*show)();
  };
  const Row rows[] = {
      {0, "Mac Modell", 9, "Neueres", "Modell", &iModell, &oModell, &hModell, "oModell", "hModell", "iModell", &InfoWindow::ShowModell},
      {1, "CPU", 10, "Intel", "CPU", &iCPU, &oCPU, &hCPU, "oCPU", "hCPU", "iCPU", &InfoWindow::ShowCPU},
      {2, "RAM (Arbeitsspeicher)", 11, "2,0 GB", "RAM", &iRAM, &oRAM, &hRAM, "oRAM", "hRAM", "iRAM", &InfoWindow::ShowRAM},
      {3, "Festplatte", 12, "10 GB", "HD", &iHD, &oHD, &hHD, "oHD", "hHD", "iHD", &InfoWindow::ShowHD},
      {4, "Grafik-Subsystem", 19, "64 MB", "VRAM", &iVRAM, &oVRAM, &hVRAM, "oVRAM", "hVRAM", "iVRAM", &InfoWindow::ShowVRAM},
      {5, "OpenCL GPU", 20, "Empfohlen", "OpenCL", &iOpenCL, &oCL, &hOpenCL, "oCL", "hOpenCL", "iOpenCL", &InfoWindow::ShowOpenCL},
      {6, "64-Bit-Modus", 21, "Benötigt", "64", &i64bit, &o64, &h64, "o64", "h64", "i64bit", &InfoWindow::Show64},
      {7, "macOS Version", 22, "10.8", "OS", &iOS, &oOS, &hOS, "oOS", "hOS", "iOS", &InfoWindow::ShowOS},
      {8, "App Store", 23, "Benötigt", "AppStore", &iAppStore, &oAppStore, &hAppStore, "oAppStore", "hAppStore", "iAppStore", &InfoWindow::ShowAppStore},
  };
  // Row k sits at y = 167 + 32k, so the ninth row (App Store, k = 8) is at 423. The macOS row (k =
  // 7, y = 391) moves only its name label, to left 40 and top 394; its other controls stay at 391.
  int y = 167;
  for (const Row& r : rows) {
    bool osRow = r.labelIndex == 7;
    auto* label = staticText(r.labelIndex, r.label, osRow ? 40 : 39, osRow ? 394 : y, 150, kRequirementsPage);
    label->SetTextColor(kRowTextColor);
    staticText(r.valueIndex, r.value, 201, y, 100, kRequirementsPage)->SetTextColor(kRowTextColor);
    // Found values start as "?" until a test sets them; only the model row is 110 wide, the rest
    // 100.
    auto* info = Add<Label>(r.infoName, 313, y, r.labelIndex == 0 ? 110 : 100, 20, "?");
    info->LockLeft = info->LockTop = true;
    info->SetTextColor(kRowTextColor);
    info->SetPanel(TabPanel1, kRequirementsPage);
    *r.info = info;
    // The 18-pixel light sits 1 pixel and the 13-pixel question mark 3 pixels below the row top,
    // inside the 20-pixel row.
    auto* light = Add<AmpelCanvas>(r.lightName, 440, y + 1, 133, 18);
    light->LockLeft = light->LockTop = true;
    light->SetPanel(TabPanel1, kRequirementsPage);
    *r.light = light;
    *r.help = AddQuestionMark(r.helpName, 597, y + 3, kRequirementsPage, r.show);
    y += 32;
  }

  // The feature page is built after the requirements rows, once TabPanel1 exists for its SetPanel
  // calls.
  CreateFeatureTab();
}

// Returns a 13 × 13 canvas on the given page. It accepts the mouse press by returning true and
// calls the given explanation on InfoWindow::Get() when the button is released. The question-mark
// picture is set only when the canvas opens.
Canvas* MainWindow::AddQuestionMark(const std::string& name, int left, int top, int page, void (InfoWindow::*show)()) {
  auto* c = Add<Canvas>(name, left, top, 13, 13);
  c->LockLeft = c->LockTop = true;
  c->SetPanel(TabPanel1, page);
  c->OnMouseDown = [](int, int) { return true; };
  c->OnMouseUp = [show](int, int) { (InfoWindow::Get().get()->*show)(); };
  c->OnOpen = [c] { c->SetBackdrop(button_fragezeichen()); };
  return c;
}

void MainWindow::AddMenuHandlers() {
  AddMenuHandler("FileClose", [this] { return FileClose_Action(); });
}

// The layout height of 820 is replaced here by 508, the height TabPanel1_Change uses for the
// requirements page, before the test run starts.
void MainWindow::Event_Open() {
  SetHeight(508);
  Module1::MLog("MainWindow.Open 1");
  Test();
  Module1::MLog("MainWindow.Open 2");
}

// Page 1 (features) gets 820, every other page 508.
void MainWindow::TabPanel1_Change() { SetHeight(TabPanel1->Value() == 1 ? 820 : 508); }

void MainWindow::PPCButton_Action() { Programme::Get()->Show(); }

void MainWindow::ExtensionsButton_Action() { SystemExtensionsWindow::Get()->Show(); }

// With the Option key held, the article goes to ShowURL; otherwise it loads in the forum window,
// which is shown first.
void MainWindow::FehlerButton_Action() {
  if (Keyboard::AsyncOptionKey()) {
    ShowURL(ErrorArticleURL());
    return;
  }
  ForumFenster::Get()->Show();
  ForumFenster::Get()->LoadURL(ErrorArticleURL());
}

// Closing the main window ends the application, just as File Close does.
void MainWindow::Event_Close() { Quit(0); }

// Returns true to report the menu command as handled.
bool MainWindow::FileClose_Action() {
  Quit(0);
  return true;
}
