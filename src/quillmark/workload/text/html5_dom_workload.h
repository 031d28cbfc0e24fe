// The HTML5 DOM workload (209, elements per second): a fixed script of the
// queries and edits a page's scripts perform (class-name and tag-name lookups,
// text searches, wrapping text in new elements and unwrapping it again, adding
// and removing class names, rewriting inline styles), run 100 times per
// iteration on each worker's own copy of one page. Every pass leaves the
// document as it found it. The script checks its intermediate counts against
// what the input page is known to give and logs a FATAL line for a check that
// fails; the run always goes on.
#ifndef QUILLMARK_WORKLOAD_TEXT_HTML5_DOM_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_TEXT_HTML5_DOM_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillmark/workload/cpu_workload.h"

namespace quillmark {

class DOM;
class GumboPage;

// "workload/html5-dom.html"
extern const char kHTML5DOMAsset[];

class HTML5DOMWorkload : public CPUWorkload {
 public:
  static constexpr int kPasses = 100;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Parses the archive entry asset once and copies it into one document per
  // worker. Throws std::runtime_error for a missing or unparsable page and
  // std::bad_alloc when a page does not fit a document's region.
  HTML5DOMWorkload(SectionType section, const WorkloadOptions* options,
                   const std::string& asset = kHTML5DOMAsset, int passes = kPasses);
  ~HTML5DOMWorkload() override;

  int workload_id() const override { return kWorkloadHTML5DOM; }
  // 0.6 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{2} << 20; }
  WorkloadUnit units() const override { return kUnitElementsSec; }
  void reset(int /*tid*/) override {}
  // passes_ runs of the script over worker tid's document.
  void worker(int tid) override;
  // Nodes of document 0 x passes x workers.
  uint64_t compute_work() const override;

  DOM* dom(int tid) const { return doms_.at(tid).get(); }

  // One pass of the script over dom (steps 3 to 14 of a worker call).
  static void run_script_pass(DOM* dom);

 private:
  std::unique_ptr<GumboPage> page_;
  std::vector<std::unique_ptr<DOM>> doms_;  // slot tid: worker tid only
  int passes_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_TEXT_HTML5_DOM_WORKLOAD_H_
