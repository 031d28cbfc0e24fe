// SystemNode's element table and constructors.
#include "quillmark/document/system_node.h"

#include "base/gadget/system_metric.h"
#include "base/string_util.h"

namespace quillmark {

SystemNode::SystemNode() = default;

SystemNode::SystemNode(int id, const std::string& value)
    : id_(id), name_(gadget::sysinfo_name(static_cast<gadget::SystemMetricType>(id))) {
  // Goes through the printable filter, unlike set_value, which the reader uses.
  set_printable_value(value);
}

SystemNode::~SystemNode() = default;

const std::vector<NodeElement>& SystemNode::elements() const {
  static const std::vector<NodeElement> table = {
      node_element("id", &SystemNode::id_),
      node_element("name", &SystemNode::name_),
      node_element("value", &SystemNode::value_),
      node_element("ivalue", &SystemNode::ivalue_),
      node_element("fvalue", &SystemNode::fvalue_, kElementOptional | kElementNoChecksum),
  };
  return table;
}

std::string SystemNode::node_name() const { return "metric"; }

std::string SystemNode::checksum() {
  // Id 3, text "x" and ivalue 7 give "3x7".
  return std::to_string(id_) + value_ + std::to_string(ivalue_);
}

void SystemNode::set_printable_value(const std::string& value) {
  value_ = is_printable_ascii_string(value) ? value : std::string();
}

}  // namespace quillmark
