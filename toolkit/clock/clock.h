// The program's one clock: every date and time the program reads as "today"
// or "now" comes from here, never from QDate/QDateTime directly, so a test
// can fix the day it runs on (tests/support/fixed_clock.h) and get the same
// answers on the 31st, on a leap day and at a year's end.
#pragma once

#include <QDateTime>
#include <atomic>
#include <limits>

class Clock {
 public:
  static QDateTime now() {
    const qint64 fixed = fixedMSecs().load(std::memory_order_relaxed);
    return fixed == kNotFixed ? QDateTime::currentDateTime() : QDateTime::fromMSecsSinceEpoch(fixed);
  }
  static QDate today() { return now().date(); }
  static QTime time() { return now().time(); }

 private:
  friend class FixedClock;
  static constexpr qint64 kNotFixed = std::numeric_limits<qint64>::min();
  static std::atomic<qint64>& fixedMSecs() {
    static std::atomic<qint64> v{kNotFixed};
    return v;
  }
};
