// One benchmark run of the backend program: which sections and workloads run, in
// which order, with which options; running them one after another through the
// catalogue's factories, reporting progress and honouring a cancel between
// iterations; and turning the results into the finished, scored and checksummed
// result document.
#ifndef BACKEND_BENCHMARK_RUN_H_
#define BACKEND_BENCHMARK_RUN_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/backend_command.h"
#include "base/refcount.h"
#include "base/timer.h"
#include "quillmark/catalogue.h"
#include "quillmark/options.h"
#include "quillmark/workload/workload.h"

namespace quillmark {
class Document;
}

namespace backend {

struct SectionPlan {
  quillmark::SectionType section;
  std::vector<int> workloads;  // workload ids, in run order
};

struct WorkloadOutcome {
  quillmark::WorkloadResult result;  // not valid when the workload failed
  double factory_runtime = 0;        // seconds spent creating the workload
  std::string error;                 // why it failed; empty when it ran
};

struct SectionOutcome {
  quillmark::SectionType section;
  std::vector<WorkloadOutcome> workloads;
};

// The compute section of an API: OpenCL 4, CUDA 5, Metal 7; 0 for any other.
int compute_section(int api);

// What the command runs: sections 1 then 2 for a CPU run, the section of the
// chosen API for a compute run; each with the workloads this build can run, or
// only those the command names. Fills `device` for a compute run. Throws
// UsageError naming a workload id that none of the run's sections takes, and
// std::runtime_error with a message for the user when nothing can run.
std::vector<SectionPlan> plan_run(const BackendCommand& command, ComputeDevice* device);

// Progress of a run: the workload about to run (or the last one, at the end)
// and the whole run's progress from 0 to 1000, never decreasing.
using ProgressCallback = std::function<void(const std::string& workload, int progress)>;

class BenchmarkRun {
 public:
  // `cancel` is read between iterations and during the gaps between workloads.
  BenchmarkRun(const BackendCommand& command, const ComputeDevice& device,
               const quillmark::CancelFlag* cancel, ProgressCallback progress);

  // Runs every workload of the plan. False when the run was cancelled. A
  // workload that cannot be made or fails while it runs (a damaged input, a
  // library error, a worker count that cannot fit in memory) is logged,
  // recorded as not valid with its reason, and the run goes on with the next
  // one, so what was measured before it is kept.
  bool run(const std::vector<SectionPlan>& plan);

  // "Name: reason" of every workload that failed, in run order.
  std::vector<std::string> failures() const;

  // Whether at least one workload of the last run() was measured.
  bool measured_any() const;

  const std::vector<SectionOutcome>& outcomes() const { return outcomes_; }
  const quillmark::WorkloadOptions& options() const { return options_; }
  double workload_gap() const { return gap_; }

  // The finished document of the run, held by the caller: system
  // information gathered, options recorded, sections and scores; scores
  // calculated, graph widths set and the checksum made, in that order. A CPU
  // run of both sections gives a CPU document, a compute run a compute
  // document; a run of only some workloads gives a section document (one
  // section) or a workload document (one workload).
  RefPtr<quillmark::Document> make_document() const;

 private:
  // Sleeps the gap between workloads; false when cancelled meanwhile.
  bool pause_between_workloads() const;
  // Makes workload `id` of `section` through the catalogue's factory. A compute
  // workload is first checked against an address-space limit, before it is
  // made and again before it runs (ComputeMemoryError).
  std::unique_ptr<quillmark::Workload> make_workload(quillmark::SectionType section, int id);

  BackendCommand command_;
  quillmark::WorkloadOptions options_;
  ProgressCallback progress_;
  double gap_;
  double runtime_ = 0;     // seconds from the first workload's start to the last one's end
  std::string timestamp_;  // when the run started, ISO 8601 in UTC
  std::vector<SectionOutcome> outcomes_;
};

}  // namespace backend

#endif  // BACKEND_BENCHMARK_RUN_H_
