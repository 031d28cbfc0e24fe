// BatteryDocument: the result of a battery run. The backend keeps a workload
// running while the battery drains, fully or by part of its charge, appends a
// sample of the battery level and the work done at intervals, and rescores the
// document after every sample. The score is the run time in minutes times the
// rate of workload iterations per second. A partial-discharge run, and a run
// stopped (end status 2) while the battery still held 10 percent or more, get a
// score estimated for a full discharge from a least-squares line of run time
// against battery level through the samples taken since the level first moved.
//
// The document rates how far its score can be trusted (0 none to 3 high) and is
// valid only while the level never rose between consecutive samples (a charging
// machine). On the reading side nothing is rescored: a document read from a file
// shows the scores it came with.
//
// The battery table reuses the key "runtime", which the document base already
// holds for its own run time: the JSON carries one "runtime" key, at the base
// row's place, with the battery run time, and reading fills both members with
// it. The XML form writes both elements; the page map holds the battery value.
#ifndef QUILLMARK_DOCUMENT_BATTERY_DOCUMENT_H_
#define QUILLMARK_DOCUMENT_BATTERY_DOCUMENT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "quillmark/document/battery_options_node.h"
#include "quillmark/document/battery_result_node.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/options.h"

namespace quillmark {

// The end status of a run that was stopped before the battery was empty.
constexpr int kBatteryEndStatusStopped = 2;

class BatteryDocument : public BenchmarkDocument {
 public:
  // Levels -1, cycles -1, no options record, no samples, everything else 0.
  BatteryDocument();
  ~BatteryDocument() override;

  const std::vector<NodeElement>& elements() const override;
  // The document page map (without the benchmark page additions) plus the
  // score title and style, the confidence caption and style, the run's kind and
  // screen setting as text, "runtime_string" (hh:mm:ss of the battery run time),
  // the "hidden" markers of an invalid document, and each sample's map under
  // "results". The caller owns it.
  mustache::HashMap* mustache_hash_map() override;
  std::string node_name() const override;  // "battery"

  // 0 (none): a run under ten minutes, a drop of less than 2 points or fewer
  // than 3 samples. 2 (medium): an estimated score. 1 (low): a run that needed
  // an estimate but had too few samples after the level first moved for the
  // line, so its score is the partial run's own. 3 (high): a measured score.
  int score_confidence_level() const override;
  std::string checksum_salt() const override;
  // The score and confidence lines, then up to 31 evenly spread samples (the
  // first and the last always among them) as time, level and work.
  std::string text_summary() override;

  // "compare/battery.json", "html/battery-benchmark.html.mustache",
  // "html/battery-benchmark-email.html.mustache".
  FileAsset* chart_json_file() override;
  FileAsset* html_template_file() override;
  FileAsset* email_template_file() override;
  // Scores the run as it stands: the raw score, the estimate where the run
  // needs one, the confidence and the validity. Meant to be called after every
  // appended sample; the estimator and the validity carry state from call to
  // call (a document scored only once after two or more samples stays invalid).
  void calculate_scores() override;
  // The battery column for the battery chart; nothing for the others.
  ScoreType chart_score_key(HTMLChartType chart) override;

  // The full-discharge estimate for the raw score `raw`, or `raw` itself when
  // none can be made (no level change, too few samples, a non-positive run
  // time, or an estimate not above the run time). Updates the fitted line.
  virtual int estimate_score(int raw);

  // Whether the run needs a full-discharge estimate: a partial discharge, or a
  // run stopped while the battery held 10 percent or more.
  bool needs_estimate() const;
  // score() differs from raw_score().
  bool is_estimate() const;
  // True without an options record or when it says dimmed.
  bool screen_dim() const;
  // The record's kind; a full discharge without one.
  BatteryBenchmarkType battery_benchmark_type() const;

  BatteryOptionsNode* battery_options();
  // Ends the current record and takes the caller's reference (null clears).
  void set_battery_options(BatteryOptionsNode* node);
  // Appends a sample and takes the caller's reference.
  void add_result(BatteryResultNode* node);
  size_t result_count() const { return results_.size(); }
  BatteryResultNode* result(size_t index);
  const std::vector<Node*>& results() const { return results_; }

  int initial_battery_level() const { return initial_battery_level_; }
  int final_battery_level() const { return final_battery_level_; }
  int iterations() const { return iterations_; }
  double iterations_second() const { return iterations_second_; }
  // The battery run time, seconds (Document::runtime() is the base member).
  double battery_runtime() const { return battery_runtime_; }
  int raw_score() const { return raw_score_; }
  int confidence() const { return confidence_; }
  int cycles() const { return cycles_; }
  int end_status() const { return end_status_; }
  void set_initial_battery_level(int value) { initial_battery_level_ = value; }
  void set_final_battery_level(int value) { final_battery_level_ = value; }
  void set_iterations(int value) { iterations_ = value; }
  void set_iterations_second(double value) { iterations_second_ = value; }
  void set_battery_runtime(double value) { battery_runtime_ = value; }
  void set_cycles(int value) { cycles_ = value; }
  void set_end_status(int value) { end_status_ = value; }

  // The fitted line: seconds of run time per percentage point (negative while
  // draining) and the number of samples it covers.
  double slope() const { return slope_; }
  uint64_t fitted_count() const { return fitted_count_; }

 private:
  // The index of the first sample whose level differs from the initial level
  // (the one found before, once found), or -1.
  long long first_change() const;
  // Number of samples from the first level change on (0 when none changed).
  size_t samples_after_change() const;
  // Full least-squares fit over the samples from `first` on.
  void fit_line(size_t first);
  // Running update of the fit with the samples past the fitted ones.
  void update_line(size_t first);

  // Serialised, in table order after the benchmark rows.
  int initial_battery_level_ = -1;   // percent at the start
  int final_battery_level_ = -1;     // percent at the end (latest while running)
  int iterations_ = 0;               // workload iterations of the run
  double iterations_second_ = 0.0;   // workload iterations per second
  double battery_runtime_ = 0.0;     // seconds ("runtime", see above)
  int raw_score_ = 0;                // measured score, before any estimate
  int confidence_ = 0;               // score_confidence_level() when scored
  int cycles_ = -1;                  // battery cycle count; only recorded
  int end_status_ = 0;               // how the run ended; 2: stopped early
  Node* battery_options_ = nullptr;  // BatteryOptionsNode, owned
  std::vector<Node*> results_;       // BatteryResultNode, owned, oldest first

  // Estimator state: never serialised; a document read from JSON starts over.
  long long first_change_index_ = -1;
  double mean_level_ = 0.0;      // of the fitted samples
  double mean_timestamp_ = 0.0;  // of the fitted samples
  double level_variance_ = 0.0;  // population variance of the levels
  double covariance_ = 0.0;      // population covariance of levels and times
  uint64_t fitted_count_ = 0;    // samples in the current fit
  double slope_ = 0.0;           // seconds per percentage point
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_BATTERY_DOCUMENT_H_
