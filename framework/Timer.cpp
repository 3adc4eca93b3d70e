/*
 * Wraps a QTimer; every mode or period change restarts it through Apply. In one-shot mode the
 * timeout sets mode_ to 0 before raising Action, so the handler sees Mode 0 and may re-arm with
 * SetMode.
 */
#include "framework/Timer.h"

#include <QTimer>

#include "framework/Runtime.h"

Timer::Timer() : timer_(new QTimer()) {
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
    if (mode_ == 1) {
      mode_ = 0;
      timer_->stop();
    }
    Guard::Run([this] { Event_Action(); });
  });
}

Timer::~Timer() { delete timer_; }

void Timer::SetMode(int mode) {
  mode_ = mode;
  Apply();
}

void Timer::SetPeriod(int ms) {
  // A negative period is stored as 0.
  period_ = ms < 0 ? 0 : ms;
  Apply();
}

void Timer::Reset() { Apply(); }

void Timer::Apply() {
  timer_->stop();
  if (mode_ == 0) return;
  timer_->setSingleShot(mode_ == 1);
  timer_->start(period_);
}
