#pragma once
// Test helpers: a recording log sink, a fake command runner, event pumping.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <string>
#include <vector>

#include "framework/Shell.h"
#include "framework/System.h"

// Records System::DebugLog lines while alive.
class LogRecorder {
public:
  LogRecorder() {
    System::SetLogSink([this](const std::string& s) { lines.push_back(s); });
  }
  ~LogRecorder() { System::SetLogSink(nullptr); }
  bool Has(const std::string& s) const {
    for (const auto& l : lines)
      if (l == s) return true;
    return false;
  }
  std::vector<std::string> lines;
};

// Records the commands shells start instead of running them.
class FakeShells {
public:
  struct Run {
    Shell* shell;
    int mode;
    std::string program;
    std::vector<std::string> args;
  };
  FakeShells() {
    Shell::SetLauncherForTesting([this](Shell& s, const std::string& p, const std::vector<std::string>& a) {
      runs.push_back({&s, s.Mode, p, a});
    });
  }
  ~FakeShells() { Shell::SetLauncherForTesting(nullptr); }
  std::vector<Run> runs;
};

// Runs the event loop until pred holds or timeoutMs passes.
inline bool PumpUntil(const std::function<bool()>& pred, int timeoutMs = 5000) {
  QElapsedTimer t;
  t.start();
  while (!pred()) {
    if (t.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

inline void Pump(int ms = 50) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
