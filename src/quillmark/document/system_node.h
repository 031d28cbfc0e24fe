// SystemNode: one system-information metric of the measured machine, an element
// of a document's "metrics" array. It keeps the metric's number, its display name
// as it was when the node was made, its formatted text and its integer and float
// values; the float is neither required when reading nor signed.
#ifndef QUILLMARK_DOCUMENT_SYSTEM_NODE_H_
#define QUILLMARK_DOCUMENT_SYSTEM_NODE_H_

#include <string>
#include <vector>

#include "quillmark/document/node.h"

namespace quillmark {

class SystemNode : public Node {
 public:
  // Number 0, empty texts, zero values (the JSON reader's default child).
  SystemNode();
  // The metric `id` with its current display name (sysinfo_name) and the given
  // text, kept only when it is printable ASCII (else ""); values 0.
  SystemNode(int id, const std::string& value);
  ~SystemNode() override;

  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override;  // "metric"

  // The number, the text and the integer run together (the name is left out).
  virtual std::string checksum();

  int id() const { return id_; }
  const std::string& name() const { return name_; }
  const std::string& value() const { return value_; }
  long long ivalue() const { return ivalue_; }
  float fvalue() const { return fvalue_; }

  void set_id(int id) { id_ = id; }
  void set_name(const std::string& name) { name_ = name; }
  // Stores the text as given (the reader's path keeps whatever a file holds).
  void set_value(const std::string& value) { value_ = value; }
  // Stores the text when it is printable ASCII, else "": metric texts from the
  // machine may carry control bytes or other encodings that must not reach a
  // document.
  void set_printable_value(const std::string& value);
  void set_ivalue(long long ivalue) { ivalue_ = ivalue; }
  void set_fvalue(float fvalue) { fvalue_ = fvalue; }

 private:
  int id_ = 0;
  std::string name_;
  std::string value_;
  long long ivalue_ = 0;
  float fvalue_ = 0.0f;
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_SYSTEM_NODE_H_
