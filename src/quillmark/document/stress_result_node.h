// StressResultNode: one finished iteration of a stress test (an element of a
// stress document's "results"): its score, run time and time. Only the score
// is signed.
#ifndef QUILLMARK_DOCUMENT_STRESS_RESULT_NODE_H_
#define QUILLMARK_DOCUMENT_STRESS_RESULT_NODE_H_

#include <string>
#include <vector>

#include "quillmark/document/node.h"

namespace quillmark {

class StressResultNode : public Node {
 public:
  // Score 0, run time and time 0.0.
  StressResultNode();
  ~StressResultNode() override;

  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override;  // "result"
  // The decimal score alone.
  virtual std::string checksum();

  int score() const { return score_; }
  double runtime() const { return runtime_; }
  double timestamp() const { return timestamp_; }
  void set_score(int value) { score_ = value; }
  void set_runtime(double value) { runtime_ = value; }
  void set_timestamp(double value) { timestamp_ = value; }

 private:
  int score_ = 0;
  double runtime_ = 0.0;    // seconds the iteration took
  double timestamp_ = 0.0;  // when it finished
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_STRESS_RESULT_NODE_H_
