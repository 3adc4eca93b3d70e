/*
 * Holds a 1 MiB memory reserve, created by init and dropped when an unhandled exception is
 * reported. The report logs the exception's class name and message, then asks in a modal dialog
 * whether to quit or continue.
 */
#include "reporting/BugReporter.h"

#include "framework/MessageDialog.h"
#include "framework/System.h"
#include "kit/Process.h"

std::shared_ptr<MemoryBlock> BugReporter::buf;
std::function<void()> BugReporter::InitHookForTesting;

void BugReporter::init() {
  if (InitHookForTesting) InitHookForTesting();
  // The test hook runs before this allocation, so a hook that throws leaves buf empty.
  buf = std::make_shared<MemoryBlock>(1048576);
}

std::string BugReporter::GetExceptionName(const RuntimeException& error) { return error.FullClassName(); }

bool BugReporter::UnhandledException(RuntimeException& error, const std::string&) {
  // Dropping the reserve first gives the logging and the dialog memory to work with.
  buf.reset();
  std::string name = GetExceptionName(error);
  System::DebugLog(name);
  System::DebugLog(error.Message());

  MessageDialog d;
  d.Icon = 1;
  d.ActionButton.Caption = "Quit";
  d.CancelButton.Visible = false;
  d.AlternateActionButton.Visible = true;
  d.AlternateActionButton.Caption = "Continue";
  d.Message = "The application had an error. Do you want to quit or do you want to continue?";
  d.Explanation = "If you continue the application may not work correctly as the current state may be undefined.";
  // Quit exits with code 1; Continue returns true.
  if (d.ShowModal() == &d.ActionButton) UtilGlobalsQRV::ExitQRV(1);
  return true;
}
