#include "check/MainWindow.h"

void MainWindow::Test() {}
void MainWindow::TestCPU() {}
void MainWindow::TestHD() {}
void MainWindow::TestVRAM() {}
void MainWindow::TestRAM() {}
void MainWindow::Test64() {}
bool MainWindow::is64bit() { return false; }
void MainWindow::TestCL() {}
void MainWindow::TestAppStore() {}
void MainWindow::TestOS() {}
void MainWindow::TestVRAM(std::int64_t) {}
