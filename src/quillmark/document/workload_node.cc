// WorkloadNode's element table, its template map, its text lines and the
// conversion of a finished run's result into a node.
#include "quillmark/document/workload_node.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "mustache/object.h"
#include "quillmark/baseline.h"
#include "quillmark/metadata.h"
#include "quillmark/units.h"
#include "quillmark/workload/workload.h"

namespace quillmark {

namespace {
// Both the widest text bar and the cap that text_graph_length applies.
constexpr int kTextGraphWidth = 40;
}  // namespace

WorkloadNode::WorkloadNode() = default;

WorkloadNode::~WorkloadNode() = default;

WorkloadNode* WorkloadNode::from_result(const WorkloadResult& result, double factory_runtime) {
  // Scores against the single-core section's baselines.
  return from_result(result, factory_runtime, kSectionSingleCore);
}

WorkloadNode* WorkloadNode::from_result(const WorkloadResult& result, double factory_runtime,
                                        int section) {
  // Typed only for the Metadata lookups; the node keeps the raw integer in id_.
  const WorkloadType id = static_cast<WorkloadType>(result.workload_id);
  // Nothing here keeps the pointer, so the caller owns the node.
  WorkloadNode* node = new WorkloadNode();
  node->name_ = Metadata::workload_name(id);
  node->id_ = result.workload_id;
  node->units_ = result.units;
  node->threads_ = result.workers;
  // Stored as the integer 1 or 0, which the element table serialises.
  node->valid_ = result.valid ? 1 : 0;
  node->factory_runtime_ = factory_runtime;
  node->runtime_ = result.runtime;
  node->runtime_max_ = result.runtime_max;
  node->runtime_mean_ = result.runtime_mean;
  node->runtime_median_ = result.runtime_median;
  node->runtime_min_ = result.runtime_min;
  node->runtime_stddev_ = result.runtime_stddev;
  node->runtime_warmup_ = result.runtime_warmup;
  node->runtimes_ = result.runtimes;
  node->workload_rate_ = result.rate;
  // Stored as long long, the type of the "work" element.
  node->work_ = static_cast<long long>(result.work);
  // The latency workload's rate counts accesses per second; only the automatic
  // form turns it into the nanoseconds per access its unit names.
  node->rate_string_ = result.units == kUnitNanoseconds
                           ? format_workload_rate(static_cast<float>(result.rate), result.units)
                           : format_workload_rate(static_cast<float>(result.rate), result.units,
                                                  Metadata::workload_si_prefix(id));
  // Scores with the double rate, not the float that was used for the display text.
  node->score_ = workload_score(section, result.workload_id, result.rate);
  return node;
}

const std::vector<NodeElement>& WorkloadNode::elements() const {
  // Built once and shared; includes graph_width, which is 0 here until the documents recalculate
  // it.
  static const std::vector<NodeElement> table = {
      node_element("name", &WorkloadNode::name_),
      node_element("id", &WorkloadNode::id_),
      node_element("units", &WorkloadNode::units_),
      node_element("threads", &WorkloadNode::threads_),
      node_element("score", &WorkloadNode::score_),
      node_element("graph_width", &WorkloadNode::graph_width_),
      node_element("factory_runtime", &WorkloadNode::factory_runtime_),
      node_element("runtime", &WorkloadNode::runtime_),
      node_element("runtime_max", &WorkloadNode::runtime_max_),
      node_element("runtime_mean", &WorkloadNode::runtime_mean_),
      node_element("runtime_median", &WorkloadNode::runtime_median_),
      node_element("runtime_min", &WorkloadNode::runtime_min_),
      node_element("runtime_stddev", &WorkloadNode::runtime_stddev_),
      node_element("runtime_warmup", &WorkloadNode::runtime_warmup_),
      node_element("runtimes", &WorkloadNode::runtimes_),
      node_element("valid", &WorkloadNode::valid_),
      node_element("workload_rate", &WorkloadNode::workload_rate_),
      node_element("work", &WorkloadNode::work_),
      node_element("rate_string", &WorkloadNode::rate_string_),
  };
  return table;
}

mustache::HashMap* WorkloadNode::mustache_hash_map() {
  mustache::HashMap* map = Node::mustache_hash_map();
  // Any nonzero valid_ counts as valid; a valid workload's map lacks the key entirely, rather than
  // holding an empty style.
  if (valid_ == 0) {
    map->set("workload_error_style", new mustache::Value<std::string>("workload-error"));
  }
  return map;
}

std::string WorkloadNode::node_name() const { return "workload"; }

std::string WorkloadNode::checksum() {
  // Fields run together with no separator: name "Hash", id 3, threads 1, score 500, work 100 and
  // rate text "R" give "Hash31500100R".
  return name_ + std::to_string(id_) + std::to_string(threads_) + std::to_string(score_) +
         std::to_string(work_) + rate_string_;
}

std::string WorkloadNode::text(float maximum) {
  std::ostringstream out;
  // setw pads a shorter name but does not cut a name longer than 20 characters.
  out << "  " << std::setw(20) << std::right << name_ << "\n";
  // Eleven spaces plus a 7-wide score put the score's last digit in column 18; score 500 against a
  // maximum of 1000 draws 20 bars.
  out << std::string(11, ' ') << std::setw(7) << std::right << score_ << " "
      << std::string(text_graph_length(static_cast<float>(score_), maximum), '|') << "\n";
  return out.str();
}

int text_graph_length(float value, float maximum) {
  // Computed in float and truncated: 750 against 1000 gives 30, and 999 against 1000 gives 39.96,
  // which truncates to 39.
  const float n = std::trunc(value / maximum * static_cast<float>(kTextGraphWidth));
  // A maximum of 0 gives infinity, or NaN when the value is 0 too; neither is finite.
  if (!std::isfinite(n)) return 0;
  // 1100 against 1000 gives 44, which is capped to 40.
  if (n < 0.0f || n > static_cast<float>(kTextGraphWidth)) return kTextGraphWidth;
  return static_cast<int>(n);
}

}  // namespace quillmark
