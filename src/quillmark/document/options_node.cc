// OptionsNode's element table.
#include "quillmark/document/options_node.h"

namespace quillmark {

// Both defaults rely on the in-class member initialisers in the header.
OptionsNode::OptionsNode() = default;
OptionsNode::~OptionsNode() = default;

const std::vector<NodeElement>& OptionsNode::elements() const {
  // Built once, on the first call, and shared by every OptionsNode; each row ties a document key
  // to one member through a member pointer, and generic node code reads and writes the fields
  // through these rows.
  static const std::vector<NodeElement> table = {
      node_element("iterations", &OptionsNode::iterations_),
      node_element("cpu_workers", &OptionsNode::cpu_workers_),
      node_element("memory_workers", &OptionsNode::memory_workers_),
      node_element("workload_gap", &OptionsNode::workload_gap_),
  };
  return table;
}

std::string OptionsNode::node_name() const { return "options"; }

}  // namespace quillmark
