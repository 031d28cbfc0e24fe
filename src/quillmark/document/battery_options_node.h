// BatteryOptionsNode: the settings a battery run was started with (a battery
// document's "battery_options"): full or partial discharge, and whether the
// screen was dimmed. Both are signed.
#ifndef QUILLMARK_DOCUMENT_BATTERY_OPTIONS_NODE_H_
#define QUILLMARK_DOCUMENT_BATTERY_OPTIONS_NODE_H_

#include <string>
#include <vector>

#include "quillmark/document/node.h"
#include "quillmark/options.h"

namespace quillmark {

class BatteryOptionsNode : public Node {
 public:
  // Full discharge, screen dimmed.
  BatteryOptionsNode();
  // The run's kind, and 1 or 0 for `dim`.
  BatteryOptionsNode(BatteryBenchmarkType kind, bool dim);
  ~BatteryOptionsNode() override;

  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override;  // "battery_options"

  int battery_benchmark_type() const { return battery_benchmark_type_; }
  int screen_dim() const { return screen_dim_; }
  void set_battery_benchmark_type(int value) { battery_benchmark_type_ = value; }
  void set_screen_dim(int value) { screen_dim_ = value; }

 private:
  int battery_benchmark_type_ = kBatteryFullDischarge;  // a BatteryBenchmarkType
  int screen_dim_ = 1;                                  // 1 dimmed, 0 not
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_BATTERY_OPTIONS_NODE_H_
