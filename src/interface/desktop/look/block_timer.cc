// Timers that carry their own tick function.
#include "interface/desktop/look/block_timer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

QMBlockTimer::QMBlockTimer(double seconds, bool repeats, TickHandler tickHandler, QObject* parent)
    : QTimer(parent), tickHandler_(std::move(tickHandler)) {
  // Qt counts whole milliseconds in an int; a negative interval means "as soon
  // as possible" and an interval past Qt's range waits as long as Qt can.
  const double ms = std::min(std::max(0.0, seconds) * 1000.0, static_cast<double>(INT_MAX));
  setInterval(static_cast<int>(std::lround(ms)));
  setSingleShot(!repeats);
  connect(this, &QTimer::timeout, this, &QMBlockTimer::tick);
}

QMBlockTimer* QMBlockTimer::timerWithTimeInterval(double seconds, bool repeats,
                                                  TickHandler tickHandler, QObject* parent) {
  return new QMBlockTimer(seconds, repeats, std::move(tickHandler), parent);
}

QMBlockTimer* QMBlockTimer::scheduledTimerWithTimeInterval(double seconds, bool repeats,
                                                           TickHandler tickHandler,
                                                           QObject* parent) {
  QMBlockTimer* timer = timerWithTimeInterval(seconds, repeats, std::move(tickHandler), parent);
  timer->start();
  return timer;
}

void QMBlockTimer::tick() {
  if (tickHandler_) tickHandler_();
}
