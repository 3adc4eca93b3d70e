/*
 * Runs the window's system checks. Each check writes a text into one control and a bar picture
 * into its partner, such as iCPU and oCPU. The picture is Anzeigebalken_grun, Anzeigebalken_gelb
 * or Anzeigebalken_rot. Test calls the checks one after another in a fixed order. Each check reads
 * its own value from the kit's system information, sysctl names, Gestalt selectors, OpenCL or
 * Launch Services, and sets both of its controls itself. The checks share no state but the
 * window's controls.
 */
#include "check/MainWindow.h"

#include "app/Canvases.h"
#include "app/Module1.h"
#include "app/Pictures.h"
#include "check/OpenCLBindings.h"
#include "framework/FolderItem.h"
#include "framework/System.h"
#include "framework/Text.h"
#include "kit/SystemInformation.h"

using Text::Format;

namespace {
// Processor families as the kit reports them.
constexpr std::int64_t kYonah = 0x73D67300, kMerom = 0x426F69EF, kPenryn = 0x78EA4FBC, kNehalem = 0x6B5A4CD2,
                       kWestmere = 0x573B5EEC, kSandyBridge = 0x5490B78C, kIvyBridge = 0x1F65E835,
                       kHaswell = 0x10B282DC, kBroadwell = 0x582ED09C, kSkylake = 0x37FC219F,
                       kKabyLake = 0x0F817246;

// Megabytes of a byte count, cut toward zero.
std::int64_t MegaBytes(double bytes) { return Text::ToInt64(bytes / 1024 / 1024); }
}  // namespace

void MainWindow::Test() {
  Module1::MLog("MainWindow.Test 1");
  TestCPU();
  Test64();
  TestHD();
  TestRAM();
  TestVRAM();
  TestCL();
  TestOS();
  TestAppStore();
  TestModell();
  TestFeatures();
  TestMetal();
  TestHEVC();
  TestExterneGrafik();
  TestAPFS(-1);
  Module1::MLog("MainWindow.Test 2");
}

// The clock speed picks the first bar: above 1.8 GHz gives Anzeigebalken_grun, otherwise
// Anzeigebalken_gelb. A readable hw.cpufamily value in one of the listed families then overrides
// it, and any other family keeps the speed-based choice. Example: 2.4 GHz with kPenryn ends with
// Anzeigebalken_rot.
void MainWindow::TestCPU() {
  Module1::MLog("MainWindow.TestCPU 1");
  double hz = SystemInformationQRV::CPUSpeed();
  // hz is in hertz; 2.6e9 shows as "Intel 2.6 GHz".
  iCPU->SetText("Intel " + Format(hz / 1e9, "0.0") + " GHz");
  oCPU->SetImage(hz > 1.8e9 ? Anzeigebalken_grun() : Anzeigebalken_gelb());
  if (auto block = DarwinGlobalsQRV::SystemControlByNameQRV("hw.cpufamily")) {
    std::int64_t family = block->Int32Value(0);
    System::DebugLog("CPU Family: " + Text::Hex(family));
    switch (family) {
      case kPenryn:
      case kNehalem:
      case kWestmere:
      case kSandyBridge:
        oCPU->SetImage(Anzeigebalken_rot());
        break;
      case kIvyBridge:
      case kHaswell:
      case kBroadwell:
      case kSkylake:
      case kKabyLake:
        oCPU->SetImage(Anzeigebalken_grun());
        break;
      default:
        break;
    }
  }
  Module1::MLog("MainWindow.TestCPU 2");
}

void MainWindow::Test64() {
  Module1::MLog("MainWindow.Test64 1");
  if (is64bit()) {
    i64bit->SetText("Ja");
    o64->SetImage(Anzeigebalken_grun());
  } else {
    i64bit->SetText("Nein");
    o64->SetImage(Anzeigebalken_rot());
  }
  Module1::MLog("MainWindow.Test64 2");
}

// Reads hw.cpufamily as a little-endian value at offset 0, and no readable value counts as not
// 64-bit. Only kYonah gives false. Every unlisted family, kBroadwell, kSkylake and kKabyLake among
// them, is logged as unknown and still counts as 64-bit.
bool MainWindow::is64bit() {
  Module1::MLog("MainWindow.is64bit 1");
  auto mib = DarwinGlobalsQRV::SystemControlNameToMIBQRV("hw.cpufamily");
  auto block = DarwinGlobalsQRV::SystemControlQRV(mib);
  if (!block) return false;
  block->LittleEndian = true;
  std::int64_t family = block->Long(0);
  switch (family) {
    case kYonah:
      return false;
    case kMerom:
    case kPenryn:
    case kNehalem:
    case kWestmere:
    case kSandyBridge:
    case kIvyBridge:
    case kHaswell:
      return true;
    default:
      System::DebugLog("Unknown CPU family: " + Text::Hex(family));
      return true;
  }
}

void MainWindow::TestHD() {
  Module1::MLog("MainWindow.TestHD 1");
  // Both sizes of Volume(0) are in decimal gigabytes (1000^3 bytes), unlike the 1024-based
  // megabytes of TestRAM. Example: 15 GB free lies between 14.4 and 20 and gets
  // Anzeigebalken_gelb.
  double free = static_cast<double>(VolumeFreeSizeQRV(Volume(0))) / 1000 / 1000 / 1000;
  double total = static_cast<double>(VolumeSizeQRV(Volume(0))) / 1000 / 1000 / 1000;
  if (free >= 20.0) oHD->SetImage(Anzeigebalken_grun());
  else if (free >= 14.4) oHD->SetImage(Anzeigebalken_gelb());
  else oHD->SetImage(Anzeigebalken_rot());
  iHD->SetText(Format(total, "0") + "/" + Format(free, "0") + " GB");
  Module1::MLog("MainWindow.TestHD 2");
}

void MainWindow::TestRAM() {
  Module1::MLog("MainWindow.TestRAM 1");
  // MegaBytes divides by 1024 twice and cuts toward zero. The label switches to gigabytes above
  // 1200 MB: 8192 MB shows as "8.0 GB", while 1024 MB shows as "1024 MB".
  std::int64_t mb = MegaBytes(SystemInformationQRV::PhysicalRAM());
  if (mb >= 3000) oRAM->SetImage(Anzeigebalken_grun());
  else if (mb >= 2000) oRAM->SetImage(Anzeigebalken_gelb());
  else oRAM->SetImage(Anzeigebalken_rot());
  if (mb > 1200) iRAM->SetText(Format(static_cast<double>(mb) / 1024, "0.0") + " GB");
  else iRAM->SetText(Format(static_cast<double>(mb), "0") + " MB");
  Module1::MLog("MainWindow.TestRAM 2");
}

void MainWindow::TestVRAM() {
  // A size of 0 or less passes with Anzeigebalken_grun and the text "≥ 256 MB". From 240 to 255 MB
  // the bar is already Anzeigebalken_grun while the text gives the exact count, e.g. "248 MB".
  std::int64_t mb = MegaBytes(static_cast<double>(SystemInformationQRV::MacVRAMSize()));
  if (mb <= 0 || mb >= 240) oVRAM->SetImage(Anzeigebalken_grun());
  else if (mb >= 60) oVRAM->SetImage(Anzeigebalken_gelb());
  else oVRAM->SetImage(Anzeigebalken_rot());
  if (mb <= 0 || mb >= 256) iVRAM->SetText("≥ 256 MB");
  else iVRAM->SetText(Format(static_cast<double>(mb), "0") + " MB");
}

// Uses the same thresholds as TestVRAM() for a count already in megabytes. A count of 0 or less
// returns early and leaves both controls as they were.
void MainWindow::TestVRAM(std::int64_t mb) {
  if (mb >= 240) oVRAM->SetImage(Anzeigebalken_grun());
  else if (mb >= 60) oVRAM->SetImage(Anzeigebalken_gelb());
  else if (mb > 0) oVRAM->SetImage(Anzeigebalken_rot());
  else return;
  iVRAM->SetText(Format(static_cast<double>(mb), "0") + " MB");
}

void MainWindow::TestCL() {
  Module1::MLog("MainWindow.TestCL 1");
  // A non-negative Ubound means the list holds at least one device. With no device the bar is
  // Anzeigebalken_gelb, not Anzeigebalken_rot.
  auto devices = OpenCLQRV::AllDevices(4);
  if (devices.Ubound() >= 0) {
    iOpenCL->SetText("Ja");
    oCL->SetImage(Anzeigebalken_grun());
  } else {
    iOpenCL->SetText("Nein");
    oCL->SetImage(Anzeigebalken_gelb());
  }
  Module1::MLog("MainWindow.TestCL 2");
}

void MainWindow::TestOS() {
  Module1::MLog("MainWindow.TestOS 1");
  std::int64_t major = 0, minor = 0, bugfix = 0;
  System::Gestalt("sys1", major);
  System::Gestalt("sys2", minor);
  System::Gestalt("sys3", bugfix);
  iOS->SetText(Text::Str(major) + "." + Text::Str(minor) + "." + Text::Str(bugfix));
  // Versions compare as numbers: a later major version passes whatever its minor number.
  if (major > 10 || (major == 10 && minor >= 8)) {
    oOS->SetImage(Anzeigebalken_grun());
    return;
  }
  // Reached only below 10.8: 10.6 and 10.7 (e.g. 10.7.5) get Anzeigebalken_gelb, and 10.5 or lower
  // falls through to Anzeigebalken_rot.
  if (major == 10 && minor >= 6) {
    oOS->SetImage(Anzeigebalken_gelb());
    return;
  }
  oOS->SetImage(Anzeigebalken_rot());
  Module1::MLog("MainWindow.TestOS 2");
}

void MainWindow::TestAppStore() {
  Module1::MLog("MainWindow.TestAppStore 1");
  // The application is looked up by its bundle identifier alone. A null result shows "Fehlt" with
  // Anzeigebalken_rot.
  auto app = LaunchServicesGlobalsQRV::LaunchServicesFindApplicationForInfoQRV("", "com.apple.appstore", "");
  if (!app) {
    oAppStore->SetImage(Anzeigebalken_rot());
    iAppStore->SetText("Fehlt");
  } else {
    iAppStore->SetText("Installiert");
    oAppStore->SetImage(Anzeigebalken_grun());
  }
  Module1::MLog("MainWindow.TestAppStore 2");
}
