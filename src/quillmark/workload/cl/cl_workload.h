// CLWorkload: the base of every compute workload that runs on OpenCL. It binds
// the run's OpenCL device, owns the context, the in-order command queue and the
// workload's one program, keeps the kernels in registration order with one
// configuration record per kernel name, dispatches them (one iteration enqueues
// every kernel, then waits for all), times single dispatches with the host clock
// and tunes every kernel's work-group size before the timed iterations.
//
// A concrete workload's constructor builds its program (build_program), registers
// its kernels in dispatch order (add_kernel) and creates its device memory; it
// overrides setup_kernel to give each kernel its global size, dimensions and
// arguments, and upload/download/validate for its data.
#ifndef QUILLMARK_WORKLOAD_CL_CL_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_CL_CL_WORKLOAD_H_

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "ferrite/cl/command_queue.h"
#include "ferrite/cl/context.h"
#include "ferrite/cl/device_memory.h"
#include "ferrite/cl/event.h"
#include "ferrite/cl/kernel.h"
#include "ferrite/cl/platform.h"
#include "ferrite/cl/program.h"
#include "quillmark/workload/compute_workload.h"

namespace quillmark {

using LocalSize = std::array<size_t, 3>;

// How one kernel is dispatched.
struct CLKernelConfig {
  LocalSize global_size = {0, 0, 0};  // NDRange global size; set by setup_kernel
  int dimensions = 0;                 // NDRange dimensions (1 or 2)
  bool pad = false;                   // raise global_size to a multiple of the local size
  LocalSize local_size = {0, 0, 0};   // all zero: the OpenCL implementation chooses
};

// global unchanged when every local component is 0; otherwise each component
// raised to the next multiple of its local component (a multiple stays). A zero
// local component leaves its global component unchanged.
LocalSize pad_global_size(LocalSize global, LocalSize local);

// Non-blocking transfers of `bytes` between host memory and the start of a
// buffer; the caller finishes the queue before it touches the host memory.
// Failures throw ferrite::RuntimeError "clEnqueueWriteBuffer" or
// "clEnqueueReadBuffer".
void write_buffer(ferrite::CommandQueue& queue, ferrite::DeviceMemory& buffer, const void* data,
                  size_t bytes);
void read_buffer(ferrite::CommandQueue& queue, ferrite::DeviceMemory& buffer, void* data,
                 size_t bytes);

class CLWorkload : public ComputeWorkload {
 public:
  // Copies the device handle of the options and creates a context over it and an
  // in-order queue without profiling. OpenCL failures throw ferrite::RuntimeError.
  explicit CLWorkload(const WorkloadOptions* options);
  ~CLWorkload() override;

  // Nothing: the inputs are refilled by upload().
  void reset(int tid) override;
  // Enqueues every kernel in registration order with its record's local size,
  // then waits for each event in the same order.
  void worker(int tid) override;
  // The work-group tuner: for each kernel, setup_kernel and upload, then one
  // warm-up dispatch and three timed dispatches per candidate local size; the
  // fastest sum wins (the earlier one on a tie). A candidate whose dispatch
  // throws ferrite::RuntimeError is logged and skipped; a kernel with no
  // candidate left throws no_local_size_error. Always true.
  bool optimize_local_sizes() override;

  // Whether the tuner leaves out a candidate; false here (keeps every one).
  virtual bool skip_local_size(const std::string& name, LocalSize local);
  // Sets the kernel's global size, dimensions and arguments; nothing here.
  virtual void setup_kernel(ferrite::Kernel& kernel);
  // Enqueues one dispatch with `local` (none when all zero), padding and storing
  // back the record's global size when its pad flag is set.
  virtual ferrite::Event run_kernel(ferrite::Kernel& kernel, LocalSize& local);
  // setup_kernel (untimed), then the seconds of one run_kernel plus its wait.
  virtual double time_run_kernel(ferrite::Kernel& kernel, LocalSize local);

  // The record of the kernel's function name, created zeroed when missing.
  CLKernelConfig& get_kernel_config(const ferrite::Kernel& kernel);
  // The registered kernels, in dispatch order.
  std::vector<ferrite::Kernel>& kernels() { return kernels_; }

 protected:
  // Builds the program of the kernel source at archive entry `path`, or of the
  // whole file named by the options' kernel-source override when that is set.
  // The text goes through the template engine without data first, so partials
  // expand. A missing entry throws from the asset registry, an unreadable
  // override file throws std::runtime_error, a failed build ferrite::BuildError.
  ferrite::Program build_program(const std::string& path, const std::string& options);
  // Creates kernel `name` of program_ and appends it. The record's pad flag is
  // set from `pad`; its local size becomes `local_size` unless `optimize` is
  // true, when the tuner sets it.
  void add_kernel(std::string name, bool pad, bool optimize, LocalSize local_size);

  ferrite::Device device_;
  ferrite::Context context_;
  ferrite::CommandQueue queue_;
  ferrite::Program program_;
  // Events keep pointers to these: add kernels only in the constructor.
  std::vector<ferrite::Kernel> kernels_;
  std::map<std::string, CLKernelConfig> kernel_configs_;

 private:
  void tune_kernel(ferrite::Kernel& kernel);
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_CL_CL_WORKLOAD_H_
