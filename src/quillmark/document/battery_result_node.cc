// BatteryResultNode's element table and page map.
#include "quillmark/document/battery_result_node.h"

#include <memory>

#include "base/string_util.h"
#include "base/timer.h"
#include "mustache/object.h"
#include "quillmark/document/page_text.h"

namespace quillmark {

BatteryResultNode::BatteryResultNode() = default;
BatteryResultNode::~BatteryResultNode() = default;

// The table order, not the member order, is the serialised order.
const std::vector<NodeElement>& BatteryResultNode::elements() const {
  static const std::vector<NodeElement> table = {
      node_element("battery_level", &BatteryResultNode::battery_level_),
      node_element("battery_state", &BatteryResultNode::battery_state_),
      node_element("timestamp", &BatteryResultNode::timestamp_),
      node_element("iterations", &BatteryResultNode::iterations_),
      node_element("duty_cycle", &BatteryResultNode::duty_cycle_),
      node_element("work", &BatteryResultNode::work_),
      node_element("runtime_mean", &BatteryResultNode::runtime_mean_),
      node_element("runtime_stddev", &BatteryResultNode::runtime_stddev_),
      node_element("runtime_target", &BatteryResultNode::runtime_target_),
      node_element("brightness_level", &BatteryResultNode::brightness_level_),
      node_element("power_mode", &BatteryResultNode::power_mode_),
  };
  return table;
}

mustache::HashMap* BatteryResultNode::mustache_hash_map() {
  // The unique_ptr frees the map if a set_text call throws; release() then hands it to the caller
  // with three preformatted strings added to the base map.
  std::unique_ptr<mustache::HashMap> map(Node::mustache_hash_map());
  // The timestamp is seconds into the run, shown as hh:mm:ss like the document's run time; 3725
  // reads 01:02:05.
  set_text(map.get(), "timestamp_string", Timer::elapsed_string(timestamp_));
  // One decimal place, rounded: 0.456 gives "0.5", 12.34 gives "12.3".
  set_text(map.get(), "duty_cycle_str", string_format("%.1f", duty_cycle_));
  set_text(map.get(), "work_str", string_format("%.1f", work_));
  return map.release();
}

// Each sample is written under "result", while the document's array key is "results".
std::string BatteryResultNode::node_name() const { return "result"; }

}  // namespace quillmark
