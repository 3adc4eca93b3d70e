/*
 * Runs the application object. On open it starts the bug reporter, sets up the background updater
 * and starts three shell commands. It hands unhandled exceptions to the bug reporter. The updater
 * framework is looked up inside the application bundle; if any step on the way is missing, or the
 * framework does not load, u stays empty and the update menu item does nothing.
 */
#include "app/App.h"

#include "app/AboutWindow.h"
#include "app/Module1.h"
#include "check/Probes.h"
#include "framework/FolderItem.h"
#include "framework/MessageDialog.h"
#include "framework/Runtime.h"
#include "framework/System.h"
#include "kit/Updater.h"
#include "reporting/BugReporter.h"

std::shared_ptr<App> App::Get() { return std::dynamic_pointer_cast<App>(Runtime::CurrentApplication()); }

App::App() = default;

App::~App() {
  // Releases the updater first and then the shells in the order SSD, Bluetooth, graphics. Implicit
  // member destruction would release the shells in reverse declaration order: graphics, Bluetooth,
  // SSD.
  u.reset();
  shSSD.reset();
  shBluetooth.reset();
  shGrafik.reset();
}

void App::Event_Open() {
  BugReporter::init();
  InitUpdate();
  shBluetooth = std::make_shared<MyShellBluetooth>();
  shBluetooth->Mode = 1;
  shBluetooth->Execute(MyShellBluetooth::CommandLine);
  shSSD = std::make_shared<MyShellSSD>();
  shSSD->Mode = 1;
  shSSD->Execute(MyShellSSD::CommandLine);
  shGrafik = std::make_shared<MyShellGrafik>();
  shGrafik->Mode = 1;
  shGrafik->Execute(MyShellGrafik::CommandLine);
}

bool App::Event_UnhandledException(RuntimeException& error) {
  Module1::MLog("App.UnhandledException");
  return BugReporter::UnhandledException(error, "");
}

void App::InitUpdate() {
  try {
    // The path runs from the executable to its folder, that folder's parent, Resources, and then
    // Sparkle.framework. NotNil throws NilObjectException at the first missing step; that
    // exception is caught below and only logged.
    auto exe = NotNil(App::Get(), "no application object")->ExecutableFile();
    auto macos = NotNil(exe, "no executable file")->Parent();
    auto contents = NotNil(macos, "no executable folder")->Parent();
    auto resources = NotNil(contents, "no bundle folder")->Child("Resources");
    auto framework = NotNil(resources, "no resources folder")->Child("Sparkle.framework");
    NotNil(framework, "no framework folder");
    Module1::MLog("App.InitUpdate 1");
    if (SUUpdaterQRV::LoadFramework(framework)) {
      Module1::MLog("App.InitUpdate 2");
      auto updater = std::make_shared<SUUpdaterQRV>();
      u = updater;
      Module1::MLog("App.InitUpdate 3");
      u->checkForUpdatesInBackground();
      Module1::MLog("App.InitUpdate 4");
    } else {
      System::DebugLog("Failed to load Sparkle framework");
    }
    Module1::MLog("App.InitUpdate 5");
  } catch (NSExceptionQRV& e) {
    // A framework exception is shown to the user, while a missing path step only goes to the debug
    // log.
    MsgBox(e.Message());
  } catch (NilObjectException&) {
    System::DebugLog("NilObjectException in App.InitUpdate");
  }
}

bool App::AppleAbout_Action() {
  AboutWindow::Get()->Show();
  return true;
}

bool App::AboutUpdate_Action() {
  // u is empty when InitUpdate failed; the action still returns true.
  if (u) u->checkForUpdates();
  return true;
}
