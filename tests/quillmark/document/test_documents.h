// Node and document classes used only by the document tests: a node with one row
// of every element code, and two small document families (a benchmark-like one
// registered as type 0 and a section-like one as type 4), each with its own
// test salt, so the reading, writing and digest rules can be checked without the
// real benchmark classes.
#ifndef TESTS_QUILLMARK_DOCUMENT_TEST_DOCUMENTS_H_
#define TESTS_QUILLMARK_DOCUMENT_TEST_DOCUMENTS_H_

#include <string>
#include <vector>

#include "quillmark/document/document.h"
#include "quillmark/document/node.h"
#include "quillmark/document/processor_status_node.h"

namespace quillmark {
namespace test_support {

extern const char kTestBenchmarkSalt[];
extern const char kTestSectionSalt[];

// A child with a text and a number.
class ChildNode : public Node {
 public:
  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override { return "child"; }

  std::string label;
  int count = 0;
};

// One row of every code; "child" is optional.
class AllTypesNode : public Node {
 public:
  ~AllTypesNode() override;
  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override { return "all"; }

  int i32 = 0;
  long long i64 = 0;
  float f32 = 0.0f;
  double f64 = 0.0;
  std::string str;
  std::vector<double> doubles;
  std::vector<long long> int64s;
  std::vector<Node*> children;  // ChildNode
  Node* child = nullptr;        // ChildNode
};

// A node without rows.
class EmptyNode : public Node {
 public:
  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override { return "empty"; }
};

// A workload-like child of the test benchmark document.
class TestWorkloadNode : public Node {
 public:
  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override { return "workload"; }

  std::string name;
  int score = 0;
  double runtime = 0.0;
  std::vector<long long> ids;
};

// Type 0: the base rows, then "score", "workloads" and an optional
// "processor_status".
class TestBenchmarkDocument : public Document {
 public:
  TestBenchmarkDocument() : Document(kDocumentTypeCPUBenchmark) {}
  ~TestBenchmarkDocument() override;
  const std::vector<NodeElement>& elements() const override;
  std::string checksum_salt() const override { return kTestBenchmarkSalt; }

  int test_score = 0;
  std::vector<Node*> workloads;      // TestWorkloadNode
  Node* processor_status = nullptr;  // ProcessorStatusNode
};

// Type 4: the base rows only, another salt.
class TestSectionDocument : public Document {
 public:
  TestSectionDocument() : Document(kDocumentTypeSection) {}
  std::string checksum_salt() const override { return kTestSectionSalt; }
};

// Registers a document class for a type for the life of the object and puts the
// previous registration back afterwards.
class ScopedDocumentClass {
 public:
  ScopedDocumentClass(DocumentType type, Document::Factory factory)
      : type_(type), previous_(Document::register_document_class(type, factory)) {}
  ~ScopedDocumentClass() { Document::register_document_class(type_, previous_); }
  ScopedDocumentClass(const ScopedDocumentClass&) = delete;
  ScopedDocumentClass& operator=(const ScopedDocumentClass&) = delete;

 private:
  DocumentType type_;
  Document::Factory previous_;
};

// Number of log lines at ERROR severity in captured standard error.
int count_error_lines(const std::string& captured);

}  // namespace test_support
}  // namespace quillmark

#endif  // TESTS_QUILLMARK_DOCUMENT_TEST_DOCUMENTS_H_
