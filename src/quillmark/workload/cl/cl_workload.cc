// The OpenCL workload base: program building, kernel records, dispatch, timing
// and the work-group tuner.
#include "quillmark/workload/cl/cl_workload.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"
#include "base/timer.h"
#include "ferrite/cl/exception.h"
#include "mustache/mustache.h"

namespace quillmark {

namespace {

// "{ 64, 1, 1, }": every component is followed by a comma and a blank.
std::string size_text(const LocalSize& size) {
  std::ostringstream out;
  out << "{ ";
  for (size_t v : size) out << v << ", ";
  out << "}";
  return out.str();
}

// All three components zero stands for "no local size": run_kernel then passes a null local
// pointer, so the OpenCL implementation picks the work-group size, and pad_global_size returns the
// global size unchanged.
bool all_zero(const LocalSize& size) { return size[0] == 0 && size[1] == 0 && size[2] == 0; }

std::string read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Unable to open kernel source \"" + path + "\"");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("Unable to read kernel source \"" + path + "\"");
  return text;
}

// Reports the status through err instead of throwing, so the caller chooses: tune_kernel throws
// for the work-group size but falls back to 32 for the preferred multiple.
size_t kernel_work_group_info(const ferrite::Kernel& kernel, const ferrite::Device& device,
                              cl_kernel_work_group_info param, cl_int* err) {
  size_t value = 0;
  *err =
      clGetKernelWorkGroupInfo(kernel.handle(), device.id(), param, sizeof(value), &value, nullptr);
  return value;
}

}  // namespace

LocalSize pad_global_size(LocalSize global, LocalSize local) {
  if (all_zero(local)) return global;
  for (size_t i = 0; i < 3; ++i) {
    if (local[i] == 0) continue;
    // Worked example: global {100, 7, 1} with local {32, 1, 1}: 100 % 32 = 4, so 100 becomes 100 +
    // 28 = 128; 7 % 1 = 0 keeps 7; the result is {128, 7, 1}.
    const size_t rest = global[i] % local[i];
    if (rest != 0) global[i] += local[i] - rest;
  }
  return global;
}

void write_buffer(ferrite::CommandQueue& queue, ferrite::DeviceMemory& buffer, const void* data,
                  size_t bytes) {
  const cl_int err = clEnqueueWriteBuffer(queue.handle(), buffer.handle(), CL_FALSE, 0, bytes, data,
                                          0, nullptr, nullptr);
  if (err != CL_SUCCESS) throw ferrite::RuntimeError(err, "clEnqueueWriteBuffer");
}

void read_buffer(ferrite::CommandQueue& queue, ferrite::DeviceMemory& buffer, void* data,
                 size_t bytes) {
  const cl_int err = clEnqueueReadBuffer(queue.handle(), buffer.handle(), CL_FALSE, 0, bytes, data,
                                         0, nullptr, nullptr);
  if (err != CL_SUCCESS) throw ferrite::RuntimeError(err, "clEnqueueReadBuffer");
}

// The initializers depend on each other: context_ is built from device_ and queue_ from both,
// which works only because the members are declared in that same order.
CLWorkload::CLWorkload(const WorkloadOptions* options)
    : ComputeWorkload(options),
      device_(options->opencl_device),
      context_(device_),
      queue_(context_, device_, 0) {}

CLWorkload::~CLWorkload() {
  // The records and then the kernels, newest first, are released in the body; program_, queue_ and
  // context_ follow as members in reverse declaration order, so the kernels in kernels_ go before
  // the program.
  kernel_configs_.clear();
  while (!kernels_.empty()) kernels_.pop_back();
}

ferrite::Program CLWorkload::build_program(const std::string& path, const std::string& options) {
  const std::string& override_path = this->options()->kernel_source_path;
  // A non-empty override path replaces the archive lookup entirely; `path` is then ignored.
  const std::string text = override_path.empty() ? AssetManager::find_file(path)->string()
                                                 : read_whole_file(override_path);
  const std::string source = mustache::render(text, nullptr);
  ferrite::Program program(context_, source);
  program.build(device_, options);
  return program;
}

void CLWorkload::add_kernel(std::string name, bool pad, bool optimize, LocalSize local_size) {
  // program_ must already hold the built program. The map entry is created zeroed on first use; a
  // repeated name appends a second kernel object that shares the same record.
  kernels_.push_back(program_.kernel(name));
  CLKernelConfig& config = kernel_configs_[name];
  // With optimize true a new record keeps local_size all zero until tune_kernel writes the winner.
  if (!optimize) config.local_size = local_size;
  config.pad = pad;
}

CLKernelConfig& CLWorkload::get_kernel_config(const ferrite::Kernel& kernel) {
  return kernel_configs_[kernel.get_function_name()];
}

void CLWorkload::reset(int /*tid*/) {}

bool CLWorkload::skip_local_size(const std::string& /*name*/, LocalSize /*local*/) { return false; }

void CLWorkload::setup_kernel(ferrite::Kernel& /*kernel*/) {}

ferrite::Event CLWorkload::run_kernel(ferrite::Kernel& kernel, LocalSize& local) {
  CLKernelConfig& config = get_kernel_config(kernel);
  size_t* local_arg = all_zero(local) ? nullptr : local.data();
  // The padded size is stored back in the record. Padding again to the same local size changes
  // nothing, but a different one rounds from the padded value: 100 with 32 gives 128, then 128
  // with 24 gives 144 where 100 would give 120.
  if (config.pad) config.global_size = pad_global_size(config.global_size, local);
  return queue_.enqueue_kernel(kernel, config.dimensions, nullptr, config.global_size.data(),
                               local_arg);
}

double CLWorkload::time_run_kernel(ferrite::Kernel& kernel, LocalSize local) {
  // setup_kernel runs before the clock starts, so argument setting is not timed; in the image
  // workloads it also rewrites the global size, so every timed call pads from the unpadded size.
  setup_kernel(kernel);
  Timer timer;
  timer.start();
  ferrite::Event event = run_kernel(kernel, local);
  event.wait();
  timer.stop();
  return timer.elapsed();
}

void CLWorkload::worker(int /*tid*/) {
  std::vector<ferrite::Event> events;
  events.reserve(kernels_.size());
  // All kernels are enqueued before any wait; the in-order queue runs them in registration order.
  for (ferrite::Kernel& kernel : kernels_) {
    // A copy: run_kernel may not change the record's local size behind our back.
    LocalSize local = get_kernel_config(kernel).local_size;
    events.push_back(run_kernel(kernel, local));
  }
  for (ferrite::Event& event : events) event.wait();
}

bool CLWorkload::optimize_local_sizes() {
  for (ferrite::Kernel& kernel : kernels_) tune_kernel(kernel);
  return true;
}

void CLWorkload::tune_kernel(ferrite::Kernel& kernel) {
  const std::string name = kernel.get_function_name();
  setup_kernel(kernel);
  upload();
  // The set-up size, restored after the candidates: each candidate pads it on
  // its own, and the timed iterations must pad it only to the winner, as it was
  // measured, not to whatever candidate happened to be tried last.
  const LocalSize setup_global = get_kernel_config(kernel).global_size;

  const size_t device_max = device_.device_info<size_t>(CL_DEVICE_MAX_WORK_GROUP_SIZE);
  cl_int err = CL_SUCCESS;
  const size_t kernel_max =
      kernel_work_group_info(kernel, device_, CL_KERNEL_WORK_GROUP_SIZE, &err);
  if (err != CL_SUCCESS) throw ferrite::RuntimeError(err, "clGetKernelWorkGroupInfo");
  // Candidates may not exceed the smaller of the device limit and this kernel's limit, e.g.
  // min(1024, 256) = 256.
  const size_t max = std::min(device_max, kernel_max);
  size_t start =
      kernel_work_group_info(kernel, device_, CL_KERNEL_PREFERRED_WORK_GROUP_SIZE_MULTIPLE, &err);
  // The preferred multiple seeds the generator; a failed query, or a multiple equal to the
  // maximum, falls back to 32.
  if (err != CL_SUCCESS || start == max) start = 32;

  const int dimensions = get_kernel_config(kernel).dimensions;
  std::vector<LocalSize> candidates;
  for (const LocalSize& candidate :
       ComputeWorkload::generate_local_sizes<size_t>(name.c_str(), dimensions, 0, max, start)) {
    if (!skip_local_size(name, candidate)) candidates.push_back(candidate);
  }
  if (candidates.empty()) throw no_local_size_error(name);

  // The warm-up is outside the try block, so a failure on the first candidate ends the tuning with
  // an exception; its time is discarded.
  time_run_kernel(kernel, candidates.front());  // warm-up
  double best_time = std::numeric_limits<double>::max();
  size_t best = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    try {
      double score = 0;
      for (int run = 0; run < 3; ++run) score += time_run_kernel(kernel, candidates[i]);
      if (score < best_time) {
        best_time = score;
        best = i;
      }
      QM_LOG(kInfo) << name << ": testing " << size_text(candidates[i]) << " " << score << "s";
    } catch (const ferrite::RuntimeError& e) {
      QM_LOG(kError) << name << ": optimization failed for size " << size_text(candidates[i]);
      QM_LOG(kError) << e.what();
    }
  }
  QM_LOG(kInfo) << name << ": using " << size_text(candidates[best]) << " " << best_time << "s";
  CLKernelConfig& config = get_kernel_config(kernel);
  config.local_size = candidates[best];
  config.global_size = setup_global;
}

}  // namespace quillmark
