// StressDocument: the result of a stress test, the benchmark run over and over
// with one score per finished iteration. It holds the test's score and the
// iterations in run order, and renders a one-page report whose map adds the
// iteration count and the median, mean, extremes and standard deviation of the
// iteration scores. Its score is a member of its own (stress_score()); the
// document score operations keep their "not offered" answers.
#ifndef QUILLMARK_DOCUMENT_STRESS_DOCUMENT_H_
#define QUILLMARK_DOCUMENT_STRESS_DOCUMENT_H_

#include <string>
#include <vector>

#include "quillmark/document/document.h"
#include "quillmark/document/stress_result_node.h"

namespace quillmark {

class StressDocument : public Document {
 public:
  // Score 0, no iterations.
  StressDocument();
  ~StressDocument() override;

  const std::vector<NodeElement>& elements() const override;
  // The document page map plus "median", "mean", "minimum", "maximum"
  // (integers), "iterations" (an unsigned long), "stddev" (a double) of the
  // iteration scores, and each iteration's "graph_width" (its score in percent
  // of the best one). Without iterations every figure is 0. The caller owns it.
  mustache::HashMap* mustache_hash_map() override;
  std::string checksum_salt() const override;
  // "html/stress-phone.html.mustache" with "html_style" "flat"; the type is
  // ignored. A missing template throws as AssetManager::find_file does.
  std::string html(HTMLType type) override;

  int stress_score() const { return score_; }
  void set_stress_score(int value) { score_ = value; }
  // Appends an iteration and takes the caller's reference.
  void add_result(StressResultNode* node);
  size_t result_count() const { return results_.size(); }
  StressResultNode* result(size_t index);

 private:
  int score_ = 0;
  std::vector<Node*> results_;  // StressResultNode, owned, run order
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_STRESS_DOCUMENT_H_
