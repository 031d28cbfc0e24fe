// BenchmarkDocument: the document of a scored benchmark run — its sections with
// their workloads, the overall scores, a validity flag and an optional
// processor-status record — and its two kinds: CPUBenchmarkDocument (single-core
// and multi-core sections) and ComputeBenchmarkDocument (one compute section,
// with the compute API and device it ran on).
//
// A builder finishes a document in a fixed order: calculate_scores(), then
// recalculate_graphs(), then the digest. Pages recalculate the graph widths before
// they render, and the widths are part of the digest's text; with the widths
// already final when the digest was made, showing a document leaves it genuine.
#ifndef QUILLMARK_DOCUMENT_BENCHMARK_DOCUMENT_H_
#define QUILLMARK_DOCUMENT_BENCHMARK_DOCUMENT_H_

#include <string>
#include <vector>

#include "base/asset_manager.h"
#include "quillmark/comparison.h"
#include "quillmark/document/document.h"
#include "quillmark/document/processor_status_node.h"
#include "quillmark/document/section_node.h"

namespace quillmark {

// The kind of comparison chart a page shows.
enum HTMLChartType : int {
  kHTMLChartCompute = 0,
  kHTMLChartSingleCore = 1,
  kHTMLChartMultiCore = 2,
  kHTMLChartBattery = 3,
};

class BenchmarkDocument : public Document {
 public:
  explicit BenchmarkDocument(DocumentType type);
  ~BenchmarkDocument() override;

  const std::vector<NodeElement>& elements() const override;
  // The benchmark family's constant (CPU and compute documents share it).
  std::string checksum_salt() const override;

  int score() const override;
  int multicore_score() const override;
  double multicore_rate() const override;
  // The score of the first section with the id; 0 when there is none.
  int find_section_score(SectionType id) override;
  // The largest workload score of every section; 1 when that is 0, so that it
  // can divide.
  int find_maximum_score() override;

  // The comparison data of the legacy chart (null when there is none), and the
  // templates of the result page and of the e-mail summary. Missing archive
  // entries throw as AssetManager::find_file does.
  virtual FileAsset* chart_json_file() = 0;
  virtual FileAsset* html_template_file() = 0;
  virtual FileAsset* email_template_file() = 0;
  // Scores every section, then sets valid and the document's scores.
  virtual void calculate_scores() = 0;
  // Sets every section and workload graph width to its score × 100 /
  // find_maximum_score() (integer division, no upper limit). Idempotent.
  virtual void recalculate_graphs();
  // The comparison-database column a chart compares; 0 for none.
  virtual ScoreType chart_score_key(HTMLChartType chart) = 0;

  // Pages and exports (benchmark_pages.cc, benchmark_report.cc).
  // The document page map plus "document_error_style" when not valid.
  mustache::HashMap* mustache_hash_map() override;
  // The result page: graph widths recalculated, html_template_file() rendered
  // with "form_factor" and "border_style" for the layout.
  std::string html(HTMLType type) override;
  // A comparison chart page ("html/chart.html.mustache"): the comparison
  // database when the machine's model is known, the comparison list otherwise.
  virtual std::string html_chart(HTMLChartType type);
  // Add the chart keys ("family", "this_device", "devices") to `map`.
  virtual void chart_mustache_map(HTMLChartType type, mustache::HashMap* map);
  virtual void legacy_chart_mustache_map(HTMLChartType type, mustache::HashMap* map);
  // The text report, the score summary, the e-mail page and the workload CSV.
  std::string text(bool html, bool summary_first) override;
  std::string text_summary() override;
  std::string email_summary() override;
  std::string csv() override;
  // A bar of up to 40 "|" for value against maximum.
  virtual std::string text_graph(float value, float maximum);

  // Appends a section and takes the caller's reference.
  void add_section(SectionNode* section);
  size_t section_count() const { return sections_.size(); }
  SectionNode* section(size_t index);
  const std::vector<Node*>& sections() const { return sections_; }

  ProcessorStatusNode* processor_status();
  // Ends the current record and takes the caller's reference (null clears).
  void set_processor_status(ProcessorStatusNode* node);

  int valid() const { return valid_; }
  void set_score(int value) { score_ = value; }
  void set_multicore_score(int value) { multicore_score_ = value; }
  void set_valid(int value) { valid_ = value; }
  void set_multicore_rate(double value) { multicore_rate_ = value; }

 protected:
  // Step shared by both kinds: scores every section; 1 when all of them are
  // valid afterwards (also for no sections), else 0.
  int score_sections();

 private:
  int score_ = 0;
  int multicore_score_ = 0;
  int valid_ = 0;
  double multicore_rate_ = 0.0;       // filled by the builder; nothing here computes it
  std::vector<Node*> sections_;       // SectionNode, owned
  Node* processor_status_ = nullptr;  // ProcessorStatusNode, owned, optional
};

class CPUBenchmarkDocument : public BenchmarkDocument {
 public:
  CPUBenchmarkDocument();
  ~CPUBenchmarkDocument() override;

  // "compare/processor.json", "html/cpu-benchmark.html.mustache",
  // "html/cpu-benchmark-email.html.mustache".
  FileAsset* chart_json_file() override;
  FileAsset* html_template_file() override;
  FileAsset* email_template_file() override;
  // Any invalid section zeroes both scores; otherwise score and multicore_score
  // are those of sections 1 and 2.
  void calculate_scores() override;
  // Single-core chart: score; multi-core chart: multicore_score; others none.
  ScoreType chart_score_key(HTMLChartType chart) override;
};

class ComputeBenchmarkDocument : public BenchmarkDocument {
 public:
  // API, platform and device -1 until the builder sets them.
  ComputeBenchmarkDocument();
  ~ComputeBenchmarkDocument() override;

  const std::vector<NodeElement>& elements() const override;
  // The benchmark page map plus "compute_api_name" (benchmark_pages.cc).
  mustache::HashMap* mustache_hash_map() override;

  // The comparison file of the compute API (null for an API without one), and
  // "html/compute-benchmark.html.mustache",
  // "html/compute-benchmark-email.html.mustache".
  FileAsset* chart_json_file() override;
  FileAsset* html_template_file() override;
  FileAsset* email_template_file() override;
  // An invalid section zeroes the score; otherwise it is the first section's.
  // multicore_score is left as it is.
  void calculate_scores() override;
  // The compute chart compares the API's column; the others nothing.
  ScoreType chart_score_key(HTMLChartType chart) override;

  int compute_api() const { return compute_api_; }
  int compute_platform_id() const { return compute_platform_id_; }
  int compute_device_id() const { return compute_device_id_; }
  const std::string& compute_platform_name() const { return compute_platform_name_; }
  const std::string& compute_device_name() const { return compute_device_name_; }
  void set_compute_api(int value) { compute_api_ = value; }
  void set_compute_platform_id(int value) { compute_platform_id_ = value; }
  void set_compute_device_id(int value) { compute_device_id_ = value; }
  void set_compute_platform_name(const std::string& value) { compute_platform_name_ = value; }
  void set_compute_device_name(const std::string& value) { compute_device_name_ = value; }

 private:
  int compute_api_ = -1;          // ComputeAPI of the run
  int compute_platform_id_ = -1;  // -1: the default platform
  int compute_device_id_ = -1;    // -1: the default device
  std::string compute_platform_name_;
  std::string compute_device_name_;
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_BENCHMARK_DOCUMENT_H_
