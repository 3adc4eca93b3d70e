#include "check/InfoWindow.h"

#include "app/MenuBar1.h"

std::shared_ptr<InfoWindow> InfoWindow::Get() { return Window::Implicit<InfoWindow>(); }

InfoWindow::InfoWindow() {
  Layout l;
  l.MenuBar = MenuBar1::Get();
  l.Title = "Doruzo Zizu";
  l.Width = 640;
  l.Height = 231;
  l.MinWidth = 64;
  l.MinHeight = 200;
  l.MaxHeight = 600;
  l.MaximizeButton = false;
  l.Visible = false;
  ApplyLayout(l);
}

void InfoWindow::AddMenuHandlers() {
  AddMenuHandler("FileClose", [this] { return FileClose_Action(); });
}

bool InfoWindow::FileClose_Action() {
  Close();
  return true;
}

void InfoWindow::Show() { Window::Show(); }

void InfoWindow::Show64() { Show(); }
void InfoWindow::ShowAPFS() { Show(); }
void InfoWindow::ShowAirdrop() { Show(); }
void InfoWindow::ShowAnruf() { Show(); }
void InfoWindow::ShowAppStore() { Show(); }
void InfoWindow::ShowApplePay() { Show(); }
void InfoWindow::ShowAutoUnlock() { Show(); }
void InfoWindow::ShowCPU() { Show(); }
void InfoWindow::ShowCloud() { Show(); }
void InfoWindow::ShowExterneGrafik() { Show(); }
void InfoWindow::ShowHD() { Show(); }
void InfoWindow::ShowHEVC() { Show(); }
void InfoWindow::ShowHandoff() { Show(); }
void InfoWindow::ShowHotspot() { Show(); }
void InfoWindow::ShowKEXT() { Show(); }
void InfoWindow::ShowMetal() { Show(); }
void InfoWindow::ShowModell() { Show(); }
void InfoWindow::ShowOS() { Show(); }
void InfoWindow::ShowOpenCL() { Show(); }
void InfoWindow::ShowRAM() { Show(); }
void InfoWindow::ShowRosetta() { Show(); }
void InfoWindow::ShowSMS() { Show(); }
void InfoWindow::ShowSiri() { Show(); }
void InfoWindow::ShowVRAM() { Show(); }
