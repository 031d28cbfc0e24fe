// BatteryResultNode: one sample of a battery run (an element of a battery
// document's "results"): the battery's level and state, the time since the run
// started, the work done so far and the screen's brightness and power mode. The
// integers are signed; the reals (duty cycle, work, run-time figures) are not.
// Its page map adds formatted texts of the time, duty cycle and work for the
// battery page's table of samples.
#ifndef QUILLMARK_DOCUMENT_BATTERY_RESULT_NODE_H_
#define QUILLMARK_DOCUMENT_BATTERY_RESULT_NODE_H_

#include <string>
#include <vector>

#include "quillmark/document/node.h"

namespace quillmark {

class BatteryResultNode : public Node {
 public:
  // Battery and brightness levels -1 (unknown), everything else 0.
  BatteryResultNode();
  ~BatteryResultNode() override;

  const std::vector<NodeElement>& elements() const override;
  // The generic map plus "timestamp_string" (hh:mm:ss, hours not wrapped),
  // "duty_cycle_str" and "work_str" (one decimal each). The caller owns it.
  mustache::HashMap* mustache_hash_map() override;
  std::string node_name() const override;  // "result"

  int battery_level() const { return battery_level_; }
  int battery_state() const { return battery_state_; }
  int timestamp() const { return timestamp_; }
  int brightness_level() const { return brightness_level_; }
  int power_mode() const { return power_mode_; }
  int iterations() const { return iterations_; }
  double duty_cycle() const { return duty_cycle_; }
  double work() const { return work_; }
  double runtime_mean() const { return runtime_mean_; }
  double runtime_stddev() const { return runtime_stddev_; }
  double runtime_target() const { return runtime_target_; }
  void set_battery_level(int value) { battery_level_ = value; }
  void set_battery_state(int value) { battery_state_ = value; }
  void set_timestamp(int value) { timestamp_ = value; }
  void set_brightness_level(int value) { brightness_level_ = value; }
  void set_power_mode(int value) { power_mode_ = value; }
  void set_iterations(int value) { iterations_ = value; }
  void set_duty_cycle(double value) { duty_cycle_ = value; }
  void set_work(double value) { work_ = value; }
  void set_runtime_mean(double value) { runtime_mean_ = value; }
  void set_runtime_stddev(double value) { runtime_stddev_ = value; }
  void set_runtime_target(double value) { runtime_target_ = value; }

 private:
  int battery_level_ = -1;       // percent
  int battery_state_ = 0;        // state code of the battery
  int timestamp_ = 0;            // whole seconds since the run started
  int brightness_level_ = -1;    // screen brightness
  int power_mode_ = 0;           // power mode code
  int iterations_ = 0;           // workload iterations so far
  double duty_cycle_ = 0.0;      // duty cycle of the workload
  double work_ = 0.0;            // work done, percent
  double runtime_mean_ = 0.0;    // mean run time of the iterations, seconds
  double runtime_stddev_ = 0.0;  // their standard deviation
  double runtime_target_ = 0.0;  // target run time of one iteration
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_BATTERY_RESULT_NODE_H_
