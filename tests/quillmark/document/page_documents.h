// Benchmark documents for the page, chart and report tests: a realistic CPU
// result (two sections of real workload names and plausible figures, a full
// machine description), small hand-made ones, and a CPU document whose legacy
// comparison list is given by the test instead of the archive.
#ifndef TESTS_QUILLMARK_DOCUMENT_PAGE_DOCUMENTS_H_
#define TESTS_QUILLMARK_DOCUMENT_PAGE_DOCUMENTS_H_

#include <memory>
#include <string>
#include <vector>

#include "base/archive_file.h"
#include "base/file_asset.h"
#include "base/gadget/system_metric.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/section_node.h"
#include "quillmark/document/system_node.h"
#include "quillmark/document/workload_node.h"

namespace quillmark {
namespace test_support {

struct WorkloadSpec {
  const char* name;
  int id;
  int score;
  const char* rate;
  int valid;
};

// Returns a raw new node that the caller must hand on; make_section passes it to add_workload.
// Every workload gets the same runtime 0.25 and stddev 0.0125 (5% of it). Its work figure is 1000
// plus the id, so AES (id 101) gets 1101, and the distinct ids in cpu_workloads give distinct work
// figures.
inline WorkloadNode* make_workload(const WorkloadSpec& spec, int threads) {
  auto* node = new WorkloadNode();
  node->set_name(spec.name);
  node->set_id(spec.id);
  node->set_score(spec.score);
  node->set_rate_string(spec.rate);
  node->set_valid(spec.valid);
  node->set_threads(threads);
  node->set_runtime(0.25);
  node->set_runtime_stddev(0.0125);
  node->set_work(1000 + spec.id);
  return node;
}

// A section of the given workloads, scored by the section's own rule.
inline SectionNode* make_section(int id, const std::string& name,
                                 const std::vector<WorkloadSpec>& workloads, int threads) {
  // Returned raw, like make_workload; the caller passes it to add_section.
  auto* section = new SectionNode();
  section->set_id(id);
  section->set_name(name);
  for (const WorkloadSpec& spec : workloads) section->add_workload(make_workload(spec, threads));
  // Runs only after every workload has been added, so the section score covers the whole list
  // rather than part of it.
  section->calculate_scores();
  return section;
}

// ivalue defaults to 0, so a metric given only as text carries 0 as its number. The page map tests
// treat a 0 size or frequency as not measured. The document receives the node through add_metric.
inline void add_metric(Document* document, int id, const std::string& value, long long ivalue = 0) {
  auto* node = new SystemNode();
  node->set_id(id);
  node->set_value(value);
  node->set_ivalue(ivalue);
  document->add_metric(node);
}

// The machine description of a typical desktop.
inline void add_machine(Document* document) {
  using namespace gadget;
  // Metrics with a numeric side pass both the display text and the raw number. For example, the
  // base clock is "1.40 GHz" with 1400000000, and L1I is "32.0 KB" with 32768 bytes.
  add_metric(document, kSystemMetricPlatform, "Linux");
  add_metric(document, kSystemMetricOS, "Debian GNU/Linux 12 (bookworm)");
  add_metric(document, kSystemMetricModel, "ThinkStation P360 Tiny");
  add_metric(document, kSystemMetricMotherboard, "LENOVO 1052");
  add_metric(document, kSystemMetricProcessor, "Intel Core i7-12700T");
  add_metric(document, kSystemMetricProcessorId, "GenuineIntel Family 6 Model 151 Stepping 2");
  add_metric(document, kSystemMetricProcessors, "1", 1);
  add_metric(document, kSystemMetricCores, "12", 12);
  add_metric(document, kSystemMetricThreads, "20", 20);
  add_metric(document, kSystemMetricProcessorFrequency, "1.40 GHz", 1400000000);
  // 4700000000 is past the range of a 32-bit int, so it is written as a long long literal to match
  // the ivalue parameter; the memory size below likewise.
  add_metric(document, kSystemMetricCPUMaximumFrequency, "4.70 GHz", 4700000000LL);
  add_metric(document, kSystemMetricProcessorPackage, "Socket 1700 LGA");
  add_metric(document, kSystemMetricProcessorL1I, "32.0 KB", 32768);
  add_metric(document, kSystemMetricProcessorL1ICount, "12", 12);
  add_metric(document, kSystemMetricProcessorL1D, "48.0 KB", 49152);
  add_metric(document, kSystemMetricProcessorL1DCount, "12", 12);
  add_metric(document, kSystemMetricProcessorL2, "1.25 MB", 1310720);
  add_metric(document, kSystemMetricProcessorL2Count, "8", 8);
  add_metric(document, kSystemMetricProcessorL3, "25.0 MB", 26214400);
  add_metric(document, kSystemMetricProcessorL3Count, "1", 1);
  add_metric(document, kSystemMetricMemory, "32.0 GB", 34359738368LL);
  add_metric(document, kSystemMetricMemoryType, "DDR5 4800 MHz");
  add_metric(document, kSystemMetricBios, "LENOVO M3BKT2AA");
}

// Multiplies each base score by scale and truncates toward zero through static_cast. For example,
// AES at 7.4 is 2712 × 7.4 = 20068.8, which becomes 20068. Rate strings and validity are not
// scaled, so both sections show the same rate texts.
inline std::vector<WorkloadSpec> cpu_workloads(double scale) {
  auto s = [scale](int score) { return static_cast<int>(score * scale); };
  return {
      {"AES", 101, s(2712), "2.09 GB/sec", 1},
      {"LZMA", 201, s(1180), "3.54 MB/sec", 1},
      {"JPEG", 202, s(1342), "10.8 Mpixels/sec", 1},
      {"Canny", 204, s(1267), "17.6 Mpixels/sec", 1},
      {"Lua", 205, s(1149), "1.18 MB/sec", 1},
      {"SQLite", 207, s(1213), "33.6 Krows/sec", 1},
      {"HTML5 Parse", 208, s(1301), "5.90 MB/sec", 1},
      {"PDF Rendering", 211, s(1254), "33.4 Mpixels/sec", 1},
      {"SGEMM", 301, s(1522), "32.2 Gflops", 1},
      {"SFFT", 302, s(1398), "3.49 Gflops", 1},
      {"N-Body Physics", 303, s(1177), "883 Kpairs/sec", 1},
      {"Ray Tracing", 304, s(1436), "1.98 Mpixels/sec", 1},
      {"Gaussian Blur", 307, s(1288), "22.5 Mpixels/sec", 1},
      {"Speech Recognition", 308, s(1093), "34.9 Words/sec", 1},
      {"Memory Copy", 401, s(1650), "10.1 GB/sec", 1},
      {"Memory Latency", 402, s(1784), "72.3 ns", 1},
      {"Memory Bandwidth", 403, s(1540), "20.6 GB/sec", 1},
  };
}

// A finished CPU result of a 12-core desktop, as the backend leaves it.
inline CPUBenchmarkDocument* make_realistic_cpu_document() {
  // Build order: machine metrics, timestamp and both sections first. Then document-level scores
  // once every section has its own. Graphs are recalculated last, after the scores are final.
  auto* document = new CPUBenchmarkDocument();
  add_machine(document);
  document->set_timestamp("2024-03-14 09:26:53");
  // Single-core keeps the base scores with 1 thread; multi-core scales them by 7.4 and runs 20
  // threads, the same as the threads metric in add_machine.
  document->add_section(make_section(1, "Single-Core", cpu_workloads(1.0), 1));
  document->add_section(make_section(2, "Multi-Core", cpu_workloads(7.4), 20));
  document->calculate_scores();
  document->recalculate_graphs();
  return document;
}

// A CPU document whose comparison list is `json` (a file asset of its own).
class ListedCPUDocument : public CPUBenchmarkDocument {
 public:
  // The in-memory archive file is a local, so load fills list_ while it still exists. Both size
  // arguments are the JSON length.
  explicit ListedCPUDocument(const std::string& json) {
    MemoryArchiveFile file("test", json);
    list_ = std::make_unique<FileAsset>("compare/test.json", static_cast<uint32_t>(json.size()),
                                        static_cast<uint32_t>(json.size()), 0);
    list_->load(&file);
  }
  // Returns the owned asset, so the pointer stays valid for as long as the document lives.
  FileAsset* chart_json_file() override { return list_.get(); }

 private:
  // Owned by the document and freed with it.
  std::unique_ptr<FileAsset> list_;
};

}  // namespace test_support
}  // namespace quillmark

#endif  // TESTS_QUILLMARK_DOCUMENT_PAGE_DOCUMENTS_H_
