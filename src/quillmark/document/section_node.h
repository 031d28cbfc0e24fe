// SectionNode: one section of a benchmark result (single-core, multi-core, or one
// compute API) with its workloads in run order, and the section's score. CPU
// sections score as the weighted sum of their subsections' geometric means;
// compute sections as the geometric mean of all their workloads. A section with
// an invalid workload is invalid and scores 0. Scoring happens once, where the
// document is built; a parsed section keeps what was stored.
#ifndef QUILLMARK_DOCUMENT_SECTION_NODE_H_
#define QUILLMARK_DOCUMENT_SECTION_NODE_H_

#include <map>
#include <string>
#include <vector>

#include "quillmark/catalogue.h"
#include "quillmark/document/node.h"
#include "quillmark/document/workload_node.h"
#include "quillmark/statistics.h"

namespace quillmark {

class SectionNode : public Node {
 public:
  // No workloads, empty name, id, score, width 0; not valid until scored.
  SectionNode();
  ~SectionNode() override;

  const std::vector<NodeElement>& elements() const override;
  // The generic map, "section_error_style" when invalid, one "subsections" entry
  // per CPU subsection mean, and the localised section title, score caption and
  // description.
  mustache::HashMap* mustache_hash_map() override;
  std::string node_name() const override;  // "section"

  // The geometric mean of the workload scores of each CPU subsection that has
  // any, by subsection id; empty for a section that is not a CPU section.
  // Invalid workloads count with their stored scores.
  std::map<SubsectionType, double> calculate_subsection_scores();
  // Sets score, graph_width and valid by the rule of the section's kind.
  void calculate_scores();
  // The weighted sum of the subsection means, truncated.
  void calculate_cpu_scores();
  // The geometric mean of every workload score, truncated; a section without
  // workloads keeps its score.
  void calculate_compute_scores();

  // Appends a workload and takes the caller's reference.
  void add_workload(WorkloadNode* workload);
  size_t workload_count() const { return workloads_.size(); }
  WorkloadNode* workload(size_t index);
  const std::vector<Node*>& workloads() const { return workloads_; }

  const std::string& name() const { return name_; }
  int id() const { return id_; }
  int score() const { return score_; }
  int graph_width() const { return graph_width_; }
  int valid() const { return valid_; }
  void set_name(const std::string& value) { name_ = value; }
  void set_id(int value) { id_ = value; }
  void set_score(int value) { score_ = value; }
  void set_graph_width(int value) { graph_width_ = value; }
  void set_valid(int value) { valid_ = value; }

 private:
  std::vector<Node*> workloads_;  // WorkloadNode, owned
  std::string name_;              // display name
  int id_ = 0;                    // SectionType
  int score_ = 0;
  int graph_width_ = 0;  // bar length on pages, percent
  int valid_ = 0;        // 1 when every workload was valid
};

// The section graph width when a section is scored: score / 100, limited to 0..100.
int section_graph_width(int score);

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_SECTION_NODE_H_
