// The CUDA workload base: context binding, kernel records, launches, timing
// and the block-size tuner.
#include "quillmark/workload/cuda/cuda_workload.h"

#include <sstream>
#include <stdexcept>

#include "base/logging.h"
#include "base/timer.h"
#include "ferrite/cuda/cuda_library.h"

namespace quillmark {

namespace {

// "{ 128, 1, 1, }": every component is followed by a comma and a blank.
std::string size_text(const BlockSize& size) {
  // Used only for the tuner's progress lines; a BlockSize always has three components, so this
  // prints three, each with its trailing ", ".
  std::ostringstream out;
  out << "{ ";
  for (int v : size) out << v << ", ";
  out << "}";
  return out.str();
}

// The compact form for error lines: {128, 2, 1} gives "128x2x1".
std::string joined(const BlockSize& size) {
  std::ostringstream out;
  out << size[0] << "x" << size[1] << "x" << size[2];
  return out.str();
}

}  // namespace

// Ceiling division per axis: global 1000 with block 128 gives (1000 + 127) / 128 = 8 blocks, 1024
// threads, 24 more than asked for.
void CUDAKernelConfig::calculate_grid_size() {
  for (int i = 0; i < 3; ++i) grid_size[i] = (global_size[i] + block_size[i] - 1) / block_size[i];
}

// Only the pointers are kept, so each value they point at must stay alive until the last launch
// that uses this record.
void CUDAKernelConfig::add_arguments(void** arguments, int count) {
  for (int i = 0; i < count; ++i) arg_list.push_back(arguments[i]);
}

CUDAWorkload::CUDAWorkload(const WorkloadOptions* options) : ComputeWorkload(options) {
  device_ = cuda_device(options->compute_device);
  // Retained before the try, so the release in the catch only ever balances a retain that
  // succeeded.
  QM_CUDA_CALL(cuDevicePrimaryCtxRetain(&context_, device_));
  try {
    QM_CUDA_CALL(cuCtxSetCurrent(context_));
    read_limits();
  } catch (...) {
    // The destructor does not run for a constructor that throws.
    const CUresult result = cuDevicePrimaryCtxRelease(device_);
    if (result != CUDA_SUCCESS) {
      QM_LOG(kWarning) << "cuDevicePrimaryCtxRelease(device_) returned " << result;
    }
    // Rethrows the original exception, usually the CUDAError from the failing call.
    throw;
  }
}

// These limits feed skip_size, which prunes block-size candidates; they are read once, in the
// constructor.
void CUDAWorkload::read_limits() {
  // Five of these reads report a fixed wording, with a blank after the opening
  // parenthesis, that logs and their readers match; stringifying the source
  // would follow the formatter's layout instead.
  QM_CUDA_CALL_AS(
      "cuDeviceGetAttribute( &max_block_size_[0], CU_DEVICE_ATTRIBUTE_MAX_BLOCK_DIM_X, device_)",
      cuDeviceGetAttribute(&max_block_size_[0], CU_DEVICE_ATTRIBUTE_MAX_BLOCK_DIM_X, device_));
  QM_CUDA_CALL_AS(
      "cuDeviceGetAttribute( &max_block_size_[1], CU_DEVICE_ATTRIBUTE_MAX_BLOCK_DIM_Y, device_)",
      cuDeviceGetAttribute(&max_block_size_[1], CU_DEVICE_ATTRIBUTE_MAX_BLOCK_DIM_Y, device_));
  QM_CUDA_CALL_AS(
      "cuDeviceGetAttribute( &max_block_size_[2], CU_DEVICE_ATTRIBUTE_MAX_BLOCK_DIM_Z, device_)",
      cuDeviceGetAttribute(&max_block_size_[2], CU_DEVICE_ATTRIBUTE_MAX_BLOCK_DIM_Z, device_));
  // Each grid limit is read from its own axis' attribute.
  QM_CUDA_CALL(
      cuDeviceGetAttribute(&max_grid_size_[0], CU_DEVICE_ATTRIBUTE_MAX_GRID_DIM_X, device_));
  QM_CUDA_CALL(
      cuDeviceGetAttribute(&max_grid_size_[1], CU_DEVICE_ATTRIBUTE_MAX_GRID_DIM_Y, device_));
  QM_CUDA_CALL(
      cuDeviceGetAttribute(&max_grid_size_[2], CU_DEVICE_ATTRIBUTE_MAX_GRID_DIM_Z, device_));
  QM_CUDA_CALL_AS(
      "cuDeviceGetAttribute( &max_shared_mem_, CU_DEVICE_ATTRIBUTE_MAX_SHARED_MEMORY_PER_BLOCK, "
      "device_)",
      cuDeviceGetAttribute(&max_shared_mem_, CU_DEVICE_ATTRIBUTE_MAX_SHARED_MEMORY_PER_BLOCK,
                           device_));
  QM_CUDA_CALL_AS(
      "cuDeviceGetAttribute( &device_max_threads_per_block_, "
      "CU_DEVICE_ATTRIBUTE_MAX_THREADS_PER_BLOCK, device_)",
      cuDeviceGetAttribute(&device_max_threads_per_block_,
                           CU_DEVICE_ATTRIBUTE_MAX_THREADS_PER_BLOCK, device_));
}

CUDAWorkload::~CUDAWorkload() {
  // Balances the constructor's retain; the failure is only logged because a destructor must not
  // throw.
  const CUresult result = cuDevicePrimaryCtxRelease(device_);
  if (result != CUDA_SUCCESS) {
    QM_LOG(kWarning) << "cuDevicePrimaryCtxRelease(device_) returned " << result;
  }
}

void CUDAWorkload::add_kernel(const std::string& kernel_name) {
  try {
    CUfunction kernel = nullptr;
    QM_CUDA_CALL(cuModuleGetFunction(&kernel, module_, kernel_name.c_str()));
    kernels_[kernel_name] = kernel;
    kernel_names_.push_back(kernel_name);
    int max_threads_per_block = 0;
    QM_CUDA_CALL(cuFuncGetAttribute(&max_threads_per_block, CU_FUNC_ATTRIBUTE_MAX_THREADS_PER_BLOCK,
                                    kernel));
    kernel_max_threads_per_block_[kernel_name] = max_threads_per_block;
  } catch (const CUDAError& e) {
    QM_LOG(kError) << "CUDAWorkload::add_kernel() failed: " << e.err() << ", " << e.what();
    throw;
  }
  // Outside the try, so its failures are not logged here. Concrete workloads call add_kernel from
  // their own constructors, so their override of setup_kernel is the one that runs.
  setup_kernel(kernel_name);
}

void CUDAWorkload::setup_kernel(const std::string& name) {
  kernel_configs_[name] = CUDAKernelConfig();
}

void CUDAWorkload::run_kernel(const std::string& name) {
  // operator[] on a name never registered inserts a null function and a default record.
  CUfunction kernel = kernels_[name];
  // A copy: its arg_list still holds pointers into the workload's members, so the launch reads
  // their current values.
  CUDAKernelConfig info = kernel_configs_[name];
  try {
    // Default stream, no extra launch options; the call is asynchronous, so a failure inside the
    // kernel can surface only at a later synchronise.
    QM_CUDA_CALL(cuLaunchKernel(kernel, info.grid_size[0], info.grid_size[1], info.grid_size[2],
                                info.block_size[0], info.block_size[1], info.block_size[2],
                                info.shared_mem_size, 0, info.arg_list.data(), 0));
  } catch (const CUDAError&) {
    QM_LOG(kError) << name << "(grid_size = " << joined(info.grid_size)
                   << ", block_size = " << joined(info.block_size)
                   << ", shared_mem = " << info.shared_mem_size << ", " << info.arg_list.size()
                   << "more parameters)";
    throw;
  }
}

// tid is ignored. Kernels queue in order on the default stream, and the one synchronise makes the
// iteration's time cover all of them finishing.
void CUDAWorkload::worker(int /*tid*/) {
  for (const std::string& name : kernel_names_) run_kernel(name);
  QM_CUDA_CALL(cuCtxSynchronize());
}

double CUDAWorkload::test_kernel(const std::string& name, BlockSize block) {
  // A reference: the block, grid and shared memory set here stay in the record after timing.
  CUDAKernelConfig& config = kernel_configs_[name];
  config.block_size = block;
  if (config.calculate_grid) config.calculate_grid_size();
  if (config.shared_mem_function != nullptr) {
    // Shared memory follows threads per block: a 16x16x1 block asks the function for 256 threads.
    config.shared_mem_size =
        static_cast<unsigned int>(config.shared_mem_function(block[0] * block[1] * block[2]));
  }
  double total = 0;
  for (int i = 1; i <= 5; ++i) {
    try {
      Timer timer;
      timer.start();
      run_kernel(name);
      // Synchronised inside the timed span, so each sample covers launch plus execution.
      QM_CUDA_CALL(cuCtxSynchronize());
      timer.stop();
      total += timer.elapsed();
    } catch (const CUDAError&) {
      QM_LOG(kError) << "Failed on iteration " << i << " of testing " << name << " with size "
                     << joined(block);
      throw;
    }
  }
  // Multiplying by 0.2 divides the five-run total by five.
  return total * 0.2;
}

bool CUDAWorkload::skip_size(const std::string& name, const CUDAKernelConfig& config) const {
  const BlockSize& block = config.block_size;
  // Computed in long long so a product of large components cannot overflow int before the
  // comparisons.
  const long long threads = 1ll * block[0] * block[1] * block[2];
  for (int i = 0; i < 3; ++i) {
    if (block[i] > max_block_size_[i]) return true;
  }
  if (threads > device_max_threads_per_block_) return true;
  auto limit = kernel_max_threads_per_block_.find(name);
  // A kernel with no recorded limit is checked against the device limit only.
  if (limit != kernel_max_threads_per_block_.end() && threads > limit->second) return true;
  for (int i = 0; i < 3; ++i) {
    if (config.grid_size[i] > max_grid_size_[i]) return true;
  }
  // Shared memory equal to the device maximum is rejected too, not only larger amounts.
  if (config.shared_mem_function != nullptr &&
      config.shared_mem_function(static_cast<int>(threads)) >=
          static_cast<size_t>(max_shared_mem_)) {
    return true;
  }
  return false;
}

bool CUDAWorkload::skip_local_size(const std::string& name, BlockSize block) {
  // Tested on a copy, so filtering candidates leaves the stored record unchanged.
  CUDAKernelConfig copy = kernel_configs_[name];
  copy.block_size = block;
  if (copy.calculate_grid) copy.calculate_grid_size();
  return skip_size(name, copy);
}

std::vector<BlockSize> CUDAWorkload::get_local_sizes(const std::string& name) {
  int warp_size = 0;
  // Passed to generate_local_sizes along with the device's thread limit to shape the candidates.
  QM_CUDA_CALL(cuDeviceGetAttribute(&warp_size, CU_DEVICE_ATTRIBUTE_WARP_SIZE, device_));
  const CUDAKernelConfig& config = kernel_configs_[name];
  std::vector<BlockSize> kept;
  for (const BlockSize& candidate :
       ComputeWorkload::generate_local_sizes<int>(name.c_str(), config.dimensions, config.axis,
                                                  device_max_threads_per_block_, warp_size)) {
    if (!skip_local_size(name, candidate)) kept.push_back(candidate);
  }
  return kept;
}

void CUDAWorkload::optimize_local_size(const std::string& name) {
  const std::vector<BlockSize> candidates = get_local_sizes(name);
  if (candidates.empty()) {
    throw std::runtime_error("CUDA kernel " + name + " has no block size this device can launch");
  }
  QM_LOG(kInfo) << name << ": testing " << size_text(candidates.front());
  // The first candidate is timed here and again in the loop, where it is compared with its own
  // earlier time.
  double best_time = test_kernel(name, candidates.front());
  BlockSize best = candidates.front();
  for (const BlockSize& candidate : candidates) {
    QM_LOG(kInfo) << name << ": testing " << size_text(candidate);
    const double t = test_kernel(name, candidate);
    // Written as !(t >= best) so only a strictly faster time replaces the best, keeping the
    // earlier candidate on a tie.
    if (!(t >= best_time)) {
      best_time = t;
      best = candidate;
    }
    QM_LOG(kInfo) << name << ": testing " << size_text(candidate) << " " << t << "s";
  }
  QM_LOG(kInfo) << name << ": using " << size_text(best) << " " << best_time << "s";
  // The loop leaves the last candidate in the record; this call sets the chosen one again (with
  // its grid and shared memory).
  test_kernel(name, best);
}

bool CUDAWorkload::optimize_local_sizes() {
  // Each kernel is tuned alone, in registration order, with the others' records as they stand.
  for (const std::string& name : kernel_names_) optimize_local_size(name);
  return true;
}

}  // namespace quillmark
