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

  // Grows the window so that the body fits (never shrinks it), then shows it.
  void Show();

  void ShowCPU();
  void ShowRAM();
  void ShowHD();
  void ShowOpenCL();
  void Show64();
  void ShowVRAM();
  void ShowRosetta();
  void ShowAppStore();
  void ShowOS();
  void ShowModell();
  void ShowKEXT();
  void ShowAirdrop();
  void ShowHandoff();
  void ShowSMS();
  void ShowCloud();
  void ShowAnruf();
  void ShowHotspot();
  void ShowMetal();
  void ShowSiri();
  void ShowAutoUnlock();
  void ShowApplePay();
  void ShowHEVC();
  void ShowExterneGrafik();
  void ShowAPFS();

  // Extra room below the measured body text.
  static constexpr int kBodySlack = 25;

private:
  enum class Topic;
  void CreateControls();
  void ShowTopic(Topic topic);
};
