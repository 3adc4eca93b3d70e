#pragma once
// The bug reporter: memory reserve, crash hooks and the report for unhandled exceptions.
#include <functional>
#include <memory>
#include <string>

#include "framework/MemoryBlock.h"
#include "framework/Window.h"

class BugReporter : public Window {
public:
  // Memory reserve and crash hooks; called once at start-up.
  static void init();
  // Reports error and asks whether to quit (exit code 1) or continue (returns True).
  static bool UnhandledException(RuntimeException& error, const std::string& context);
  static std::string GetExceptionName(const RuntimeException& error);

  // Test seam: runs first inside init (a test makes init fail with it).
  static std::function<void()> InitHookForTesting;

  // The memory reserve, released when a report begins.
  static std::shared_ptr<MemoryBlock> buf;
};
