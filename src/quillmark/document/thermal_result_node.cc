// ThermalResultNode's element table.
#include "quillmark/document/thermal_result_node.h"

namespace quillmark {

// Relies on the member initialisers, so the core starts at -1.
ThermalResultNode::ThermalResultNode() = default;
ThermalResultNode::~ThermalResultNode() = default;

// The table order, not the member order, is the serialised order.
const std::vector<NodeElement>& ThermalResultNode::elements() const {
  // Built once and shared by every sample; frequencies is the only element holding a list, and all
  // of its readings sit under that one key.
  static const std::vector<NodeElement> table = {
      node_element("timestamp", &ThermalResultNode::timestamp_),
      node_element("core", &ThermalResultNode::core_),
      node_element("frequency", &ThermalResultNode::frequency_),
      node_element("frequencies", &ThermalResultNode::frequencies_),
      node_element("runtime_target", &ThermalResultNode::runtime_target_),
      node_element("runtime_mean", &ThermalResultNode::runtime_mean_),
      node_element("runtime_stddev", &ThermalResultNode::runtime_stddev_),
  };
  return table;
}

std::string ThermalResultNode::node_name() const { return "result"; }

// Returns the same empty text for every sample, so two samples can't be told apart by this method.
std::string ThermalResultNode::checksum() { return std::string(); }

}  // namespace quillmark
