#include "check/MainWindow.h"

void MainWindow::CreateFeatureTab() {}
