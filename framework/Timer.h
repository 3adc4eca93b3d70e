#pragma once
// Timers: mode 0 off, 1 fires once, 2 fires every period.
#include <functional>
#include <memory>

class QTimer;

class Timer {
public:
  Timer();
  virtual ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Mode() const { return mode_; }
  void SetMode(int mode);
  int Period() const { return period_; }
  void SetPeriod(int ms);
  // Starts the period anew.
  void Reset();

  std::function<void()> OnAction;
  virtual void Event_Action() {
    if (OnAction) OnAction();
  }

private:
  void Apply();
  int mode_ = 0;
  int period_ = 1000;
  QTimer* timer_;
};
