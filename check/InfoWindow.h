#pragma once
// The explanation window: a headline and a German body text for one check row.
#include <memory>
#include <string>

#include "framework/Window.h"

class Canvas;
class Label;
class TrusvelCanvas;

class InfoWindow : public Window {
public:
  // The open explanation window; a new one is created hidden.
  static std::shared_ptr<InfoWindow> Get();
  InfoWindow();

  TrusvelCanvas* Header = nullptr;
  Canvas* Hilfe = nullptr;
  Label* Headline = nullptr;
  Label* Inhalt = nullptr;

  void AddMenuHandlers() override;
  bool FileClose_Action();

  // Grows the window so that the body fits, then shows it.
  void Show();

  void Show64();
  void ShowAPFS();
  void ShowAirdrop();
  void ShowAnruf();
  void ShowAppStore();
  void ShowApplePay();
  void ShowAutoUnlock();
  void ShowCPU();
  void ShowCloud();
  void ShowExterneGrafik();
  void ShowHD();
  void ShowHEVC();
  void ShowHandoff();
  void ShowHotspot();
  void ShowKEXT();
  void ShowMetal();
  void ShowModell();
  void ShowOS();
  void ShowOpenCL();
  void ShowRAM();
  void ShowRosetta();
  void ShowSMS();
  void ShowSiri();
  void ShowVRAM();
};
