// The benchmark documents: element tables, document scores, graph widths, and
// the archive files and chart columns of the CPU and compute kinds.
#include "quillmark/document/benchmark_document.h"

#include "ferrite/compute_device.h"
#include "quillmark/document/checksum_constants.h"

namespace quillmark {

BenchmarkDocument::BenchmarkDocument(DocumentType type) : Document(type) {}

// Drops the references that add_section and set_processor_status took over. The pointers are then
// cleared so the base destructor never sees released nodes.
BenchmarkDocument::~BenchmarkDocument() {
  release_node_array(sections_);
  sections_.clear();
  if (processor_status_ != nullptr) processor_status_->release();
  processor_status_ = nullptr;
}

// The table is built once, on the first call, and shared by every instance: the base document's
// rows first, then the benchmark rows. ComputeBenchmarkDocument::elements starts from a copy of
// this table, so rows added here also reach compute documents. processor_status is optional, so a
// document without one is still complete.
const std::vector<NodeElement>& BenchmarkDocument::elements() const {
  static const std::vector<NodeElement> table = [] {
    std::vector<NodeElement> rows = document_elements();
    rows.push_back(node_element("multicore_rate", &BenchmarkDocument::multicore_rate_));
    rows.push_back(node_element("multicore_score", &BenchmarkDocument::multicore_score_));
    rows.push_back(node_child_element<ProcessorStatusNode>(
        "processor_status", &BenchmarkDocument::processor_status_, kElementOptional));
    rows.push_back(node_element("score", &BenchmarkDocument::score_));
    rows.push_back(node_element("valid", &BenchmarkDocument::valid_));
    rows.push_back(node_array_element<SectionNode>("sections", &BenchmarkDocument::sections_));
    return rows;
  }();
  return table;
}

std::string BenchmarkDocument::checksum_salt() const { return kBenchmarkChecksumSalt; }

int BenchmarkDocument::score() const { return score_; }

int BenchmarkDocument::multicore_score() const { return multicore_score_; }

double BenchmarkDocument::multicore_rate() const { return multicore_rate_; }

// Scans the sections in insertion order and stops at the first match.
// CPUBenchmarkDocument::calculate_scores depends on this, so a missing single-core or multi-core
// section gives a score of 0 rather than an error.
int BenchmarkDocument::find_section_score(SectionType id) {
  for (Node* node : sections_) {
    SectionNode* section = static_cast<SectionNode*>(node);
    if (section->id() == id) return section->score();
  }
  return 0;
}

// Only workload scores count, never section scores. A section scoring above its best workload can
// therefore get a graph width over 100. Example: workloads 800 and 1200 give 1200. No workloads,
// or only scores of 0 or below, leave maximum at 0 and return 1.
int BenchmarkDocument::find_maximum_score() {
  int maximum = 0;
  for (Node* node : sections_) {
    for (Node* workload : static_cast<SectionNode*>(node)->workloads()) {
      const int score = static_cast<WorkloadNode*>(workload)->score();
      if (score > maximum) maximum = score;
    }
  }
  return maximum == 0 ? 1 : maximum;
}

// Example: maximum 1200, a section scoring 1000 gets 1000 × 100 / 1200 = 83 after truncation, and
// a workload scoring 1200 gets 100. The result depends only on current scores, so calling this
// again gives the same widths.
void BenchmarkDocument::recalculate_graphs() {
  // 64-bit products: a score near the int limit times 100 must not overflow.
  const long long maximum = find_maximum_score();
  for (Node* node : sections_) {
    SectionNode* section = static_cast<SectionNode*>(node);
    section->set_graph_width(static_cast<int>(section->score() * 100LL / maximum));
    for (Node* child : section->workloads()) {
      WorkloadNode* workload = static_cast<WorkloadNode*>(child);
      workload->set_graph_width(static_cast<int>(workload->score() * 100LL / maximum));
    }
  }
}

// Order is kept; ComputeBenchmarkDocument takes its score from section(0), so the compute section
// must be added first.
void BenchmarkDocument::add_section(SectionNode* section) {
  QM_CHECK(section != nullptr);
  sections_.push_back(section);
}

// at() throws std::out_of_range for an index at or past section_count().
SectionNode* BenchmarkDocument::section(size_t index) {
  return static_cast<SectionNode*>(sections_.at(index));
}

ProcessorStatusNode* BenchmarkDocument::processor_status() {
  return static_cast<ProcessorStatusNode*>(processor_status_);
}

// The old record is released before the new pointer is stored, so the document never holds two.
void BenchmarkDocument::set_processor_status(ProcessorStatusNode* node) {
  if (processor_status_ != nullptr) processor_status_->release();
  processor_status_ = node;
}

// There is no early exit: every section is scored even after an invalid one, so the text report
// and CSV still show every section's own figures.
int BenchmarkDocument::score_sections() {
  int valid = 1;
  for (Node* node : sections_) {
    SectionNode* section = static_cast<SectionNode*>(node);
    section->calculate_scores();
    if (section->valid() == 0) valid = 0;
  }
  return valid;
}

// CPU benchmark document.

CPUBenchmarkDocument::CPUBenchmarkDocument() : BenchmarkDocument(kDocumentTypeCPUBenchmark) {}

CPUBenchmarkDocument::~CPUBenchmarkDocument() = default;

FileAsset* CPUBenchmarkDocument::chart_json_file() {
  return AssetManager::find_file("compare/processor.json");
}

FileAsset* CPUBenchmarkDocument::html_template_file() {
  return AssetManager::find_file("html/cpu-benchmark.html.mustache");
}

FileAsset* CPUBenchmarkDocument::email_template_file() {
  return AssetManager::find_file("html/cpu-benchmark-email.html.mustache");
}

// score_sections returns 1 when there are no sections, so this branch only zeroes scores of a
// document that has sections.
void CPUBenchmarkDocument::calculate_scores() {
  set_valid(score_sections());
  if (section_count() > 0 && valid() == 0) {
    set_score(0);
    set_multicore_score(0);
    return;
  }
  set_score(find_section_score(kSectionSingleCore));
  set_multicore_score(find_section_score(kSectionMultiCore));
}

// A result of 0 makes chart_mustache_map stop before querying the comparison database.
ScoreType CPUBenchmarkDocument::chart_score_key(HTMLChartType chart) {
  switch (chart) {
    case kHTMLChartSingleCore:
      return kScoreSingleCore;
    case kHTMLChartMultiCore:
      return kScoreMultiCore;
    default:
      return static_cast<ScoreType>(0);
  }
}

// Compute benchmark document.

ComputeBenchmarkDocument::ComputeBenchmarkDocument()
    : BenchmarkDocument(kDocumentTypeComputeBenchmark) {}

ComputeBenchmarkDocument::~ComputeBenchmarkDocument() = default;

// The lambda receives a copy of the base table as its argument and appends the compute rows. The
// result is built once, like the base table.
const std::vector<NodeElement>& ComputeBenchmarkDocument::elements() const {
  static const std::vector<NodeElement> table = [](std::vector<NodeElement> rows) {
    rows.push_back(node_element("compute_api", &ComputeBenchmarkDocument::compute_api_));
    rows.push_back(
        node_element("compute_platform_id", &ComputeBenchmarkDocument::compute_platform_id_));
    rows.push_back(
        node_element("compute_device_id", &ComputeBenchmarkDocument::compute_device_id_));
    rows.push_back(
        node_element("compute_platform_name", &ComputeBenchmarkDocument::compute_platform_name_));
    rows.push_back(
        node_element("compute_device_name", &ComputeBenchmarkDocument::compute_device_name_));
    return rows;
  }(BenchmarkDocument::elements());
  return table;
}

// The default API of -1 and any unlisted API fall to null, and legacy_chart_mustache_map then adds
// no devices.
FileAsset* ComputeBenchmarkDocument::chart_json_file() {
  switch (compute_api_) {
    case kComputeAPICUDA:
      return AssetManager::find_file("compare/cuda.json");
    case kComputeAPIMetal:
      return AssetManager::find_file("compare/metal.json");
    case kComputeAPIOpenCL:
      return AssetManager::find_file("compare/opencl.json");
    case kComputeAPIRenderScript:
      return AssetManager::find_file("compare/renderscript.json");
    default:
      return nullptr;
  }
}

FileAsset* ComputeBenchmarkDocument::html_template_file() {
  return AssetManager::find_file("html/compute-benchmark.html.mustache");
}

FileAsset* ComputeBenchmarkDocument::email_template_file() {
  return AssetManager::find_file("html/compute-benchmark-email.html.mustache");
}

// With no sections, score_sections gives valid 1 and the score is 0.
void ComputeBenchmarkDocument::calculate_scores() {
  set_valid(score_sections());
  if (valid() == 0) {
    set_score(0);
    return;
  }
  set_score(section_count() > 0 ? section(0)->score() : 0);
}

// The API decides the column only for the compute chart; single-core, multi-core and battery
// charts get 0.
ScoreType ComputeBenchmarkDocument::chart_score_key(HTMLChartType chart) {
  if (chart != kHTMLChartCompute) return static_cast<ScoreType>(0);
  switch (compute_api_) {
    case kComputeAPICUDA:
      return kScoreCUDA;
    case kComputeAPIMetal:
      return kScoreMetal;
    case kComputeAPIOpenCL:
      return kScoreOpenCL;
    case kComputeAPIRenderScript:
      return kScoreRenderScript;
    default:
      return static_cast<ScoreType>(0);
  }
}

}  // namespace quillmark
