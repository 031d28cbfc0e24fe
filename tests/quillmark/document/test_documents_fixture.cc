// Element tables of the test node and document classes (test_documents.h).
#include <sstream>

#include "quillmark/document/test_documents.h"

namespace quillmark {
namespace test_support {

// Each test document family returns its own salt from checksum_salt(), and the two values differ.
const char kTestBenchmarkSalt[] = "0123456789abcdef0123456789abcdef01234567";
const char kTestSectionSalt[] = "76543210fedcba9876543210fedcba9876543210";

// Each element table is a function-local static built on first use and shared by every instance.
// Its entries pair an element name with a member pointer, in row order.
const std::vector<NodeElement>& ChildNode::elements() const {
  static const std::vector<NodeElement> table = {
      node_element("label", &ChildNode::label),
      node_element("count", &ChildNode::count),
  };
  return table;
}

// The node owns its children array and its optional single child, so it releases both when
// destroyed. The child may be null because it is optional.
AllTypesNode::~AllTypesNode() {
  release_node_array(children);
  if (child != nullptr) child->release();
}

const std::vector<NodeElement>& AllTypesNode::elements() const {
  static const std::vector<NodeElement> table = {
      node_element("i32", &AllTypesNode::i32),
      node_element("i64", &AllTypesNode::i64),
      node_element("f32", &AllTypesNode::f32),
      node_element("f64", &AllTypesNode::f64),
      node_element("str", &AllTypesNode::str),
      node_element("doubles", &AllTypesNode::doubles),
      node_element("int64s", &AllTypesNode::int64s),
      node_array_element<ChildNode>("children", &AllTypesNode::children),
      node_child_element<ChildNode>("child", &AllTypesNode::child, kElementOptional),
  };
  return table;
}

// An empty table: a node that has no rows.
const std::vector<NodeElement>& EmptyNode::elements() const {
  static const std::vector<NodeElement> table;
  return table;
}

const std::vector<NodeElement>& TestWorkloadNode::elements() const {
  static const std::vector<NodeElement> table = {
      node_element("name", &TestWorkloadNode::name),
      node_element("score", &TestWorkloadNode::score),
      node_element("runtime", &TestWorkloadNode::runtime),
      node_element("ids", &TestWorkloadNode::ids),
  };
  return table;
}

TestBenchmarkDocument::~TestBenchmarkDocument() {
  release_node_array(workloads);
  if (processor_status != nullptr) processor_status->release();
}

// The lambda runs once. It copies the base document rows first, so they keep their order, then
// appends the test rows, with the optional processor status last.
const std::vector<NodeElement>& TestBenchmarkDocument::elements() const {
  static const std::vector<NodeElement> table = [] {
    std::vector<NodeElement> rows = document_elements();
    rows.push_back(node_element("score", &TestBenchmarkDocument::test_score));
    rows.push_back(
        node_array_element<TestWorkloadNode>("workloads", &TestBenchmarkDocument::workloads));
    rows.push_back(node_child_element<ProcessorStatusNode>(
        "processor_status", &TestBenchmarkDocument::processor_status, kElementOptional));
    return rows;
  }();
  return table;
}

// Counts a line if ":ERROR:" appears anywhere in it, or if it begins with "[ERROR:". The rfind at
// position 0 works as a prefix test. So "[ERROR:a.cc(3)] m" counts, but "ERROR m" does not.
int count_error_lines(const std::string& captured) {
  std::istringstream lines(captured);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    if (line.find(":ERROR:") != std::string::npos || line.rfind("[ERROR:", 0) == 0) ++count;
  }
  return count;
}

}  // namespace test_support
}  // namespace quillmark
