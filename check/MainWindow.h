#pragma once
// The main window: requirements and feature check.
#include <memory>

#include "framework/Window.h"

class MainWindow : public Window {
public:
  // The open main window, created (and shown) when none is open.
  static std::shared_ptr<MainWindow> Get();
  MainWindow();

  void AddMenuHandlers() override;
  void Event_Open() override;
  void Event_Close() override;
  bool FileClose_Action();

  void Test();
};
