// BatteryOptionsNode's element table.
#include "quillmark/document/battery_options_node.h"

namespace quillmark {

BatteryOptionsNode::BatteryOptionsNode() = default;

// `dim` is stored as 1 or 0 because screen_dim() in BatteryDocument tests for exactly 1.
BatteryOptionsNode::BatteryOptionsNode(BatteryBenchmarkType kind, bool dim)
    : battery_benchmark_type_(kind), screen_dim_(dim ? 1 : 0) {}

BatteryOptionsNode::~BatteryOptionsNode() = default;

const std::vector<NodeElement>& BatteryOptionsNode::elements() const {
  // Built once on the first call and shared by every instance; its order is the serialised order.
  static const std::vector<NodeElement> table = {
      node_element("battery_benchmark_type", &BatteryOptionsNode::battery_benchmark_type_),
      node_element("screen_dim", &BatteryOptionsNode::screen_dim_),
  };
  return table;
}

std::string BatteryOptionsNode::node_name() const { return "battery_options"; }

}  // namespace quillmark
