// ProcessorStatusNode: the optional "processor_status" child of a benchmark
// document: how many processors were online and offline during the run, the
// highest clock frequency, and a list of clock readings. All of it is signed.
#ifndef QUILLMARK_DOCUMENT_PROCESSOR_STATUS_NODE_H_
#define QUILLMARK_DOCUMENT_PROCESSOR_STATUS_NODE_H_

#include <string>
#include <vector>

#include "quillmark/document/node.h"

namespace quillmark {

class ProcessorStatusNode : public Node {
 public:
  // All numbers 0, no readings.
  ProcessorStatusNode();
  ~ProcessorStatusNode() override;

  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override;  // "processor_status"

  // The decimal online, offline and maximum_frequency run together (the
  // readings are left out).
  virtual std::string checksum();

  int online() const { return online_; }
  int offline() const { return offline_; }
  long long maximum_frequency() const { return maximum_frequency_; }
  const std::vector<long long>& frequencies() const { return frequencies_; }
  void set_online(int value) { online_ = value; }
  void set_offline(int value) { offline_ = value; }
  void set_maximum_frequency(long long value) { maximum_frequency_ = value; }
  void set_frequencies(const std::vector<long long>& values) { frequencies_ = values; }

 private:
  int online_ = 0;
  int offline_ = 0;
  long long maximum_frequency_ = 0;
  std::vector<long long> frequencies_;
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_PROCESSOR_STATUS_NODE_H_
