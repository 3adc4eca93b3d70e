#include "check/MainWindow.h"

void MainWindow::TestModell() {}
void MainWindow::CheckModell(const std::string&) {}
std::int64_t MainWindow::TestFeaturesMacModel() { return 1; }
std::int64_t MainWindow::TestFeaturesMacModelAutoUnlock() { return 1; }
void MainWindow::TestHEVC() {}
void MainWindow::TestExterneGrafik() {}
