#include "check/MainWindow.h"

void MainWindow::TestFeatures() {}
std::int64_t MainWindow::TestFeaturesBlueTooth() { return 1; }
void MainWindow::TestMetal() {}
void MainWindow::TestAPFS(std::int64_t) {}
