// Planning and running the workloads of one benchmark run.
#include "backend/benchmark_run.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <new>
#include <stdexcept>
#include <thread>

#include "base/asset_manager.h"
#include "base/logging.h"
#include "base/string_table.h"
#include "base/timer.h"
#include "ferrite/cl/opencl_library.h"
#include "ferrite/compute_api.h"
#include "ferrite/device_memory_tally.h"
#include "ferrite/metal/metal_layer.h"
#include "quillmark/baseline.h"
#include "quillmark/metadata.h"
#include "quillmark/workload/compute_address_space.h"
#include "quillmark/workload/cpu_workload.h"

namespace backend {

using quillmark::SectionType;

int compute_section(int api) {
  switch (api) {
    case kComputeAPIOpenCL:
      return quillmark::kSectionOpenCL;
    case kComputeAPICUDA:
      return quillmark::kSectionCUDA;
    case kComputeAPIMetal:
      return quillmark::kSectionMetal;
    default:
      return 0;
  }
}

namespace {

// The command's own workload list, in the order given, kept to those the
// section runs; or every runnable workload of the section.
std::vector<int> section_workloads(const BackendCommand& command, int section) {
  std::set<int> runnable = quillmark::runnable_workload_ids(section);
  if (command.workload_ids.empty()) return std::vector<int>(runnable.begin(), runnable.end());
  std::vector<int> chosen;
  for (int id : command.workload_ids) {
    if (runnable.count(id) && std::find(chosen.begin(), chosen.end(), id) == chosen.end()) {
      chosen.push_back(id);
    }
  }
  return chosen;
}

// Every id the command names must be one the run's sections can run: one that
// no section takes would otherwise be dropped without a word.
void check_workload_ids(const BackendCommand& command, const std::vector<int>& sections,
                        const std::string& benchmark) {
  for (int id : command.workload_ids) {
    bool runnable = false;
    for (int section : sections)
      runnable |= quillmark::runnable_workload_ids(section).count(id) != 0;
    if (!runnable) {
      throw UsageError("--workload " + std::to_string(id) + " is not a workload of the " +
                       benchmark + " benchmark in this build");
    }
  }
}

// Why no device fits the command, given the devices the chosen APIs offer.
std::string no_device_text(const BackendCommand& command,
                           const std::vector<ComputeDevice>& offered) {
  std::string text = command.compute_api_id == -1
                         ? "No compute device"
                         : compute_api_name(static_cast<ComputeAPI>(command.compute_api_id)) +
                               " has no compute device";
  if (command.compute_device_id != -1) {
    text += " numbered " + std::to_string(command.compute_device_id);
  }
  if (command.compute_platform_id != -1) {
    text += " on platform " + std::to_string(command.compute_platform_id);
  }
  text += " on this machine.";
  if (!offered.empty()) {
    text += " Devices offered (API, platform, device):";
    for (const ComputeDevice& d : offered) {
      text += " " + compute_api_name(static_cast<ComputeAPI>(d.api)) + " " +
              std::to_string(d.platform) + " " + std::to_string(d.device) +
              (&d == &offered.back() ? "." : ",");
    }
  }
  // The hint only helps where OpenCL processor devices are still left out.
  cl_device_type types = CL_DEVICE_TYPE_GPU;
  ferrite::parse_opencl_device_types(std::getenv("QUILLMARK_OPENCL_DEVICE_TYPES"), &types);
  const bool opencl_asked =
      command.compute_api_id == -1 || command.compute_api_id == kComputeAPIOpenCL;
  if (opencl_asked && types != CL_DEVICE_TYPE_ALL) {
    text += " OpenCL processor devices are offered only with QUILLMARK_OPENCL_DEVICE_TYPES=all.";
  }
  return text;
}

ComputeDevice choose_device(const BackendCommand& command) {
  // A machine without a usable CUDA driver (none, a damaged one, or no device)
  // is named as such rather than as a missing device.
  if (command.compute_api_id == kComputeAPICUDA && !is_compute_api_available(kComputeAPICUDA)) {
    throw std::runtime_error(
        StringTable::instance()->get_string("console_error_cuda_unavailable", "", "", "", ""));
  }
  std::vector<ComputeAPI> apis;
  if (command.compute_api_id != -1) {
    apis.push_back(static_cast<ComputeAPI>(command.compute_api_id));
  } else {
    apis = available_compute_apis();
  }
  std::vector<ComputeDevice> offered;
  for (ComputeAPI api : apis) {
    std::vector<ComputeDevice> devices = available_compute_devices(api);
    for (const ComputeDevice& d : devices) {
      bool platform_ok =
          command.compute_platform_id == -1 || d.platform == command.compute_platform_id;
      bool device_ok = command.compute_device_id == -1 || d.device == command.compute_device_id;
      if (platform_ok && device_ok) return d;
      offered.push_back(d);
    }
  }
  // A runtime that could not start is no proof that the machine has no device.
  // The Metal-style layer's devices are OpenCL devices on its OpenCL backing.
  const bool opencl_asked = command.compute_api_id == -1 ||
                            command.compute_api_id == kComputeAPIOpenCL ||
                            (command.compute_api_id == kComputeAPIMetal && metal_layer::present());
  if (opencl_asked && offered.empty() && !ferrite::opencl_start_problem().empty()) {
    throw std::runtime_error(ferrite::opencl_start_problem());
  }
  throw std::runtime_error(no_device_text(command, offered));
}

// The moment as "2026-12-13T15:27:34Z".
std::string utc_timestamp() {
  time_t now = time(nullptr);
  struct tm utc;
  gmtime_r(&now, &utc);
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// A run needs the archive whole and the baseline rates: without them it would
// fail midway (a damaged entry is otherwise found only when the workload, or
// the document step after the last one, reads it) or score every workload 0
// and call the result valid.
void check_installation() {
  const std::string no_memory = std::string("There is not enough memory to load ") +
                                AssetManager::kArchiveName +
                                ". Close other programs or allow this one more memory (ulimit "
                                "-v), and try again.";
  try {
    // Its failure text says what to do: reinstall, or allow more open files.
    AssetManager* assets = AssetManager::instance();
    std::string problem;
    if (!assets->verify_entries(&problem)) {
      throw std::runtime_error(problem + " The installation is damaged; install Quillmark again.");
    }
  } catch (const std::bad_alloc&) {
    // Nothing is damaged: the archive did not fit in the memory left.
    throw std::runtime_error(no_memory);
  }
  if (quillmark::baseline_rates().empty()) {
    throw std::runtime_error(std::string("The baseline rates (") + quillmark::kBaselineAsset +
                             ") are missing or unreadable, so no score can be given. The "
                             "installation is damaged; install Quillmark again.");
  }
}

// Every planned workload needs its baseline rate: without one it would score 0
// (or, against an absurd rate, the largest integer) in a result called valid.
void check_baseline_rates(const std::vector<SectionPlan>& plan) {
  for (const SectionPlan& s : plan) {
    for (int id : s.workloads) {
      if (quillmark::baseline_rate(s.section, id) > 0) continue;
      throw std::runtime_error(
          std::string("The baseline rates (") + quillmark::kBaselineAsset +
          ") have no usable rate for " +
          quillmark::Metadata::workload_name(static_cast<quillmark::WorkloadType>(id)) +
          " (workload " + std::to_string(id) +
          "), so it cannot be scored. The installation is damaged; install Quillmark again.");
    }
  }
}

// Why a workload failed, without its name in front: the workload's own
// message may start with it ("Speech Recognition: ..."), and every place that
// shows the reason puts the name there itself. Never empty: an empty reason
// would read as a workload that ran.
std::string reason_without_name(const std::string& name, const std::string& reason) {
  const std::string prefix = name + ": ";
  if (reason.size() > prefix.size() && reason.compare(0, prefix.size(), prefix) == 0) {
    return reason.substr(prefix.size());
  }
  return reason.empty() ? "no reason given" : reason;
}

}  // namespace

std::vector<SectionPlan> plan_run(const BackendCommand& command, ComputeDevice* device) {
  check_installation();
  std::vector<SectionPlan> plan;
  if (command.kind == RunKind::kCPU) {
    std::vector<int> sections;
    for (SectionType s : {quillmark::kSectionSingleCore, quillmark::kSectionMultiCore}) {
      if (command.section == 0 || command.section == s) sections.push_back(s);
    }
    check_workload_ids(command, sections, "CPU");
    for (SectionType s : {quillmark::kSectionSingleCore, quillmark::kSectionMultiCore}) {
      if (command.section != 0 && command.section != s) continue;
      std::vector<int> ids = section_workloads(command, s);
      if (!ids.empty()) plan.push_back({s, ids});
    }
    if (plan.empty()) {
      throw std::runtime_error(
          command.workload_ids.empty()
              ? "This build has no CPU workload to run."
              : "None of the chosen workloads is a CPU workload this build can run.");
    }
    *device = ComputeDevice{-1, -1, -1};
    check_baseline_rates(plan);
    return plan;
  }
  if (command.kind == RunKind::kCompute) {
    *device = choose_device(command);
    SectionType s = static_cast<SectionType>(compute_section(device->api));
    check_workload_ids(command, {s}, compute_api_name(static_cast<ComputeAPI>(device->api)));
    std::vector<int> ids = section_workloads(command, s);
    if (ids.empty()) {
      throw std::runtime_error("This build has no " +
                               compute_api_name(static_cast<ComputeAPI>(device->api)) +
                               " workload to run yet.");
    }
    plan.push_back({s, ids});
    check_baseline_rates(plan);
    return plan;
  }
  throw std::runtime_error("This run kind has no workloads.");
}

BenchmarkRun::BenchmarkRun(const BackendCommand& command, const ComputeDevice& device,
                           const quillmark::CancelFlag* cancel, ProgressCallback progress)
    : command_(command), progress_(std::move(progress)) {
  bool compute = command.kind == RunKind::kCompute;
  options_.iterations = command.iterations > 0 ? command.iterations
                                               : (compute ? quillmark::default_compute_iterations()
                                                          : quillmark::default_cpu_iterations());
  options_.workers = command.workers;
  options_.memory_workers = command.memory_workers;
  options_.cancel = cancel;
  options_.compute_device = device;
  if (compute && device.api == kComputeAPIOpenCL)
    options_.opencl_device = ferrite::opencl_device(device);
  gap_ = command.workload_gap >= 0 ? command.workload_gap : quillmark::default_workload_gap();
}

bool BenchmarkRun::pause_between_workloads() const {
  using Clock = std::chrono::steady_clock;
  auto until = Clock::now() + std::chrono::duration<double>(gap_);
  while (Clock::now() < until) {
    if (options_.cancelled()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return !options_.cancelled();
}

std::unique_ptr<quillmark::Workload> BenchmarkRun::make_workload(quillmark::SectionType section,
                                                                 int id) {
  const auto type = static_cast<quillmark::WorkloadType>(id);
  if (!quillmark::is_compute_section(section)) {
    return quillmark::create_workload(section, type, &options_);
  }
  // A processor compute runtime maps what the workload asks of the device in
  // this process; under an address-space limit it must fit before any of it
  // reaches the runtime (quillmark/workload/compute_address_space.h).
  const quillmark::detail::AddressSpace before = quillmark::detail::current_address_space();
  quillmark::detail::check_compute_start(id, before);
  ferrite::DeviceMemoryTally tally;
  std::unique_ptr<quillmark::Workload> workload =
      quillmark::create_workload(section, type, &options_);
  const quillmark::detail::AddressSpace after = quillmark::detail::current_address_space();
  quillmark::detail::check_compute_made(id, before, after, tally.deferred_bytes());
  return workload;
}

bool BenchmarkRun::run(const std::vector<SectionPlan>& plan) {
  size_t total = 0;
  for (const SectionPlan& s : plan) total += s.workloads.size();
  size_t done = 0;
  std::string last_name;
  outcomes_.clear();
  Timer total_timer;
  total_timer.start();
  timestamp_ = utc_timestamp();
  for (const SectionPlan& s : plan) {
    outcomes_.push_back({s.section, {}});
    for (int id : s.workloads) {
      if (done > 0 && !pause_between_workloads()) return false;
      if (options_.cancelled()) return false;
      auto workload_type = static_cast<quillmark::WorkloadType>(id);
      last_name = quillmark::Metadata::workload_name(workload_type);
      progress_(last_name, static_cast<int>(1000 * done / total));

      Timer factory_timer;
      factory_timer.start();
      WorkloadOutcome outcome;
      try {
        std::unique_ptr<quillmark::Workload> workload = make_workload(s.section, id);
        factory_timer.stop();
        workload->run();
        outcome.result = workload->result();
      } catch (const std::exception& e) {
        // One workload's failure is its own: it is not scored, the others run.
        // A failure in the run itself keeps the factory time measured before it.
        // The workload is gone by now, and with it the memory it held.
        if (factory_timer.running()) factory_timer.stop();
        outcome.result = quillmark::WorkloadResult();
        outcome.result.workload_id = id;
        const bool out_of_memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
        outcome.error = out_of_memory ? quillmark::out_of_memory_reason()
                                      : reason_without_name(last_name, e.what());
        QM_LOG(kError) << "workload " << last_name
                       << " failed and is not scored: " << outcome.error;
      }
      // A cancel lets the running iteration finish; its partial result is dropped.
      if (options_.cancelled()) return false;
      outcome.factory_runtime = factory_timer.elapsed();
      outcomes_.back().workloads.push_back(std::move(outcome));
      ++done;
    }
  }
  runtime_ = total_timer.elapsed();
  progress_(last_name, 1000);
  return true;
}

bool BenchmarkRun::measured_any() const {
  for (const SectionOutcome& section : outcomes_) {
    for (const WorkloadOutcome& workload : section.workloads) {
      if (workload.error.empty()) return true;
    }
  }
  return false;
}

std::vector<std::string> BenchmarkRun::failures() const {
  std::vector<std::string> failed;
  for (const SectionOutcome& section : outcomes_) {
    for (const WorkloadOutcome& workload : section.workloads) {
      if (workload.error.empty()) continue;
      failed.push_back(quillmark::Metadata::workload_name(
                           static_cast<quillmark::WorkloadType>(workload.result.workload_id)) +
                       ": " + workload.error);
    }
  }
  return failed;
}

}  // namespace backend
