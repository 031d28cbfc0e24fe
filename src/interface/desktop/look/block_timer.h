// QMBlockTimer: a timer that runs a function of its own on every tick, so that
// the caller (the elapsed-time label of a run, an animated indicator) keeps no
// slot or target object. The function lives as long as the timer and is
// destroyed with it; stopping the timer stops the calls.
#ifndef INTERFACE_DESKTOP_LOOK_BLOCK_TIMER_H_
#define INTERFACE_DESKTOP_LOOK_BLOCK_TIMER_H_

#include <QTimer>
#include <functional>

class QMBlockTimer : public QTimer {
  Q_OBJECT

 public:
  using TickHandler = std::function<void()>;

  // A timer of interval seconds (repeating or single-shot) that runs tickHandler
  // on each timeout, not started. An empty handler makes a timer whose ticks do
  // nothing. parent owns the timer as any QObject child.
  static QMBlockTimer* timerWithTimeInterval(double seconds, bool repeats, TickHandler tickHandler,
                                             QObject* parent = nullptr);
  // The same, already started on the calling thread's event loop.
  static QMBlockTimer* scheduledTimerWithTimeInterval(double seconds, bool repeats,
                                                      TickHandler tickHandler,
                                                      QObject* parent = nullptr);

  // Runs the tick handler once, when there is one.
  void tick();

 private:
  QMBlockTimer(double seconds, bool repeats, TickHandler tickHandler, QObject* parent);

  TickHandler tickHandler_;
};

#endif  // INTERFACE_DESKTOP_LOOK_BLOCK_TIMER_H_
