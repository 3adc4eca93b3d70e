#pragma once
// The program's one menu bar: "Ablage" and "Bearbeiten".
#include <memory>

#include "framework/Menu.h"

class MenuBar1 : public MenuBar {
public:
  // The one instance, built on the first call.
  static std::shared_ptr<MenuBar1> Get();
  MenuBar1() { Constructor(); }

private:
  void Constructor();
  void Untitled0();
  void Untitled1();
};
