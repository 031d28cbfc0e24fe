// ProcessorFrequencyNode's element table.
#include "quillmark/document/processor_frequency_node.h"

namespace quillmark {

ProcessorFrequencyNode::ProcessorFrequencyNode() = default;
ProcessorFrequencyNode::~ProcessorFrequencyNode() = default;

const std::vector<NodeElement>& ProcessorFrequencyNode::elements() const {
  // Built once and shared by every node; the four summary figures are integer rows, while "stddev"
  // and the "frequencies" list are real, matching the member types.
  static const std::vector<NodeElement> table = {
      node_element("minimum", &ProcessorFrequencyNode::minimum_),
      node_element("maximum", &ProcessorFrequencyNode::maximum_),
      node_element("median", &ProcessorFrequencyNode::median_),
      node_element("mean", &ProcessorFrequencyNode::mean_),
      node_element("stddev", &ProcessorFrequencyNode::stddev_),
      node_element("frequencies", &ProcessorFrequencyNode::frequencies_),
  };
  return table;
}

// The key under which a parent stores this node.
std::string ProcessorFrequencyNode::node_name() const { return "processor_frequency"; }

}  // namespace quillmark
