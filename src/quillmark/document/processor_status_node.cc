// ProcessorStatusNode's element table.
#include "quillmark/document/processor_status_node.h"

namespace quillmark {

ProcessorStatusNode::ProcessorStatusNode() = default;
ProcessorStatusNode::~ProcessorStatusNode() = default;

const std::vector<NodeElement>& ProcessorStatusNode::elements() const {
  // Built once on first use; "frequencies" is a list row of signed 64-bit readings, the other
  // three are single numbers.
  static const std::vector<NodeElement> table = {
      node_element("online", &ProcessorStatusNode::online_),
      node_element("offline", &ProcessorStatusNode::offline_),
      node_element("maximum_frequency", &ProcessorStatusNode::maximum_frequency_),
      node_element("frequencies", &ProcessorStatusNode::frequencies_),
  };
  return table;
}

std::string ProcessorStatusNode::node_name() const { return "processor_status"; }

// For example 4 online, 0 offline and 2400 give "402400"; the frequency readings do not take part.
std::string ProcessorStatusNode::checksum() {
  return std::to_string(online_) + std::to_string(offline_) + std::to_string(maximum_frequency_);
}

}  // namespace quillmark
