/*
 * Keeps the process-wide run-time state (the Qt application, the registered application object,
 * the quit flag, the exit code and two hooks) in file-level globals shared by the Runtime and
 * Guard functions. Start-up runs Init, RegisterApplication and Initialize in that order, and then
 * RunEventLoop until Quit ends it. Any exception that escapes a guarded call reaches
 * UnhandledException. It sorts the exception by type and passes it to the application's
 * Event_UnhandledException, or ends the process through Fatal. Fatal uses the test handler when
 * one is set, otherwise DefaultFatal.
 */
#include "framework/Runtime.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/PluginHost.h"
#include "framework/Bundle.h"

namespace {
// Set by the first Init only: later Init calls return early, so at most one QApplication is
// created.
QApplication* gQtApp = nullptr;
std::shared_ptr<Application> gApp;
int gExitCode = 0;
bool gQuitting = false;
Runtime::NativeExceptionHook gNativeHook;
Runtime::FatalHandler gFatalHandler;
int gArgcStore = 0;

// _exit skips atexit handlers and static destructors, so stderr is flushed by hand first or the
// message could be lost.
[[noreturn]] void DefaultFatal(const std::string& message) {
  std::fprintf(stderr, "Calvenor: %s\n", message.c_str());
  std::fflush(stderr);
  _exit(1);
}

// With a test handler installed, Fatal returns after calling it, which is why every caller returns
// straight after Fatal.
void Fatal(const std::string& message) {
  if (gFatalHandler) {
    gFatalHandler(message);
    return;
  }
  DefaultFatal(message);
}

std::string Describe(const RuntimeException& e) {
  std::string s = "unhandled exception " + e.FullClassName();
  if (!e.Message().empty()) s += ": " + e.Message();
  return s;
}

// The application's handler returns whether it dealt with the exception; false, or no application
// at all, ends the process with the exception's description.
void Deliver(RuntimeException& e) {
  if (!gApp) {
    Fatal(Describe(e));
    return;
  }
  bool handled = false;
  try {
    handled = gApp->Event_UnhandledException(e);
  } catch (const RuntimeException& inner) {
    // If the handler itself throws, both exceptions are named, e.g. "unhandled exception A: x
    // (while handling unhandled exception B: y)".
    Fatal(Describe(inner) + " (while handling " + Describe(e) + ")");
    return;
  } catch (const std::exception& inner) {
    Fatal(std::string("unhandled exception: ") + inner.what());
    return;
  } catch (...) {
    Fatal("unhandled exception of unknown type");
    return;
  }
  if (!handled) Fatal(Describe(e));
}
}  // namespace

namespace Runtime {

void Init(int& argc, char** argv) {
  if (gQtApp) return;
  gArgcStore = argc;
  gQtApp = new QApplication(argc, argv);
  // The program does not end when its last window closes; only Quit ends the event loop.
  QApplication::setQuitOnLastWindowClosed(false);
}

void RunStaticInitialisers() {}
void RunFinalisers() {}

void InstallExceptionCallback() {
  // The handler rethrows the current exception only to describe it. It calls DefaultFatal
  // directly, bypassing the test handler, because a terminate handler must not return.
  std::set_terminate([] {
    if (auto e = std::current_exception()) {
      try {
        std::rethrow_exception(e);
      } catch (const RuntimeException& r) {
        DefaultFatal(Describe(r));
      } catch (const std::exception& x) {
        DefaultFatal(std::string("unhandled exception: ") + x.what());
      } catch (...) {
      }
    }
    // Reached when there is no current exception or its type is unknown.
    DefaultFatal("terminated");
  });
}

void InitExternalClasses() {}

void BindPluginEntryPoints() { PluginHost::LoadPlugins(Bundle::PluginsFolder()); }

void RegisterApplication(std::shared_ptr<Application> app) {
  gApp = std::move(app);
  if (gApp) gApp->LoadBundleInfo();
}

std::shared_ptr<Application> CurrentApplication() { return gApp; }

void Initialize(const std::function<void()>& lateStartup) {
  if (lateStartup) lateStartup();
  if (gApp) {
    // The copy keeps the application alive during Open even if gApp is reset meanwhile.
    auto app = gApp;
    Guard::Run([app] { app->Event_Open(); });
  }
}

void RunEventLoop() {
  // QCoreApplication::exit does nothing while no loop runs, so a Quit issued before the loop
  // starts would be lost without this check.
  if (gQuitting) return;
  QApplication::exec();
}

int ExitRoutine() { return gExitCode; }

void Quit(int exitCode) {
  // Only the first Quit counts: after Quit(3) then Quit(5), ExitRoutine returns 3.
  if (gQuitting) return;
  gQuitting = true;
  gExitCode = exitCode;
  QCoreApplication::exit(exitCode);
}

bool IsQuitting() { return gQuitting; }

void ExitNow(int exitCode) {
  // _exit does not flush stdio buffers, so pending output is flushed here.
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(exitCode);
}

void UnhandledException(std::exception_ptr ep) noexcept {
  try {
    std::rethrow_exception(ep);
  } catch (RuntimeException& e) {
    Deliver(e);
  } catch (const std::exception& x) {
    // A foreign exception goes to the hook instead of the application when a hook is set. If the
    // hook throws, the process ends fatally.
    if (gNativeHook) {
      try {
        gNativeHook(x.what());
      } catch (...) {
        Fatal(std::string("unhandled exception in the native-exception hook: ") + x.what());
      }
      return;
    }
    // Without a hook, the foreign exception is wrapped in a NativeException so the application
    // sees one exception type.
    NativeException e(x.what());
    Deliver(e);
  } catch (...) {
    NativeException e("exception of unknown type");
    Deliver(e);
  }
}

void SetNativeExceptionHook(NativeExceptionHook hook) { gNativeHook = std::move(hook); }
void SetFatalHandlerForTesting(FatalHandler handler) { gFatalHandler = std::move(handler); }

// Hooks and the Qt application are left as they are.
void ResetForTesting() {
  gApp.reset();
  gQuitting = false;
  gExitCode = 0;
}

}  // namespace Runtime

namespace Guard {
void Run(const std::function<void()>& f) noexcept {
  try {
    f();
  } catch (...) {
    Runtime::UnhandledException(std::current_exception());
  }
}

// After an exception has been routed, whenFailed is returned even if the application handled it.
bool RunBool(const std::function<bool()>& f, bool whenFailed) noexcept {
  try {
    return f();
  } catch (...) {
    Runtime::UnhandledException(std::current_exception());
  }
  return whenFailed;
}
}  // namespace Guard
