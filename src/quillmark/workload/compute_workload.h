// ComputeWorkload: the base of every GPU compute workload (the Metal, OpenCL and
// CUDA workload bases derive from it). Everything runs on the caller's thread:
// run() times the work-group tuning once, then per iteration an untimed reset,
// the upload, the kernel work and the download, each on its own clock; only the
// kernel work enters the result. Afterwards the workload checks its last output
// against the CPU reference (validate), unless the run was cancelled.
#ifndef QUILLMARK_WORKLOAD_COMPUTE_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_COMPUTE_WORKLOAD_H_

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "quillmark/workload/workload.h"

namespace quillmark {

class ComputeWorkload : public Workload {
 public:
  explicit ComputeWorkload(const WorkloadOptions* options);
  ~ComputeWorkload() override;

  // See the file comment. The cancel flag is read once per iteration, before it
  // starts. Any std::exception from the tuning, an iteration, the reduction or
  // validate() is logged at ERROR (its what() text) and thrown on unchanged.
  void run() final;
  // Always 1: the device does the parallel work.
  int workers() const final { return 1; }

  // Whether the last iteration's output matches the CPU reference.
  virtual bool validate();
  // Bytes moved to the device for one iteration.
  virtual uint64_t upload();
  // Bytes moved back from the device.
  virtual uint64_t download();
  // Tunes the kernels' work-group sizes; true when it tuned.
  virtual bool optimize_local_sizes();

  // Work-group size candidates {x, y, z}. One dimension: start, 2 × start, ...
  // up to max at position `axis` (0 to 2), ones elsewhere. Two dimensions (axis
  // ignored): for each total t = start, 2 × start, ... up to max, every split
  // {t / d, d, 1} with d = 1, 2, 4, ... below t that divides t. Empty when start
  // is 0 or greater than max. `dimensions` other than 1 or 2 stops the process.
  template <typename T>
  static std::vector<std::array<T, 3>> generate_local_sizes(const char* name, int dimensions,
                                                            int axis, T max, T start);

  // What the OpenCL and Metal tuners throw for a kernel that has no candidate
  // left (the device allows none, or skip_local_size refused every one), before
  // anything is dispatched: std::out_of_range with "kernel <name> has no
  // work-group size to try".
  static std::out_of_range no_local_size_error(const std::string& kernel_name);
};

extern template std::vector<std::array<uint64_t, 3>>
ComputeWorkload::generate_local_sizes<uint64_t>(const char*, int, int, uint64_t, uint64_t);
extern template std::vector<std::array<int, 3>> ComputeWorkload::generate_local_sizes<int>(
    const char*, int, int, int, int);

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_COMPUTE_WORKLOAD_H_
