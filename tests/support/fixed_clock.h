// Fixes the program's clock for as long as it lives: Clock::now() answers
// the given moment (local time), and the clock runs on from there only when
// the test moves it.
#pragma once

#include "toolkit/clock/clock.h"

class FixedClock {
 public:
  explicit FixedClock(const QDateTime& at) : before_(Clock::fixedMSecs().load()) { set(at); }
  explicit FixedClock(const QDate& day) : FixedClock(QDateTime(day, QTime(9, 0))) {}
  ~FixedClock() { Clock::fixedMSecs().store(before_); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  void set(const QDateTime& at) { Clock::fixedMSecs().store(at.toMSecsSinceEpoch()); }

 private:
  qint64 before_;
};
