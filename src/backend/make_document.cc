// Turning a finished run into its result document, in the order that keeps the
// finished document genuine: system information and options first, then the
// sections, then scores, graph widths and the checksum.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "backend/benchmark_run.h"
#include "ferrite/cl/opencl_library.h"
#include "ferrite/compute_api.h"
#include "ferrite/cuda/cuda_common.h"
#include "ferrite/metal/metal_wrapper.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/options_node.h"
#include "quillmark/document/platform_node.h"
#include "quillmark/document/section_document.h"
#include "quillmark/metadata.h"
#include "quillmark/statistics.h"

namespace backend {

namespace {

RefPtr<quillmark::SectionNode> make_section(const SectionOutcome& outcome) {
  RefPtr<quillmark::SectionNode> section = adopt_ref(new quillmark::SectionNode());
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
  std::vector<double> rates;
  for (const SectionOutcome& s : outcomes) {
    if (s.section != quillmark::kSectionMultiCore) continue;
    for (const WorkloadOutcome& w : s.workloads) rates.push_back(w.result.rate);
  }
  return quillmark::geometric_mean(rates);
}

}  // namespace

RefPtr<quillmark::Document> BenchmarkRun::make_document() const {
  const bool compute = command_.kind == RunKind::kCompute;
  size_t workload_count = 0;
  for (const SectionOutcome& s : outcomes_) workload_count += s.workloads.size();
  if (outcomes_.empty() || workload_count == 0) throw std::runtime_error("The run has no results.");

  // The application always gets the document of its run; a console run of only
  // some workloads of one section gets a section or workload document.
  const bool partial =
      command_.console && (!command_.workload_ids.empty() || command_.section != 0);
  RefPtr<quillmark::Document> document;
  quillmark::BenchmarkDocument* benchmark = nullptr;  // document, when it is one
  if (partial && outcomes_.size() == 1 && workload_count == 1) {
    const WorkloadOutcome& w = outcomes_.front().workloads.front();
    // The document retains the node it is given.
    const RefPtr<quillmark::WorkloadNode> workload = adopt_ref(quillmark::WorkloadNode::from_result(
        w.result, w.factory_runtime, outcomes_.front().section));
    document = adopt_ref(new quillmark::WorkloadDocument(workload.get()));
  } else if (partial && outcomes_.size() == 1) {
    const RefPtr<quillmark::SectionNode> section = make_section(outcomes_.front());
    section->calculate_scores();
    document = adopt_ref(new quillmark::SectionDocument(section.get()));
  } else if (compute) {
    auto* doc = new quillmark::ComputeBenchmarkDocument();
    document = adopt_ref<quillmark::Document>(doc);
    const ComputeDevice& device = options_.compute_device;
    doc->set_compute_api(device.api);
    doc->set_compute_platform_id(device.platform);
    doc->set_compute_device_id(device.device);
    doc->set_compute_device_name(compute_device_description(device));
    benchmark = doc;
  } else {
    benchmark = new quillmark::CPUBenchmarkDocument();
    document = adopt_ref<quillmark::Document>(benchmark);
  }

  document->set_platform(quillmark::PlatformNode::current());
  document->set_runtime(runtime_);
  document->set_timestamp(timestamp_);
  document->gather_sysinfo();
  if (compute && options_.compute_device.api == kComputeAPIOpenCL) {
    document->gather_opencl_sysinfo(ferrite::opencl_platform(options_.compute_device),
                                    options_.opencl_device);
  }
  if (compute && options_.compute_device.api == kComputeAPICUDA) {
    // The measured results matter more than the device description: a refused
    // query (or no driver, after its ERROR line) leaves the document with the
    // CUDA metrics gathered so far.
    try {
      document->gather_cuda_sysinfo(options_.compute_device.device);
    } catch (const CUDAError& e) {
      QM_LOG(kError) << "CUDA device metrics incomplete: " << e.what() << " returned " << e.err();
    }
  }
  if (compute && options_.compute_device.api == kComputeAPIMetal) {
    document->gather_metal_sysinfo(MetalWrapper(options_.compute_device.device));
  }
  auto* opts = new quillmark::OptionsNode();
  opts->set_iterations(options_.iterations);
  opts->set_cpu_workers(options_.workers);
  opts->set_memory_workers(options_.memory_workers);
  opts->set_workload_gap(static_cast<int>(std::lround(gap_)));
  document->set_options(opts);  // takes the new node's reference

  if (benchmark != nullptr) {
    // The document takes each new section's reference.
    for (const SectionOutcome& s : outcomes_) benchmark->add_section(make_section(s).detach());
    benchmark->set_multicore_rate(multicore_rate(outcomes_));
    benchmark->calculate_scores();
    benchmark->recalculate_graphs();
  }
  document->generate_checksum();
  return document;
}

}  // namespace backend
