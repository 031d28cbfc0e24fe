// Small builders shared by the scoring and section-document tests: workload
// nodes with a given id, score and validity, and sections made of them.
#ifndef TESTS_QUILLMARK_DOCUMENT_SCORING_HELPERS_H_
#define TESTS_QUILLMARK_DOCUMENT_SCORING_HELPERS_H_

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "quillmark/document/section_node.h"
#include "quillmark/document/workload_node.h"

namespace quillmark {
namespace scoring {

// A new workload node (one reference, the caller's).
inline WorkloadNode* workload(int id, int score, int valid = 1, const std::string& name = "") {
  WorkloadNode* node = new WorkloadNode();
  node->set_id(id);
  node->set_score(score);
  node->set_valid(valid);
  node->set_name(name.empty() ? "workload " + std::to_string(id) : name);
  return node;
}

// A new section (one reference, the caller's) of {workload id, score} pairs, all
// valid.
inline SectionNode* section(int id, const std::vector<std::pair<int, int>>& workloads) {
  SectionNode* node = new SectionNode();
  node->set_id(id);
  node->set_name("section " + std::to_string(id));
  for (const auto& entry : workloads) node->add_workload(workload(entry.first, entry.second));
  return node;
}

}  // namespace scoring
}  // namespace quillmark

#endif  // TESTS_QUILLMARK_DOCUMENT_SCORING_HELPERS_H_
