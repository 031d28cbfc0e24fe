// WorkloadNode: the measurements of one workload in a result: what ran (name,
// id, unit, threads), how it scored, whether its output was valid, and the timing
// statistics and rate it reported. Sections list these nodes in run order; a
// workload document holds one on its own. Like every node, its members are read,
// written and checksummed through its element table; only the graph width is
// changed after scoring (by the documents' graph recalculation).
#ifndef QUILLMARK_DOCUMENT_WORKLOAD_NODE_H_
#define QUILLMARK_DOCUMENT_WORKLOAD_NODE_H_

#include <string>
#include <vector>

#include "quillmark/document/node.h"

namespace quillmark {

struct WorkloadResult;

class WorkloadNode : public Node {
 public:
  // Empty name, every number 0 except threads (1); not valid.
  WorkloadNode();
  ~WorkloadNode() override;

  // A new node (one reference, the caller's) for a finished run: the catalogue
  // name of the workload, its unit, worker count, validity, timing statistics,
  // work and rate, the rate as display text in the workload's fixed prefix, and
  // the score against the workload's baseline rate. `factory_runtime` is the time
  // the workload's factory took.
  static WorkloadNode* from_result(const WorkloadResult& result, double factory_runtime);
  // The same, scored against the baseline table of `section` (a compute
  // section's workloads have their own baseline rates).
  static WorkloadNode* from_result(const WorkloadResult& result, double factory_runtime,
                                   int section);

  const std::vector<NodeElement>& elements() const override;
  // The generic map; an invalid workload adds "workload_error_style".
  mustache::HashMap* mustache_hash_map() override;
  std::string node_name() const override;  // "workload"

  // Decimal name, id, threads, score, work and rate text run together. Not the
  // document digest's text (that is checksum_data()).
  virtual std::string checksum();
  // The workload's two lines of the plain-text report: the name right-aligned in
  // 20 columns, then the score right-aligned in 7 and a bar of up to 40 "|" for
  // the score against `maximum`.
  virtual std::string text(float maximum);

  const std::string& name() const { return name_; }
  int id() const { return id_; }
  int units() const { return units_; }
  int threads() const { return threads_; }
  int score() const { return score_; }
  int graph_width() const { return graph_width_; }
  int valid() const { return valid_; }
  double factory_runtime() const { return factory_runtime_; }
  double runtime() const { return runtime_; }
  double runtime_max() const { return runtime_max_; }
  double runtime_mean() const { return runtime_mean_; }
  double runtime_median() const { return runtime_median_; }
  double runtime_min() const { return runtime_min_; }
  double runtime_stddev() const { return runtime_stddev_; }
  double runtime_warmup() const { return runtime_warmup_; }
  const std::vector<double>& runtimes() const { return runtimes_; }
  double workload_rate() const { return workload_rate_; }
  long long work() const { return work_; }
  const std::string& rate_string() const { return rate_string_; }

  void set_name(const std::string& value) { name_ = value; }
  void set_id(int value) { id_ = value; }
  void set_units(int value) { units_ = value; }
  void set_threads(int value) { threads_ = value; }
  void set_score(int value) { score_ = value; }
  void set_graph_width(int value) { graph_width_ = value; }
  void set_valid(int value) { valid_ = value; }
  void set_factory_runtime(double value) { factory_runtime_ = value; }
  void set_runtime(double value) { runtime_ = value; }
  void set_runtime_max(double value) { runtime_max_ = value; }
  void set_runtime_mean(double value) { runtime_mean_ = value; }
  void set_runtime_median(double value) { runtime_median_ = value; }
  void set_runtime_min(double value) { runtime_min_ = value; }
  void set_runtime_stddev(double value) { runtime_stddev_ = value; }
  void set_runtime_warmup(double value) { runtime_warmup_ = value; }
  void set_runtimes(const std::vector<double>& value) { runtimes_ = value; }
  void set_workload_rate(double value) { workload_rate_ = value; }
  void set_work(long long value) { work_ = value; }
  void set_rate_string(const std::string& value) { rate_string_ = value; }

 private:
  std::string name_;              // display name
  int id_ = 0;                    // WorkloadType
  int units_ = 0;                 // WorkloadUnit of the rate
  int threads_ = 1;               // worker threads used
  int score_ = 0;                 // workload score
  int graph_width_ = 0;           // bar length on pages, percent
  int valid_ = 0;                 // 1 when the output was valid
  double factory_runtime_ = 0.0;  // seconds in the factory
  double runtime_ = 0.0;          // reported run time, seconds
  double runtime_max_ = 0.0;
  double runtime_mean_ = 0.0;
  double runtime_median_ = 0.0;
  double runtime_min_ = 0.0;
  double runtime_stddev_ = 0.0;
  double runtime_warmup_ = 0.0;   // the warm-up iteration, seconds
  std::vector<double> runtimes_;  // every measured iteration, seconds
  double workload_rate_ = 0.0;    // rate in the workload's unit
  long long work_ = 0;            // work count of one iteration
  std::string rate_string_;       // the rate with its unit, for display
};

// The number of "|" in a text bar of `value` against `maximum`: value / maximum
// × 40 in single precision, truncated; 40 when that is above 40 or negative, 0
// when it is not a number at all (a maximum of 0).
int text_graph_length(float value, float maximum);

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_WORKLOAD_NODE_H_
