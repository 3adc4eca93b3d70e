/*
 * Sizes the kernel-extensions scan window at 640 by 575, as the old-programs window does, and lets
 * the FileClose menu command close it.
 */
#include "scan/SystemExtensionsWindow.h"

std::shared_ptr<SystemExtensionsWindow> SystemExtensionsWindow::Get() {
  return Window::Implicit<SystemExtensionsWindow>();
}

SystemExtensionsWindow::SystemExtensionsWindow() {
  Layout l;
  l.Title = "Systemerweiterungen";
  l.Width = 640;
  l.Height = 575;
  ApplyLayout(l);
}

void SystemExtensionsWindow::AddMenuHandlers() {
  AddMenuHandler("FileClose", [this] {
    Close();
    return true;
  });
}
