/*
 * Tests Shell, which runs commands: a plain Execute waits and fills Result and ExitCode with no
 * Completed event, while Mode 1 runs in the background and raises Event_Completed exactly once
 * through the event loop. Further cases cover argument lists passed without shell parsing,
 * TimeOut, a missing program exiting with 127, a Shell destroyed before its completion, and the
 * bundle's Helpers folder being searched before the system path.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sys/stat.h>

#include "common/Recorder.h"
#include "framework/Bundle.h"
#include "framework/Shell.h"

namespace {
class CountingShell : public Shell {
public:
  void Event_Completed() override { ++completed; }
  int completed = 0;
};
}  // namespace

TEST(ShellTest, SynchronousRunGivesOutputAndExitCode) {
  auto s = std::make_shared<CountingShell>();
  s->Execute("echo hello; echo oops >&2; exit 3");
  // Standard error is merged into Result after the standard output line it followed.
  EXPECT_EQ(s->Result(), "hello\noops\n");
  EXPECT_EQ(s->ExitCode(), 3);
  Pump(20);
  EXPECT_EQ(s->completed, 0);
}

TEST(ShellTest, AsynchronousCompletionArrivesThroughTheEventLoopOnce) {
  auto s = std::make_shared<CountingShell>();
  s->Mode = 1;
  s->Execute("printf 'a\\r\\nb'");
  EXPECT_EQ(s->completed, 0);
  EXPECT_TRUE(s->IsRunning());
  ASSERT_TRUE(PumpUntil([&] { return s->completed > 0; }));
  Pump(30);
  EXPECT_EQ(s->completed, 1);
  // Result keeps the output bytes as they are, CR LF included.
  EXPECT_EQ(s->Result(), "a\r\nb");
  EXPECT_FALSE(s->IsRunning());
}

TEST(ShellTest, ArgumentListReachesTheProgramVerbatim) {
  auto s = std::make_shared<Shell>();
  // With an argument list no shell parses the arguments, so the semicolon and "$(id)" come out as
  // literal text.
  s->Execute("/bin/echo", {"a b; echo injected", "$(id)"});
  EXPECT_EQ(s->Result(), "a b; echo injected $(id)\n");
}

TEST(ShellTest, TimeLimitKillsTheCommand) {
  auto s = std::make_shared<CountingShell>();
  s->Mode = 1;
  s->TimeOut = 100;
  s->Execute("sleep 20");
  ASSERT_TRUE(PumpUntil([&] { return s->completed > 0; }, 5000));
  // A command killed by TimeOut ends with a nonzero exit code, both in the background and in a
  // synchronous run.
  EXPECT_NE(s->ExitCode(), 0);
  auto sync = std::make_shared<Shell>();
  sync->TimeOut = 100;
  sync->Execute("sleep 20");
  EXPECT_NE(sync->ExitCode(), 0);
}

TEST(ShellTest, MissingProgramCompletesWithFailure) {
  auto s = std::make_shared<CountingShell>();
  s->Mode = 1;
  s->Execute("/nonexistent/program", {});
  ASSERT_TRUE(PumpUntil([&] { return s->completed > 0; }));
  EXPECT_EQ(s->ExitCode(), 127);
}

TEST(ShellTest, DestroyedShellGetsNoCompletion) {
  FakeShells fake;
  bool called = false;
  {
    auto s = std::make_shared<Shell>();
    s->Mode = 1;
    s->OnCompleted = [&] { called = true; };
    s->Execute("true");
    // Finish queues the completion, but the Shell is destroyed at the closing brace, so the
    // pumping below must not call OnCompleted.
    s->Finish("", 0);
  }
  Pump(30);
  EXPECT_FALSE(called);
}

TEST(ShellTest, BundleHelpersComeFirstOnThePath) {
  QTemporaryDir dir;
  std::string contents = dir.path().toStdString() + "/Calvenor.app/Contents";
  std::string helpers = contents + "/Helpers";
  // Builds a Contents/Helpers folder holding a script named system_profiler that echoes its first
  // argument.
  ASSERT_EQ(system(("mkdir -p '" + helpers + "' '" + contents + "/MacOS'").c_str()), 0);
  {
    std::ofstream(helpers + "/system_profiler") << "#!/bin/sh\necho from-bundle \"$1\"\n";
  }
  chmod((helpers + "/system_profiler").c_str(), 0755);
  // With the executable inside the bundle, a bare "system_profiler" resolves to the Helpers script
  // first.
  Bundle::SetExecutablePathForTesting(contents + "/MacOS/Calvenor");
  auto s = std::make_shared<Shell>();
  s->Execute("system_profiler SPStorageDataType");
  // Cleared right after the run so later tests do not find the helper.
  Bundle::SetExecutablePathForTesting("");
  EXPECT_EQ(s->Result(), "from-bundle SPStorageDataType\n");
}
