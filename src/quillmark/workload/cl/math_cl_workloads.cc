// SFFT, SGEMM and clFFT on OpenCL. Transfers are enqueued without blocking and
// followed by a finish, as in the other OpenCL workloads.
#include "quillmark/workload/cl/math_cl_workloads.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "base/float_util.h"
#include "base/logging.h"
#include "ferrite/cl/build_lock.h"

namespace quillmark {

namespace {

// Every device buffer in this file is created read-write with these flags.
constexpr cl_mem_flags kBufferFlags = CL_MEM_READ_WRITE;
// Tolerance for float_eq in SGEMM validation, in units in the last place of each element.
constexpr unsigned long kGEMMUlps = 500;
// Side of the square SGEMM work-group, so each group has 16 x 16 = 256 work-items.
constexpr size_t kGEMMGroup = 16;

// Passes the value as a 4-byte int32_t kernel argument, whatever the caller's integer type.
void set_int(ferrite::Kernel& kernel, unsigned index, int32_t value) {
  kernel.set_argument(index, sizeof(value), &value);
}

}  // namespace

// SFFT

std::unique_ptr<Workload> FFTCLWorkload::factory(SectionType /*section*/,
                                                 const WorkloadOptions* options) {
  // The defaults give 8388608 / 4096 = 2048 independent blocks.
  return std::unique_ptr<Workload>(new FFTCLWorkload(options, kSize, kChunkSize));
}

// quarter_size_ is computed before the checks run; with the defaults it is 8388608 / 4 = 2097152.
FFTCLWorkload::FFTCLWorkload(const WorkloadOptions* options, size_t size, size_t chunk_size)
    : CLWorkload(options),
      size_(static_cast<int32_t>(size)),
      chunk_size_(static_cast<int32_t>(chunk_size)),
      quarter_size_(static_cast<int32_t>(size / 4)) {
  // The "fft" passes start at span 16, so a smaller chunk would leave them with no pass at all.
  QM_CHECK_TEXT(chunk_size >= 16, "fft_size <= chunk_size_");
  // A power of two has a single bit set, so x & (x - 1) is zero, e.g. 4096 & 4095 == 0; zero is
  // already excluded above.
  QM_CHECK((chunk_size & (chunk_size - 1)) == 0);
  // Whole blocks only. The 2^30 bound keeps size inside the int32_t fields and kernel arguments.
  QM_CHECK(size > 0 && size % chunk_size == 0 && size <= (size_t{1} << 30));
  // Kernels are registered in dispatch order: reorder into the work buffer, then fft8, then the
  // span passes of fft.
  program_ = build_program("workload/cl/fft.cl", "");
  add_kernel("reorder", true, true, {1, 1, 1});
  add_kernel("fft8", true, true, {1, 1, 1});
  add_kernel("fft", true, true, {1, 1, 1});

  twiddles_ = fft_twiddles(chunk_size);
  FFTData::load<float>(size, &input_);
  // Zero-filled and sized so download can read size values from the work buffer.
  output_.assign(size, Complex<float>{0.0f, 0.0f});

  twiddle_buffer_ = ferrite::DeviceBuffer<Complex<float>>(context_, twiddles_.size(), kBufferFlags);
  input_buffer_ = ferrite::DeviceBuffer<Complex<float>>(context_, size, kBufferFlags);
  // reorder copies from input_buffer_ into work_buffer_, and every later kernel transforms
  // work_buffer_ in place.
  work_buffer_ = ferrite::DeviceBuffer<Complex<float>>(context_, size, kBufferFlags);
}

void FFTCLWorkload::setup_kernel(ferrite::Kernel& kernel) {
  const std::string name = kernel.get_function_name();
  CLKernelConfig& config = get_kernel_config(kernel);
  config.dimensions = 1;
  if (name == "reorder") {
    // One work-item per complex value.
    config.global_size = {static_cast<size_t>(size_), 1, 1};
    kernel.set_argument(0, input_buffer_);
    kernel.set_argument(1, work_buffer_);
    set_int(kernel, 2, size_);
    set_int(kernel, 3, chunk_size_);
  } else if (name == "fft8") {
    // Each fft8 work-item handles kValuesPerWorkItem = 4 values, hence size / 4 items.
    config.global_size = {static_cast<size_t>(quarter_size_), 1, 1};
    kernel.set_argument(0, work_buffer_);
    // Argument 1 is left unset here; run_kernel sets it to local memory sized by the chosen
    // work-group.
    set_int(kernel, 2, quarter_size_);
  } else if (name == "fft") {
    // One work-item per butterfly pair. Argument 1, the span, is set per pass in run_kernel.
    config.global_size = {static_cast<size_t>(size_) / 2, 1, 1};
    set_int(kernel, 0, size_);
    set_int(kernel, 2, chunk_size_);
    kernel.set_argument(3, twiddle_buffer_);
    kernel.set_argument(4, work_buffer_);
    // Cleared first, so calling setup again does not duplicate spans. For chunk 4096 the spans are
    // 16, 32 ... 4096, which is 9 passes.
    pass_sizes_.clear();
    for (int span = 16; span <= chunk_size_; span *= 2) pass_sizes_.push_back(span);
  }
}

bool FFTCLWorkload::skip_local_size(const std::string& name, LocalSize local) {
  // For example, a local width of 3 is skipped and a width of 4 is tried.
  return name == "fft8" && local[0] % 2 != 0;
}

ferrite::Event FFTCLWorkload::run_kernel(ferrite::Kernel& kernel, LocalSize& local) {
  const std::string name = kernel.get_function_name();
  CLKernelConfig& config = get_kernel_config(kernel);
  // An all-zero local size is passed as nullptr, which lets the OpenCL runtime pick the
  // work-group.
  const bool none = local[0] == 0 && local[1] == 0 && local[2] == 0;
  size_t* local_arg = none ? nullptr : local.data();
  // The padded global size is stored back into the kernel's config.
  config.global_size = pad_global_size(config.global_size, local);
  if (name == "fft8") {
    // Example: a local width of 64 needs 64 x 4 x 8 = 2048 bytes.
    const size_t bytes = local[0] * values_per_work_item_ * sizeof(Complex<float>);
    // Under OpenCL, a null value with a size reserves that much local memory per work-group.
    kernel.set_argument(1, bytes, nullptr);
  }
  if (name != "fft") {
    return queue_.enqueue_kernel(kernel, config.dimensions, nullptr, config.global_size.data(),
                                 local_arg);
  }
  ferrite::Event last(kernel);
  // OpenCL captures argument values at enqueue, so changing the span between enqueues gives each
  // dispatch its own pass.
  for (int span : pass_sizes_) {
    set_int(kernel, 1, span);
    last = queue_.enqueue_kernel(kernel, config.dimensions, nullptr, config.global_size.data(),
                                 local_arg);
  }
  return last;
}

// With the defaults this returns 2048 x 8 + 8388608 x 8 = 67125248 bytes.
uint64_t FFTCLWorkload::upload() {
  const size_t twiddle_bytes = twiddles_.size() * sizeof(Complex<float>);
  const size_t input_bytes = input_.size() * sizeof(Complex<float>);
  write_buffer(queue_, twiddle_buffer_, twiddles_.data(), twiddle_bytes);
  write_buffer(queue_, input_buffer_, input_.data(), input_bytes);
  // The writes are enqueued without blocking, so finish makes upload return only after the data
  // has reached the device.
  queue_.finish();
  return twiddle_bytes + input_bytes;
}

uint64_t FFTCLWorkload::download() {
  const size_t bytes = output_.size() * sizeof(Complex<float>);
  // The result is read from work_buffer_, where the last fft pass left it.
  read_buffer(queue_, work_buffer_, output_.data(), bytes);
  queue_.finish();
  return bytes;
}

bool FFTCLWorkload::validate() {
  // The reference transforms the host input block by block, using the same chunk size as the
  // device.
  return fft_outputs_match(output_, fft_reference_blocks(input_, static_cast<size_t>(chunk_size_)));
}

// SGEMM

std::unique_ptr<Workload> GEMMCLWorkload::factory(SectionType /*section*/,
                                                  const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new GEMMCLWorkload(options, kSize));
}

namespace {

// This runs in the member initialiser, so a bad n throws before data_ allocates anything. 1290
// passes: 2 x 1290^3 = 4293378000 < 2^32. For 1291 the product is 4303370342, which does not fit.
int checked_gemm_size(int n) {
  if (n < 1 || n > GEMMCLWorkload::kMaxSize) {
    throw std::invalid_argument("SGEMM size " + std::to_string(n) + " is outside 1.." +
                                std::to_string(GEMMCLWorkload::kMaxSize));
  }
  return n;
}

}  // namespace

GEMMCLWorkload::GEMMCLWorkload(const WorkloadOptions* options, int n)
    : CLWorkload(options), data_(checked_gemm_size(n)) {
  data_.randomize(0);
  // The element count is computed in size_t, not int.
  const size_t elements = static_cast<size_t>(n) * static_cast<size_t>(n);
  a_buffer_ = ferrite::DeviceBuffer<float>(context_, elements, kBufferFlags);
  b_buffer_ = ferrite::DeviceBuffer<float>(context_, elements, kBufferFlags);
  c_buffer_ = ferrite::DeviceBuffer<float>(context_, elements, kBufferFlags);
  program_ = build_program("workload/cl/gemm.cl", "");
  // SGEMM uses this single kernel directly from worker instead of the registered-kernel path used
  // by SFFT.
  kernel_ = program_.kernel("sgemm");
}

uint64_t GEMMCLWorkload::compute_work() const {
  const uint32_t n = static_cast<uint32_t>(data_.n);
  // The product is computed in 32-bit unsigned arithmetic, which is why kMaxSize exists; n = 1024
  // gives 2147483648.
  return static_cast<uint64_t>(2u * n * n * n);
}

void GEMMCLWorkload::reset(int /*tid*/) {
  // Finishing first ensures no pending transfer still touches host C while it is cleared; a C
  // uploaded after this starts at zero.
  queue_.finish();
  std::memset(data_.C.get(), 0, sizeof(float) * data_.n * data_.n);
}

void GEMMCLWorkload::worker(int /*tid*/) {
  kernel_.set_argument(0, a_buffer_);
  kernel_.set_argument(1, b_buffer_);
  kernel_.set_argument(2, c_buffer_);
  set_int(kernel_, 3, data_.n);
  // The work-group is fixed; the range is padded to it and the kernel leaves
  // the padding alone, so any n works.
  LocalSize local = {kGEMMGroup, kGEMMGroup, 1};
  const size_t n = static_cast<size_t>(data_.n);
  // Example: n = 1000 pads to 1008 x 1008, which is 63 groups per side.
  LocalSize global = pad_global_size({n, n, 1}, local);
  queue_.enqueue_kernel(kernel_, 2, nullptr, global.data(), local.data());
  // Blocking here makes worker's duration cover the whole product.
  queue_.finish();
}

uint64_t GEMMCLWorkload::upload() {
  const size_t bytes = sizeof(float) * data_.n * data_.n;
  write_buffer(queue_, a_buffer_, data_.A.get(), bytes);
  write_buffer(queue_, b_buffer_, data_.B.get(), bytes);
  write_buffer(queue_, c_buffer_, data_.C.get(), bytes);
  queue_.finish();
  // For n = 1024 that is 3 x 4194304 = 12582912 bytes.
  return 3 * static_cast<uint64_t>(bytes);
}

uint64_t GEMMCLWorkload::download() {
  const size_t bytes = sizeof(float) * data_.n * data_.n;
  // Only C comes back; A and B are unchanged on the host.
  read_buffer(queue_, c_buffer_, data_.C.get(), bytes);
  queue_.finish();
  return bytes;
}

bool GEMMCLWorkload::validate() {
  const size_t n = static_cast<size_t>(data_.n);
  GEMMData<float> reference(data_.n);
  // reference.A = A, reference.B = B transposed (in 8 x 8 blocks), reference.C = 0.
  std::memcpy(reference.A.get(), data_.A.get(), sizeof(float) * n * n);
  for (size_t i0 = 0; i0 < n; i0 += 8) {
    for (size_t j0 = 0; j0 < n; j0 += 8) {
      // The i < n and j < n bounds handle the last partial block. With n = 10, the second block
      // covers indices 8..9 only.
      for (size_t i = i0; i < i0 + 8 && i < n; ++i) {
        for (size_t j = j0; j < j0 + 8 && j < n; ++j) reference.B[j * n + i] = data_.B[i * n + j];
      }
    }
  }
  std::memset(reference.C.get(), 0, sizeof(float) * n * n);
  // Both operands are not transposed here, so the reference computes A x (B transposed).
  gemm_block_kernel<float>(kGEMMRowMajor, kGEMMNoTranspose, kGEMMNoTranspose, n, reference.A.get(),
                           reference.B.get(), reference.C.get(), 0);
  for (size_t i = 0; i < n * n; ++i) {
    // Stops at the first element out of tolerance and logs only that one.
    if (!float_eq(data_.C[i], reference.C[i], kGEMMUlps)) {
      QM_LOG(kInfo) << "SGEMM element " << i << " is " << data_.C[i] << ", expected "
                    << reference.C[i];
      return false;
    }
  }
  return true;
}

// clFFT

std::unique_ptr<Workload> CLFFT_CLWorkload::factory(SectionType /*section*/,
                                                    const WorkloadOptions* options) {
  // With the defaults, compute_work is 5 x 4096 x 12 x 2048 = 503316480.
  return std::unique_ptr<Workload>(
      new CLFFT_CLWorkload(options, FFTCLWorkload::kSize, kTransformSize));
}

// The plan length is size; transform_size only enters compute_work.
CLFFT_CLWorkload::CLFFT_CLWorkload(const WorkloadOptions* options, size_t size,
                                   size_t transform_size)
    : CLWorkload(options), size_(size), transform_size_(transform_size) {
  QM_CHECK(size > 0 && transform_size > 0);
  input_.resize(size);
  for (size_t i = 0; i < size; ++i) {
    float sum = 0.0f;
    // Each sample is the sum of nine sines at 10, 20 ... 90 degrees per index, with a zero
    // imaginary part.
    for (int k = 1; k <= 9; ++k) {
      // Whole degrees, so the angle is exact in double for every index used.
      const double degrees = static_cast<double>(10 * k) * static_cast<double>(i);
      // The constant converts degrees to radians (pi / 180).
      sum += static_cast<float>(std::sin(degrees * 0.017453292519943295));
    }
    input_[i] = {sum, 0.0f};
  }
  output_.assign(size, Complex<float>{0.0f, 0.0f});
  input_buffer_ = ferrite::DeviceBuffer<Complex<float>>(context_, size, kBufferFlags);
  output_buffer_ = ferrite::DeviceBuffer<Complex<float>>(context_, size, kBufferFlags);

  std::memset(&setup_data_, 0, sizeof(setup_data_));
  setup_data_.major = 2;
  setup_data_.minor = 8;
  setup_data_.patch = 0;
  setup_data_.debugFlags = 0;
  check(clfftSetup(&setup_data_), "clfftSetup");
  const size_t lengths[1] = {size};
  // plan_created_ guards baking, enqueueing and destroying the plan. If creation fails, the
  // constructor returns here with failed_ set.
  plan_created_ = check(clfftCreateDefaultPlan(&plan_, context_.handle(), CLFFT_1D, lengths),
                        "clfftCreateDefaultPlan");
  if (!plan_created_) return;
  check(clfftSetPlanPrecision(plan_, CLFFT_SINGLE), "clfftSetPlanPrecision");
  check(clfftSetLayout(plan_, CLFFT_COMPLEX_INTERLEAVED, CLFFT_COMPLEX_INTERLEAVED),
        "clfftSetLayout");
  check(clfftSetResultLocation(plan_, CLFFT_OUTOFPLACE), "clfftSetResultLocation");
  cl_command_queue queue = queue_.handle();
  // Baking builds the library's kernels: like our own builds, one process at
  // a time fills the kernel cache.
  const ferrite::BuildLock lock;
  // Baking uses the workload's own queue.
  check(clfftBakePlan(plan_, 1, &queue, nullptr, nullptr), "clfftBakePlan");
}

CLFFT_CLWorkload::~CLFFT_CLWorkload() {
  // clfftSetup is called in every constructor, so teardown is unconditional while destroy depends
  // on the plan.
  if (plan_created_) check(clfftDestroyPlan(&plan_), "clfftDestroyPlan");
  clfftTeardown();
}

// failed_ is never cleared once set, so one failure makes every later validate false.
bool CLFFT_CLWorkload::check(clfftStatus status, const char* call) {
  if (status == CLFFT_SUCCESS) return true;
  QM_LOG(kFatal) << call << " failed!";
  failed_ = true;
  return false;
}

// Nothing needs clearing, because each transform fully overwrites output_buffer_.
void CLFFT_CLWorkload::reset(int /*tid*/) {}

void CLFFT_CLWorkload::worker(int /*tid*/) {
  // Without a plan there is nothing to enqueue; the failure is already recorded.
  if (plan_created_) {
    cl_command_queue queue = queue_.handle();
    cl_mem in = input_buffer_.handle();
    cl_mem out = output_buffer_.handle();
    check(clfftEnqueueTransform(plan_, CLFFT_FORWARD, 1, &queue, 0, nullptr, nullptr, &in, &out,
                                nullptr),
          "clfftEnqueueTransform");
  }
  // The finish runs even without a plan, so worker still waits for anything queued.
  queue_.finish();
}

uint64_t CLFFT_CLWorkload::upload() {
  // Complex<float> is 8 bytes here, so the default size uploads 67108864 bytes.
  const size_t bytes = input_.size() * sizeof(Complex<float>);
  write_buffer(queue_, input_buffer_, input_.data(), bytes);
  queue_.finish();
  return bytes;
}

uint64_t CLFFT_CLWorkload::download() {
  const size_t bytes = output_.size() * sizeof(Complex<float>);
  // Reads the out-of-place result buffer, not the input buffer.
  read_buffer(queue_, output_buffer_, output_.data(), bytes);
  queue_.finish();
  return bytes;
}

}  // namespace quillmark
