#include "check/Probes.h"

void MyShellBluetooth::Event_Completed() {}
void MyShellSSD::Event_Completed() {}
void MyShellGrafik::Event_Completed() {}
