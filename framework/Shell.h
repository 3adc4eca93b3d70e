#pragma once
// Runs external commands: synchronously (mode 0) or asynchronously (modes 1 and 2), with the
// Completed event delivered through the event loop.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProcess;

class Shell : public std::enable_shared_from_this<Shell> {
public:
  Shell();
  virtual ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  int Mode = 0;  // 0 synchronous, 1 asynchronous, 2 interactive
  int TimeOut = -1;  // milliseconds; below 0 no limit. A command over its limit is killed.

  // Runs the command line with /bin/sh. Only for fixed commands: outside input belongs in the
  // argument-list form below.
  void Execute(const std::string& commandLine);
  // Runs program with the arguments as given, through no shell.
  void Execute(const std::string& program, const std::vector<std::string>& arguments);

  std::string Result() const { return result_; }
  int ExitCode() const { return exitCode_; }
  bool IsRunning() const { return running_; }
  void Close();

  std::function<void()> OnCompleted;
  virtual void Event_Completed() {
    if (OnCompleted) OnCompleted();
  }

  // Test seam: while set, Execute hands the command to the launcher instead of starting it;
  // the test ends it with Finish.
  using Launcher = std::function<void(Shell&, const std::string& program, const std::vector<std::string>& args)>;
  static void SetLauncherForTesting(Launcher launcher);
  // Ends a command with this output and exit code; async modes get Completed through the loop.
  void Finish(const std::string& result, int exitCode);

private:
  void Start(const std::string& program, const std::vector<std::string>& args);
  std::string result_;
  int exitCode_ = 0;
  bool running_ = false;
  QProcess* process_ = nullptr;
  int generation_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
