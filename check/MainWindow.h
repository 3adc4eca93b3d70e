#pragma once
// The main window: the requirements page, the feature page and the three buttons.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/Window.h"

class AmpelCanvas;
class IconCanvas;
class Label;
class PushButton;
class SchriftCalvenorCanvas;
class TabPanel;
class TrusvelCanvas;
class Canvas;
class InfoWindow;

class MainWindow : public Window {
public:
  // The open main window, created (and shown) when none is open.
  static std::shared_ptr<MainWindow> Get();
  MainWindow();

  // Frame
  TrusvelCanvas* Canvas1 = nullptr;
  SchriftCalvenorCanvas* Canvas3 = nullptr;
  TabPanel* TabPanel1 = nullptr;
  PushButton* PPCButton = nullptr;
  PushButton* ExtensionsButton = nullptr;
  PushButton* FehlerButton = nullptr;
  // The fixed texts of both pages, by index (0 to 27 and 31 to 36).
  std::map<int, Label*> StaticTexts;

  // Requirements page: value labels, lights, question marks.
  Label *iModell = nullptr, *iCPU = nullptr, *iRAM = nullptr, *iHD = nullptr, *iVRAM = nullptr,
        *iOpenCL = nullptr, *i64bit = nullptr, *iOS = nullptr, *iAppStore = nullptr;
  AmpelCanvas *oModell = nullptr, *oCPU = nullptr, *oRAM = nullptr, *oHD = nullptr, *oVRAM = nullptr,
              *oCL = nullptr, *o64 = nullptr, *oOS = nullptr, *oAppStore = nullptr;
  Canvas *hModell = nullptr, *hCPU = nullptr, *hRAM = nullptr, *hHD = nullptr, *hVRAM = nullptr,
         *hOpenCL = nullptr, *h64 = nullptr, *hOS = nullptr, *hAppStore = nullptr;

  // Feature page: icons, lights, question marks.
  IconCanvas *fAPFS = nullptr, *fHEVC = nullptr, *fExterneGrafik = nullptr, *fSiri = nullptr,
             *fAutoUnlock = nullptr, *fApplePay = nullptr, *fAnruf = nullptr, *fSMS = nullptr,
             *fHandoff = nullptr, *fHotspot = nullptr, *fAirdrop = nullptr, *fCloud = nullptr;
  AmpelCanvas *oAPFS = nullptr, *oHEVC = nullptr, *oExterneGrafik = nullptr, *oSiri = nullptr,
              *oAutoUnlock = nullptr, *oApplePay = nullptr, *oAnruf = nullptr, *oSMS = nullptr,
              *oHandoff = nullptr, *oHotspot = nullptr, *oAirdrop = nullptr, *oCloud = nullptr;
  Canvas *hAPFS = nullptr, *hHEVC = nullptr, *hExterneGrafik = nullptr, *hSiri = nullptr,
         *hAutoUnlock = nullptr, *hApplePay = nullptr, *hAnruf = nullptr, *hSMS = nullptr,
         *hHandoff = nullptr, *HHotspot = nullptr, *hAirdrop = nullptr, *hCloud = nullptr;

  // Model identification
  std::string ModelType;
  std::int64_t ModelMajor = 0;
  std::int64_t ModelMinor = 0;

  // Handlers
  void PPCButton_Action();
  void FehlerButton_Action();
  void ExtensionsButton_Action();
  void TabPanel1_Change();
  void AddMenuHandlers() override;
  void Event_Open() override;
  void Event_Close() override;
  bool FileClose_Action();

  // The test run and the requirement tests
  void TestCPU();
  void TestHD();
  void TestVRAM();
  void Test();
  void TestRAM();
  void Test64();
  bool is64bit();
  void TestCL();
  void TestAppStore();
  void TestOS();
  // Model tests
  void TestModell();
  void CheckModell(const std::string& model);
  std::int64_t TestFeaturesMacModel();
  std::int64_t TestFeaturesMacModelAutoUnlock();
  void TestHEVC();
  void TestExterneGrafik();
  // Feature tests
  void TestFeatures();
  std::int64_t TestFeaturesBlueTooth();
  void TestMetal();
  void TestAPFS(std::int64_t state);
  // The display probe's video-memory size in megabytes.
  void TestVRAM(std::int64_t mb);

  // The article address of the "Fehler melden" button.
  static std::string ErrorArticleURL();

private:
  // Builds the controls of the feature page.
  void CreateFeatureTab();
  // A question-mark canvas that opens an explanation of InfoWindow.
  Canvas* AddQuestionMark(const std::string& name, int left, int top, int page, void (InfoWindow::*show)());
};
