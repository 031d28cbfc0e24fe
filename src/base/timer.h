// Timer: the monotonic stopwatch in seconds behind every workload timing and the
// "hh:mm:ss" texts of elapsed times. One thread uses a Timer at a time.
#ifndef BASE_TIMER_H_
#define BASE_TIMER_H_

#include <string>

class Timer {
 public:
  // Zeroed and not running.
  Timer() = default;

  // Records the start and runs.
  void start();
  // Records the stop; elapsed() is frozen from here on.
  void stop();
  // Back to the zeroed, stopped state.
  void reset();

  // The monotonic clock (CLOCK_MONOTONIC, 1 tick = 1 ns) in seconds.
  double now() const;

  // Seconds from start to now while running, else to the stop. Never negative:
  // a negative interval is a broken invariant and stops the process.
  double elapsed() const;

  // "%02d:%02d:%02d" of the whole seconds of elapsed().
  std::string elapsed_string() const;

  // "%02d:%02d:%02d" hours, minutes and seconds of floor(seconds); hours are not
  // limited to two digits. Negative values and NaN give "00:00:00"; values beyond
  // a 32-bit count of seconds are held at the largest one.
  static std::string elapsed_string(double seconds);

  bool running() const { return running_; }

 private:
  double start_ = 0.0;
  double stop_ = 0.0;
  bool running_ = false;
};

#endif  // BASE_TIMER_H_
