// The floating-point CUDA workloads. Every transfer is followed by one
// synchronisation before the method returns.
#include "quillmark/workload/cuda/math_cuda_workloads.h"

#include <stdexcept>
#include <string>

#include "base/logging.h"
#include "ferrite/cuda/cuda_library.h"
#include "quillmark/workload/math/fft1d.h"
#include "quillmark/workload/math/sfft_reference.h"

namespace quillmark {

namespace {

// The default matrix order used by the factory; each SGEMM matrix then holds 1024 x 1024 floats.
constexpr int kGEMMSize = 1024;
constexpr int kGEMMBlock = 8;  // the fixed block is kGEMMBlock x kGEMMBlock threads
// 8,388,608 values make 2,048 transforms of 4,096 points each.
constexpr size_t kFFTTotal = 8388608;
constexpr size_t kFFTSize = 4096;
constexpr size_t kFFTMinSize = 16;  // "fft8" does spans 2 to 8; "fft" starts at 16

// Gives 32 bytes of shared memory per thread. For example, the two-thread block set up before
// tuning gets 64 bytes, and a 64-thread block gets 2,048.
size_t fft8_shared_memory(int threads) { return static_cast<size_t>(threads) * 4 * 8; }

// Rejects bad sizes before any field is set. fft_size & (fft_size - 1) is zero only for powers of
// two: 4096 & 4095 = 0, but 48 & 47 = 32, so 48 is rejected. Zero never reaches the subtraction
// because it already fails the test against 16.
void check_fft_sizes(size_t total, size_t fft_size) {
  if (fft_size < kFFTMinSize || (fft_size & (fft_size - 1)) != 0) {
    throw std::invalid_argument("SFFT transform size must be a power of two of at least 16: " +
                                std::to_string(fft_size));
  }
  // The 0x7fffffff limit exists because setup_kernel casts total_ to int for the "reorder" grid.
  if (total == 0 || total % fft_size != 0 || total > 0x7fffffffu) {
    throw std::invalid_argument(
        "SFFT value count must be a positive multiple of the transform "
        "size below 2^31: " +
        std::to_string(total));
  }
}

}  // namespace

// SGEMM

std::unique_ptr<Workload> GEMMCUDAWorkload::factory(SectionType /*section*/,
                                                    const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new GEMMCUDAWorkload(options, kGEMMSize));
}

// n is checked before any data, module or device memory is created, so a bad n costs no
// allocation.
GEMMCUDAWorkload::GEMMCUDAWorkload(const WorkloadOptions* options, int n) : CUDAWorkload(options) {
  if (n <= 0)
    throw std::invalid_argument("SGEMM matrix size must be positive: " + std::to_string(n));
  data_ = GEMMData<float>(n);
  data_.randomize(0);
  module_ = cuda_module("workload/cuda/gemm");
  QM_CUDA_CALL(cuModuleGetFunction(&function_, module_, "sgemm"));
  // Widening to size_t before the product keeps large n from overflowing int. For n = 1024 each
  // buffer is 4,194,304 bytes.
  const size_t bytes = static_cast<size_t>(n) * n * sizeof(float);
  device_A_.allocate(bytes, "cuMemAlloc(&device_A_, data_.n * data_.n * sizeof(float))");
  device_B_.allocate(bytes, "cuMemAlloc(&device_B_, data_.n * data_.n * sizeof(float))");
  device_C_.allocate(bytes, "cuMemAlloc(&device_C_, data_.n * data_.n * sizeof(float))");
}

GEMMCUDAWorkload::~GEMMCUDAWorkload() {
  // Releases the three buffers in the listed order.
  CUDADeviceMemory::release_in_order({&device_A_, &device_B_, &device_C_});
}

void GEMMCUDAWorkload::reset(int /*tid*/) {}

void GEMMCUDAWorkload::worker(int /*tid*/) {
  int n = data_.n;
  // Rounds up so a partial block still covers the edge. n = 1024 gives 128 blocks per side, and n
  // = 10 gives 2, so 16 x 16 threads cover 10 x 10.
  const unsigned int grid_width = static_cast<unsigned int>((n + kGEMMBlock - 1) / kGEMMBlock);
  const unsigned int grid_height = grid_width;
  const unsigned int block_width = kGEMMBlock;
  const unsigned int block_height = kGEMMBlock;
  // The kernel parameters are passed by address. n is a local variable that stays alive until the
  // launch call returns.
  void* args[] = {device_A_.handle_address(), device_B_.handle_address(),
                  device_C_.handle_address(), &n};
  // No dynamic shared memory, the default stream, and no extra launch options.
  QM_CUDA_CALL(cuLaunchKernel(function_, grid_width, grid_height, 1, block_width, block_height, 1,
                              0, 0, args, 0));
  // Waiting here makes each worker call include the kernel's completion.
  QM_CUDA_CALL(cuCtxSynchronize());
}

uint64_t GEMMCUDAWorkload::upload() {
  QM_CUDA_CALL(cuMemcpyHtoD(device_A_, data_.A.get(), data_.n * data_.n * sizeof(float)));
  QM_CUDA_CALL(cuMemcpyHtoD(device_B_, data_.B.get(), data_.n * data_.n * sizeof(float)));
  QM_CUDA_CALL(cuMemcpyHtoD(device_C_, data_.C.get(), data_.n * data_.n * sizeof(float)));
  QM_CUDA_CALL(cuCtxSynchronize());
  // For n = 1024 this reports 8,388,608 bytes.
  return static_cast<uint64_t>(data_.n) * data_.n * 8;
}

uint64_t GEMMCUDAWorkload::download() {
  QM_CUDA_CALL(cuMemcpyDtoH(data_.C.get(), device_C_, data_.n * data_.n * sizeof(float)));
  QM_CUDA_CALL(cuCtxSynchronize());
  // One matrix: 4,194,304 bytes for n = 1024.
  return static_cast<uint64_t>(data_.n) * data_.n * 4;
}

bool GEMMCUDAWorkload::validate() { return true; }

uint64_t GEMMCUDAWorkload::compute_work() const {
  const uint64_t n = static_cast<uint64_t>(data_.n);
  // Computed in 64 bits. For n = 1024 the result is 2,147,483,648, which already exceeds the range
  // of a 32-bit int.
  return 2 * n * n * n;
}

// SFFT

std::unique_ptr<Workload> FFTCUDAWorkload::factory(SectionType /*section*/,
                                                   const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new FFTCUDAWorkload(options, kFFTTotal, kFFTSize));
}

FFTCUDAWorkload::FFTCUDAWorkload(const WorkloadOptions* options, size_t total, size_t fft_size)
    : CUDAWorkload(options) {
  check_fft_sizes(total, fft_size);
  total_ = total;
  fft_size_ = fft_size;
  // This divides exactly, because total is a multiple of a size of at least 16. The default gives
  // 2,097,152 "fft8" threads.
  quarter_size_ = total / 4;
  chunk_size_ = kFFTMinSize;
  module_ = cuda_module("workload/cuda/fft");

  const std::vector<Complex<float>> twiddles = fft_twiddles(fft_size);
  host_w_factors_.resize(fft_size);
  // Each twiddle takes two floats, real then imaginary, so this loop needs fft_twiddles to return
  // at most fft_size / 2 values.
  for (size_t i = 0; i < twiddles.size(); ++i) {
    host_w_factors_[2 * i] = twiddles[i].re;
    host_w_factors_[2 * i + 1] = twiddles[i].im;
  }

  std::vector<Complex<float>> input;
  // The copy loop below reads input[i] for every i below total, so load must supply at least that
  // many values.
  FFTData::load(total, &input);
  // Interleaved real and imaginary parts: 16,777,216 floats (64 MiB) for the default size.
  host_src_.resize(2 * total);
  for (size_t i = 0; i < total; ++i) {
    host_src_[2 * i] = input[i].re;
    host_src_[2 * i + 1] = input[i].im;
  }
  host_dst_.resize(2 * total);

  device_w_factors_.allocate(
      host_w_factors_.size() * sizeof(float),
      "cuMemAlloc(&device_w_factors_, host_w_factors_.size() * sizeof(float))");
  device_src_.allocate(host_src_.size() * sizeof(float),
                       "cuMemAlloc(&device_src_, host_src_.size() * sizeof(float))");
  device_dst_.allocate(host_dst_.size() * sizeof(float),
                       "cuMemAlloc(&device_dst_, host_dst_.size() * sizeof(float))");
  // Registers the three kernels that setup_kernel and skip_local_size recognise by name.
  add_kernel("reorder");
  add_kernel("fft8");
  add_kernel("fft");
}

FFTCUDAWorkload::~FFTCUDAWorkload() {
  CUDADeviceMemory::release_in_order({&device_w_factors_, &device_src_, &device_dst_});
}

void FFTCUDAWorkload::setup_kernel(const std::string& name) {
  CUDAKernelConfig config;
  config.dimensions = 1;
  config.calculate_grid = true;
  if (name == "reorder") {
    // One thread per complex value.
    config.global_size = {static_cast<int>(total_), 1, 1};
    // These are pointers to members, so each launch reads the fields' values at the moment it is
    // issued, not their values at setup time.
    void* arguments[] = {device_src_.handle_address(), &fft_size_, &total_,
                         device_dst_.handle_address()};
    config.add_arguments(arguments, 4);
  } else if (name == "fft8") {
    config.global_size = {static_cast<int>(quarter_size_), 1, 1};
    config.shared_mem_function = &fft8_shared_memory;
    void* arguments[] = {device_dst_.handle_address(), &quarter_size_};
    config.add_arguments(arguments, 2);
  } else if (name == "fft") {
    // For the default size this is 4,194,304 threads.
    config.global_size = {static_cast<int>(total_ / 2), 1, 1};
    void* arguments[] = {&total_, &chunk_size_, &fft_size_, device_w_factors_.handle_address(),
                         device_dst_.handle_address()};
    config.add_arguments(arguments, 5);
  } else {
    // Any other name is handled by the base class, and no config is stored here.
    CUDAWorkload::setup_kernel(name);
    return;
  }
  // Launchable before the tuner: two threads per block (the least "fft8" can
  // run with), the grid and memory that follow.
  config.block_size = {2, 1, 1};
  config.calculate_grid_size();
  // Only "fft8" sets a memory function, so it gets 64 bytes for its two threads.
  if (config.shared_mem_function != nullptr) {
    config.shared_mem_size = static_cast<unsigned int>(config.shared_mem_function(2));
  }
  // Replaces any earlier record under the same name.
  kernel_configs_[name] = config;
}

bool FFTCUDAWorkload::skip_local_size(const std::string& name, BlockSize block) {
  // The two threads of a group of eight must share a block.
  if (name == "fft8" && (block[0] * block[1] * block[2]) % 2 != 0) return true;
  return CUDAWorkload::skip_local_size(name, block);
}

void FFTCUDAWorkload::worker(int /*tid*/) {
  // "reorder" takes both buffers. The later kernels receive only device_dst_ and work on it in
  // place.
  run_kernel("reorder");
  run_kernel("fft8");
  // The previous iteration's loop left chunk_size_ at twice fft_size_. Without this reset, every
  // later iteration would skip all "fft" launches.
  chunk_size_ = kFFTMinSize;
  // This always holds, because the constructor rejects transform sizes below 16.
  QM_CHECK(fft_size_ >= static_cast<uint64_t>(chunk_size_));
  // Each launch reads the span through its argument pointer.
  for (; static_cast<uint64_t>(chunk_size_) <= fft_size_; chunk_size_ *= 2) run_kernel("fft");
  QM_CUDA_CALL(cuCtxSynchronize());
}

void FFTCUDAWorkload::reset(int /*tid*/) {}

uint64_t FFTCUDAWorkload::upload() {
  // Only the inputs are copied up. device_dst_ is written on the device during each iteration.
  QM_CUDA_CALL(cuMemcpyHtoD(device_w_factors_, host_w_factors_.data(),
                            host_w_factors_.size() * sizeof(float)));
  QM_CUDA_CALL(cuMemcpyHtoD(device_src_, host_src_.data(), host_src_.size() * sizeof(float)));
  QM_CUDA_CALL(cuCtxSynchronize());
  // The twiddles are not counted: 67,108,864 bytes for the default input.
  return host_src_.size() * sizeof(float);
}

uint64_t FFTCUDAWorkload::download() {
  QM_CUDA_CALL(cuMemcpyDtoH(host_dst_.data(), device_dst_, host_dst_.size() * sizeof(float)));
  QM_CUDA_CALL(cuCtxSynchronize());
  return host_dst_.size() * sizeof(float);
}

bool FFTCUDAWorkload::validate() {
  // Rebuilds complex values from the interleaved host buffers. Both the input and the downloaded
  // result must therefore be current when this runs.
  std::vector<Complex<float>> input(total_);
  std::vector<Complex<float>> output(total_);
  for (uint64_t i = 0; i < total_; ++i) {
    input[i] = {host_src_[2 * i], host_src_[2 * i + 1]};
    output[i] = {host_dst_[2 * i], host_dst_[2 * i + 1]};
  }
  return fft_outputs_match(output, fft_reference_blocks(input, fft_size_));
}

// For the defaults this is 5 x 4096 x 12 x 2048 = 503,316,480.
uint64_t FFTCUDAWorkload::compute_work() const { return fft_work(total_, fft_size_); }

}  // namespace quillmark
