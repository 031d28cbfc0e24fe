// CUDAWorkload: the base of every compute workload that runs on CUDA. It binds
// the run's CUDA device, retains and makes current that device's primary
// context, reads the device's launch limits, keeps the kernels of the
// workload's one PTX module in registration order with one launch record
// (CUDAKernelConfig) per kernel name, launches them, times single launches on
// the host clock and tunes every kernel's block size before the timed
// iterations.
//
// A concrete workload's constructor loads module_ (cuda_module), prepares its
// host data, allocates its device memory and only then registers its kernels in
// launch order (add_kernel), because each record's arguments point at the
// workload's own members. Everything runs on the thread that built the
// workload: the context is current there only.
#ifndef QUILLMARK_WORKLOAD_CUDA_CUDA_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_CUDA_CUDA_WORKLOAD_H_

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "ferrite/cuda/cuda_common.h"
#include "ferrite/cuda/cuda_driver_api.h"
#include "quillmark/workload/compute_workload.h"

namespace quillmark {

using BlockSize = std::array<int, 3>;

// How one kernel is launched. The argument pointers point into the workload
// that built the record (its device pointers and sizes), so a workload changes
// what a kernel receives by changing its own member.
struct CUDAKernelConfig {
  BlockSize block_size = {1, 1, 1};   // threads per block, handed to the launch
  BlockSize grid_size = {1, 1, 1};    // blocks, handed to the launch
  BlockSize global_size = {1, 1, 1};  // threads wanted; read by calculate_grid_size
  std::vector<void*> arg_list;        // the kernel's parameters, each a pointer to its value
  unsigned int shared_mem_size = 0;   // dynamic shared memory per block, bytes
  int dimensions = 0;                 // 1 or 2: the shape of the block-size candidates
  int axis = 0;                       // the axis one-dimensional candidates grow along
  bool calculate_grid = false;        // the grid follows the block size
  // Dynamic shared memory for a number of threads per block; null for none.
  size_t (*shared_mem_function)(int threads) = nullptr;

  // grid_size[i] = ceil(global_size[i] / block_size[i]) for every axis.
  void calculate_grid_size();
  // Appends `count` argument pointers in order.
  void add_arguments(void** arguments, int count);
};

class CUDAWorkload : public ComputeWorkload {
 public:
  // Binds the options' CUDA device, retains its primary context, makes it
  // current and reads the launch limits. A failing driver call logs a WARNING
  // with its text and throws CUDAError (the context is released again).
  explicit CUDAWorkload(const WorkloadOptions* options);
  // Releases the primary context; a failure is logged, never thrown.
  ~CUDAWorkload() override;

  // Records point into the workload: it is never copied.
  CUDAWorkload(const CUDAWorkload&) = delete;
  CUDAWorkload& operator=(const CUDAWorkload&) = delete;

  // Launches every kernel in registration order, then synchronises once.
  void worker(int tid) override;
  // optimize_local_size for every registered kernel in order. Always true.
  bool optimize_local_sizes() override;
  // Resets the record of `name` to the default record.
  virtual void setup_kernel(const std::string& name);
  // The candidate filter: true when `block` cannot launch the kernel (block,
  // thread, grid or shared-memory limits).
  virtual bool skip_local_size(const std::string& name, BlockSize block);

  // Looks up `kernel_name` in module_, reads its thread limit and builds its
  // record with setup_kernel. A failure logs an ERROR and throws CUDAError.
  void add_kernel(const std::string& kernel_name);
  // One asynchronous launch of the kernel with its record.
  void run_kernel(const std::string& name);
  // Sets `block` in the record (with the grid and shared memory that follow)
  // and returns the mean seconds of five launch-plus-synchronise runs.
  double test_kernel(const std::string& name, BlockSize block);
  // Times every candidate and leaves the fastest (the earlier on a tie) in the
  // record. A kernel without any candidate throws std::runtime_error.
  void optimize_local_size(const std::string& name);
  // The block-size candidates of the kernel, warp size up to the device's
  // threads per block, without those skip_local_size rejects.
  std::vector<BlockSize> get_local_sizes(const std::string& name);
  // The filter applied to a complete record.
  bool skip_size(const std::string& name, const CUDAKernelConfig& config) const;

  // The record of `name` (created default when missing).
  CUDAKernelConfig& kernel_config(const std::string& name) { return kernel_configs_[name]; }
  const std::vector<std::string>& kernel_names() const { return kernel_names_; }
  const BlockSize& max_grid_size() const { return max_grid_size_; }

 protected:
  CUdevice device_ = 0;
  CUcontext context_ = nullptr;
  CUmodule module_ = nullptr;
  BlockSize max_block_size_ = {0, 0, 0};
  BlockSize max_grid_size_ = {0, 0, 0};
  int max_shared_mem_ = 0;
  int device_max_threads_per_block_ = 0;
  std::vector<std::string> kernel_names_;
  std::map<std::string, CUfunction> kernels_;
  std::map<std::string, CUDAKernelConfig> kernel_configs_;
  std::map<std::string, int> kernel_max_threads_per_block_;

 private:
  void read_limits();
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_CUDA_CUDA_WORKLOAD_H_
