// The HTML5 Parse workload (208, bytes per second): every worker parses a large
// real-world-like page into a complete HTML5 tree (tokenising, tree building with
// the standard's error recovery, character references decoded) and frees it
// again. The page is read once and shared read-only; the parser keeps no state
// between parses, so workers run fully in parallel.
#ifndef QUILLMARK_WORKLOAD_TEXT_HTML5_PARSE_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_TEXT_HTML5_PARSE_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>

#include "quillmark/workload/cpu_workload.h"

namespace quillmark {

// "workload/wikipedia_List_of_city_nicknames_in_the_United_States_1432843514.html"
extern const char kHTML5ParseAsset[];

class HTML5ParseWorkload : public CPUWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Takes the text of the archive entry asset (throws std::runtime_error when it
  // is missing).
  HTML5ParseWorkload(SectionType section, const WorkloadOptions* options,
                     const std::string& asset = kHTML5ParseAsset);

  int workload_id() const override { return kWorkloadHTML5Parse; }
  // 12.3 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{16} << 20; }
  WorkloadUnit units() const override { return kUnitBytesSecond; }
  void reset(int /*tid*/) override {}
  // One parse of the page (up to its first NUL byte) and its release.
  void worker(int tid) override;
  // The page's full length in bytes x workers.
  uint64_t compute_work() const override;

  const std::string& html() const { return html_; }

 private:
  std::string html_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_TEXT_HTML5_PARSE_WORKLOAD_H_
