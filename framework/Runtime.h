#pragma once
// The framework's run time: start-up support, the event guard, quitting and the exit code.
#include <exception>
#include <functional>
#include <memory>
#include <string>

class Application;
class RuntimeException;

namespace Runtime {

// Creates the Qt application. Must run before any other framework call.
void Init(int& argc, char** argv);
void RunStaticInitialisers();
void RunFinalisers();
// Installs the exception-handling callback: std::terminate and escaping exceptions end up
// in the unhandled-exception routine instead of aborting silently.
void InstallExceptionCallback();
void InitExternalClasses();
// Loads every plug-in library of the bundle's plug-in folder and calls its entry.
void BindPluginEntryPoints();
// Registers the application object.
void RegisterApplication(std::shared_ptr<Application> app);
std::shared_ptr<Application> CurrentApplication();
// Runs the late start-up callback, then raises the application's Open event.
void Initialize(const std::function<void()>& lateStartup);
// Runs the event loop until the application quits.
void RunEventLoop();
// Exit code to return from main.
int ExitRoutine();

// Asks the event loop to end with the given exit code.
void Quit(int exitCode);
bool IsQuitting();
// Ends the process at once.
[[noreturn]] void ExitNow(int exitCode);

// Routes an exception that escaped program code: to the application's UnhandledException event,
// or, with no application or when that event does not handle it, to a fatal end with a message.
void UnhandledException(std::exception_ptr e) noexcept;
// A foreign (non-RuntimeException) exception goes to this hook when one is installed.
using NativeExceptionHook = std::function<void(const std::string& what)>;
void SetNativeExceptionHook(NativeExceptionHook hook);

// Test seam: how a fatal end happens (default: message on stderr, exit code 1).
using FatalHandler = std::function<void(const std::string& message)>;
void SetFatalHandlerForTesting(FatalHandler handler);
// Test seam: resets quit state and the registered application.
void ResetForTesting();

}  // namespace Runtime

// The one guard for every event the framework raises: an exception that escapes f never
// crosses Qt's event loop but goes to Runtime::UnhandledException.
namespace Guard {
void Run(const std::function<void()>& f) noexcept;
bool RunBool(const std::function<bool()>& f, bool whenFailed = false) noexcept;
}  // namespace Guard
