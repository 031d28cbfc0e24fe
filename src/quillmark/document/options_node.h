// OptionsNode: the run options recorded with a result (a document's "options"):
// iterations per workload, worker threads for the CPU and memory workloads, and
// the pause between workloads as the backend program records it.
#ifndef QUILLMARK_DOCUMENT_OPTIONS_NODE_H_
#define QUILLMARK_DOCUMENT_OPTIONS_NODE_H_

#include <string>
#include <vector>

#include "quillmark/document/node.h"

namespace quillmark {

class OptionsNode : public Node {
 public:
  // All counts 0, workload gap -1.
  OptionsNode();
  ~OptionsNode() override;

  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override;  // "options"

  int iterations() const { return iterations_; }
  int cpu_workers() const { return cpu_workers_; }
  int memory_workers() const { return memory_workers_; }
  int workload_gap() const { return workload_gap_; }
  void set_iterations(int value) { iterations_ = value; }
  void set_cpu_workers(int value) { cpu_workers_ = value; }
  void set_memory_workers(int value) { memory_workers_ = value; }
  void set_workload_gap(int value) { workload_gap_ = value; }

 private:
  int iterations_ = 0;
  int cpu_workers_ = 0;
  int memory_workers_ = 0;
  int workload_gap_ = -1;
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_OPTIONS_NODE_H_
