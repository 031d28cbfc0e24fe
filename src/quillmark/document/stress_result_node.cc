// StressResultNode's element table.
#include "quillmark/document/stress_result_node.h"

namespace quillmark {

StressResultNode::StressResultNode() = default;
StressResultNode::~StressResultNode() = default;

const std::vector<NodeElement>& StressResultNode::elements() const {
  // Built once and shared; the element order is the serialised order.
  static const std::vector<NodeElement> table = {
      node_element("score", &StressResultNode::score_),
      node_element("runtime", &StressResultNode::runtime_),
      node_element("timestamp", &StressResultNode::timestamp_),
  };
  return table;
}

std::string StressResultNode::node_name() const { return "result"; }

// Only the score feeds this text, so a change in runtime or timestamp leaves it alone; score 1234
// gives "1234".
std::string StressResultNode::checksum() { return std::to_string(score_); }

}  // namespace quillmark
