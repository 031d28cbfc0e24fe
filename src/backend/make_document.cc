// Turning a finished run into its result document, in the order that keeps the
// finished document genuine: system information and options first, then the
// sections, then scores, graph widths and the checksum.
#include <cmath>
#include <stdexcept>

#include "backend/benchmark_run.h"
#include "ferrite/cl/opencl_library.h"
#include "ferrite/compute_api.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/options_node.h"
#include "quillmark/document/platform_node.h"
#include "quillmark/document/section_document.h"
#include "quillmark/metadata.h"

namespace backend {

namespace {

quillmark::SectionNode* make_section(const SectionOutcome& outcome) {
  auto* section = new quillmark::SectionNode();
  section->set_id(outcome.section);
  section->set_name(quillmark::Metadata::section_name(outcome.section));
  for (const WorkloadOutcome& w : outcome.workloads) {
    section->add_workload(
        quillmark::WorkloadNode::from_result(w.result, w.factory_runtime, outcome.section));
  }
  return section;
}

// The multi-core rate the documents record: the geometric mean of the rates of
// the multi-core section's workloads (0 when there is none).
double multicore_rate(const std::vector<SectionOutcome>& outcomes) {
  double log_sum = 0;
  int n = 0;
  for (const SectionOutcome& s : outcomes) {
    if (s.section != quillmark::kSectionMultiCore) continue;
    for (const WorkloadOutcome& w : s.workloads) {
      if (!(w.result.rate > 0)) return 0;
      log_sum += std::log(w.result.rate);
      ++n;
    }
  }
  return n ? std::exp(log_sum / n) : 0;
}

}  // namespace

quillmark::Document* BenchmarkRun::make_document() const {
  const bool compute = command_.kind == RunKind::kCompute;
  size_t workload_count = 0;
  for (const SectionOutcome& s : outcomes_) workload_count += s.workloads.size();
  if (outcomes_.empty() || workload_count == 0) throw std::runtime_error("The run has no results.");

  // The application always gets the document of its run; a console run of only
  // some workloads of one section gets a section or workload document.
  const bool partial =
      command_.console && (!command_.workload_ids.empty() || command_.section != 0);
  quillmark::Document* document = nullptr;
  quillmark::BenchmarkDocument* benchmark = nullptr;
  if (partial && outcomes_.size() == 1 && workload_count == 1) {
    const WorkloadOutcome& w = outcomes_.front().workloads.front();
    // The documents hold references of their own; ours are given back here.
    quillmark::WorkloadNode* workload = quillmark::WorkloadNode::from_result(
        w.result, w.factory_runtime, outcomes_.front().section);
    document = new quillmark::WorkloadDocument(workload);
    workload->release();
  } else if (partial && outcomes_.size() == 1) {
    quillmark::SectionNode* section = make_section(outcomes_.front());
    section->calculate_scores();
    document = new quillmark::SectionDocument(section);
    section->release();
  } else if (compute) {
    auto* doc = new quillmark::ComputeBenchmarkDocument();
    const ComputeDevice& device = options_.compute_device;
    doc->set_compute_api(device.api);
    doc->set_compute_platform_id(device.platform);
    doc->set_compute_device_id(device.device);
    doc->set_compute_device_name(compute_device_description(device));
    document = benchmark = doc;
  } else {
    document = benchmark = new quillmark::CPUBenchmarkDocument();
  }

  try {
    document->set_platform(quillmark::PlatformNode::current());
    document->set_runtime(runtime_);
    document->set_timestamp(timestamp_);
    document->gather_sysinfo();
    if (compute && options_.compute_device.api == kComputeAPIOpenCL) {
      document->gather_opencl_sysinfo(ferrite::opencl_platform(options_.compute_device),
                                      options_.opencl_device);
    }
    auto* opts = new quillmark::OptionsNode();
    opts->set_iterations(options_.iterations);
    opts->set_cpu_workers(options_.workers);
    opts->set_memory_workers(options_.memory_workers);
    opts->set_workload_gap(static_cast<int>(std::lround(gap_)));
    document->set_options(opts);

    if (benchmark != nullptr) {
      for (const SectionOutcome& s : outcomes_) benchmark->add_section(make_section(s));
      benchmark->set_multicore_rate(multicore_rate(outcomes_));
      benchmark->calculate_scores();
      benchmark->recalculate_graphs();
    }
    document->generate_checksum();
  } catch (...) {
    document->release();
    throw;
  }
  return document;
}

}  // namespace backend
