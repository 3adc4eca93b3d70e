#pragma once
// The scan window for old applications.
#include <memory>

#include "framework/Window.h"

class Programme : public Window {
public:
  // The open window, created (and shown) when none is open.
  static std::shared_ptr<Programme> Get();
  Programme();
  void AddMenuHandlers() override;
};
