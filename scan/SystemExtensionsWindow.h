#pragma once
// The scan window for kernel extensions without 64-bit Intel code.
#include <memory>

#include "framework/Window.h"

class SystemExtensionsWindow : public Window {
public:
  // The open window, created (and shown) when none is open.
  static std::shared_ptr<SystemExtensionsWindow> Get();
  SystemExtensionsWindow();
  void AddMenuHandlers() override;
};
