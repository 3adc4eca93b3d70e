#include "check/MainWindow.h"

#include "app/MenuBar1.h"
#include "app/Module1.h"
#include "framework/Application.h"

std::shared_ptr<MainWindow> MainWindow::Get() { return Window::Implicit<MainWindow>(); }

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
}

void MainWindow::AddMenuHandlers() {
  AddMenuHandler("FileClose", [this] { return FileClose_Action(); });
}

void MainWindow::Event_Open() {
  SetHeight(508);
  Module1::MLog("MainWindow.Open 1");
  Test();
  Module1::MLog("MainWindow.Open 2");
}

void MainWindow::Event_Close() { Quit(0); }

bool MainWindow::FileClose_Action() {
  Quit(0);
  return true;
}

void MainWindow::Test() {}
