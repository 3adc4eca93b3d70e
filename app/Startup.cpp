/*
 * Starts the program. It creates and registers the App with the shared menu bar, binds the two
 * application menu handlers, lets the runtime initialise with LateStartup, and then runs the event
 * loop inside a catch-all that reports any exception to the runtime.
 */
#include "app/Startup.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "check/MainWindow.h"
#include "framework/Runtime.h"

void Main() {
  Runtime::InstallExceptionCallback();
  try {
    EarlyStartup();
    Runtime::Initialize(LateStartup);
    Runtime::RunEventLoop();
  } catch (...) {
    Runtime::UnhandledException(std::current_exception());
  }
}

void EarlyStartup() {
  Runtime::InitExternalClasses();
  Runtime::BindPluginEntryPoints();
  InitFileTypes();
  // Must come before ApplicationAddMenuHandlers, which reaches the App through App::Get and
  // therefore needs it registered.
  NewAppInstance();
  ApplicationAddMenuHandlers();
}

void InitFileTypes() {}

void NewAppInstance() {
  auto app = std::make_shared<App>();
  app->MenuBar = MenuBar1::Get();
  Runtime::RegisterApplication(app);
}

void ApplicationAddMenuHandlers() {
  auto app = App::Get();
  // The handlers look up App::Get when the menu item is chosen instead of holding the App.
  app->AddMenuHandler("AppleAbout", [] { return App::Get()->AppleAbout_Action(); });
  app->AddMenuHandler("AboutUpdate", [] { return App::Get()->AboutUpdate_Action(); });
}

void LateStartup() { MakeDefaultView(); }

void MakeDefaultView() { MainWindow::Get(); }
