// SectionNode's element table, scoring rules and template map.
#include "quillmark/document/section_node.h"

#include <cmath>
#include <memory>

#include "base/string_table.h"
#include "mustache/object.h"
#include "quillmark/metadata.h"

namespace quillmark {

namespace {

// The largest bar width a section may get.
constexpr int kMaximumSectionGraphWidth = 100;

// Stores a value under a key that already holds one; the map hands a replaced
// value back to the caller instead of freeing it.
void replace_value(mustache::HashMap* map, const std::string& key, mustache::Object* value) {
  // The unique_ptr takes the replaced value and frees it when the function returns, after set()
  // has stored the new one; with no old value it holds null and frees nothing.
  std::unique_ptr<mustache::Object> previous(map->get(key));
  map->set(key, value);
}

}  // namespace

// For example 2345 gives 23 and 15000 gives 150, limited to 100; a negative score such as -250
// gives -2, raised to 0.
int section_graph_width(int score) {
  const int width = score / 100;
  if (width < 0) return 0;
  return width > kMaximumSectionGraphWidth ? kMaximumSectionGraphWidth : width;
}

SectionNode::SectionNode() = default;

SectionNode::~SectionNode() {
  // Releases the reference held for each workload before the vector is emptied.
  release_node_array(workloads_);
  workloads_.clear();
}

const std::vector<NodeElement>& SectionNode::elements() const {
  // Built once and shared; the "workloads" row is a child array of WorkloadNode, which escape_rows
  // walks child by child.
  static const std::vector<NodeElement> table = {
      node_element("name", &SectionNode::name_),
      node_element("id", &SectionNode::id_),
      node_element("score", &SectionNode::score_),
      node_element("graph_width", &SectionNode::graph_width_),
      node_element("valid", &SectionNode::valid_),
      node_array_element<WorkloadNode>("workloads", &SectionNode::workloads_),
  };
  return table;
}

std::string SectionNode::node_name() const { return "section"; }

// No duplicate check: the same node added twice is listed, and later released, twice.
void SectionNode::add_workload(WorkloadNode* workload) {
  QM_CHECK(workload != nullptr);
  workloads_.push_back(workload);
}

WorkloadNode* SectionNode::workload(size_t index) {
  // at() throws std::out_of_range for an index past the last workload.
  return static_cast<WorkloadNode*>(workloads_.at(index));
}

// Workloads whose subsection is kSubsectionNone are skipped; std::map keeps the means in
// subsection id order, the order of the report lines and the page's "subsections" entries.
std::map<SubsectionType, double> SectionNode::calculate_subsection_scores() {
  std::map<SubsectionType, double> means;
  if (!is_cpu_section(id_)) return means;
  std::map<SubsectionType, std::vector<double>> scores;
  for (Node* node : workloads_) {
    const WorkloadNode* workload = static_cast<WorkloadNode*>(node);
    const SubsectionType subsection = workload_subsection(workload->id());
    if (subsection == kSubsectionNone) continue;
    scores[subsection].push_back(static_cast<double>(workload->score()));
  }
  for (const auto& entry : scores) means[entry.first] = geometric_mean(entry.second);
  return means;
}

void SectionNode::calculate_cpu_scores() {
  double total = 0.0;
  for (const auto& entry : calculate_subsection_scores()) {
    // For example means of 2000 and 3000 with weights 0.4 and 0.6 give 800 + 1800 = 2600, score
    // 2600 and width 26.
    total += Metadata::subsection_weight(entry.first) * entry.second;
  }
  score_ = static_cast<int>(total);
  graph_width_ = section_graph_width(score_);
}

void SectionNode::calculate_compute_scores() {
  // With no workloads the stored score stays, but the width is still recomputed from it.
  if (!workloads_.empty()) {
    std::vector<double> scores;
    scores.reserve(workloads_.size());
    for (Node* node : workloads_) {
      scores.push_back(static_cast<double>(static_cast<WorkloadNode*>(node)->score()));
    }
    score_ = static_cast<int>(geometric_mean(scores));
  }
  graph_width_ = section_graph_width(score_);
}

void SectionNode::calculate_scores() {
  if (is_cpu_section(id_)) {
    calculate_cpu_scores();
  } else {
    calculate_compute_scores();
  }
  // The score is computed first and then zeroed on the first invalid workload; a section without
  // workloads counts as valid.
  valid_ = 1;
  for (Node* node : workloads_) {
    if (static_cast<WorkloadNode*>(node)->valid() == 0) {
      valid_ = 0;
      score_ = 0;
      break;
    }
  }
}

mustache::HashMap* SectionNode::mustache_hash_map() {
  // Held in a unique_ptr until it is handed to the caller, who then owns the map.
  std::unique_ptr<mustache::HashMap> map(Node::mustache_hash_map());
  if (valid_ == 0) {
    map->set("section_error_style", new mustache::Value<std::string>("workload-error"));
  }
  auto subsections = std::make_unique<mustache::Array>();
  for (const auto& entry : calculate_subsection_scores()) {
    // Each entry starts as a full generic map of this section's rows, then its "name" and "score"
    // are replaced; this is why escape_node_texts escapes these entries against the section's own
    // table.
    mustache::HashMap* subsection = Node::mustache_hash_map();
    replace_value(subsection, "name",
                  new mustache::Value<std::string>(Metadata::subsection_name(entry.first)));
    // The subsection mean is truncated to int, as in the text summary.
    replace_value(subsection, "score", new mustache::Value<int>(static_cast<int>(entry.second)));
    subsections->append(subsection);
  }
  map->set("subsections", subsections.release());
  StringTable* strings = StringTable::instance();
  // The title and score caption use the name looked up by id, not the stored name_.
  const std::string section_name = Metadata::section_name(static_cast<SectionType>(id_));
  map->set("section_title", new mustache::Value<std::string>(strings->get_string(
                                "document_title_performance", section_name, "", "", "")));
  map->set("score_title", new mustache::Value<std::string>(strings->get_string(
                              "document_section_score", section_name, "", "", "")));
  map->set("description", new mustache::Value<std::string>(
                              Metadata::section_description(static_cast<SectionType>(id_))));
  return map.release();
}

}  // namespace quillmark
