// The Metal SFFT workload.
#include "quillmark/workload/metal/fft_metal_workload.h"

#include <cstring>
#include <stdexcept>

#include "base/logging.h"
#include "quillmark/workload/math/sfft_reference.h"

namespace quillmark {

namespace {

// Serves both as the lowest transform size check_sizes accepts and as the first span stage_sizes
// returns, so raising it moves where the "fft" dispatches begin.
constexpr uint32_t kMinFFTSize = 16;  // "fft8" does spans 2 to 8; "fft" starts at 16

// The sizes the constructor takes, or std::invalid_argument.
void check_sizes(size_t total, size_t fft_size) {
  // n & (n - 1) clears the lowest set bit, so it is zero only for powers of two: 64 & 63 = 0
  // passes, while 48 & 47 = 32 is refused.
  if (fft_size < kMinFFTSize || (fft_size & (fft_size - 1)) != 0) {
    throw std::invalid_argument("SFFT transform size must be a power of two of at least 16: " +
                                std::to_string(fft_size));
  }
  // A whole multiple keeps every block complete, and because fft_size is at least 16 it also makes
  // total / 4 and total / 2 exact; the 2^31 cap lets total_ and the kernel arguments fit in
  // uint32_t.
  if (total == 0 || total % fft_size != 0 || total > 0x7fffffffu) {
    throw std::invalid_argument(
        "SFFT value count must be a positive multiple of the transform size below 2^31: " +
        std::to_string(total));
  }
}

void set_uint(metal_layer::MTLComputeCommandEncoder& encoder, uint32_t value, uint32_t index) {
  encoder.set_bytes(&value, sizeof value, index);
}

}  // namespace

std::unique_ptr<Workload> FFTMetalWorkload::factory(SectionType /*section*/,
                                                    const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new FFTMetalWorkload(options, kTotal, kFFTSize));
}

FFTMetalWorkload::FFTMetalWorkload(const WorkloadOptions* options, size_t total, size_t fft_size)
    : MetalWorkload(options) {
  // Runs before the casts and before any library or buffer is made, so bad sizes throw without
  // device work.
  check_sizes(total, fft_size);
  total_ = static_cast<uint32_t>(total);
  fft_size_ = static_cast<uint32_t>(fft_size);
  metal_layer::MTLCompileOptions compile;
  compile.fast_math_enabled = true;
  library_ = build_library("workload/metal/fft.metal", compile);
  add_function("reorder", true, 1, {1, 1, 1});
  add_function("fft8", true, 1, {1, 1, 1});
  add_function("fft", true, 1, {1, 1, 1});

  // The twiddles depend only on fft_size and go to the device once, in twiddle_buffer_ below;
  // upload never touches them.
  twiddles_ = fft_twiddles(fft_size);
  FFTData::load<float>(total, &input_);
  // output_ is zeroed on the host only; output_buffer_ below is made without host data.
  output_.assign(total, Complex<float>{0.0f, 0.0f});

  twiddle_buffer_ = new_buffer(twiddles_.data(), twiddles_.size() * sizeof(Complex<float>));
  input_buffer_ = new_buffer(input_.data(), input_.size() * sizeof(Complex<float>));
  output_buffer_ = new_buffer(output_.size() * sizeof(Complex<float>));
}

uint64_t FFTMetalWorkload::compute_work() const { return fft_work(total_, fft_size_); }

std::vector<uint32_t> FFTMetalWorkload::stage_sizes(uint32_t fft_size) {
  QM_CHECK_TEXT(fft_size >= kMinFFTSize, "fft_size >= 16");
  std::vector<uint32_t> sizes;
  // uint64_t keeps the doubling from wrapping: with fft_size 2^31 a uint32_t span would reach
  // 2^32, wrap to 0 and never stop. For 4096 the spans are 16, 32, ..., 4096, nine in all.
  for (uint64_t span = kMinFFTSize; span <= fft_size; span *= 2) {
    sizes.push_back(static_cast<uint32_t>(span));
  }
  return sizes;
}

bool FFTMetalWorkload::skip_local_size(const std::string& name, MTLSize size) {
  // 32 bytes of threadgroup memory per thread: width 1023 asks for 32736 bytes and is kept, width
  // 1024 asks for 32768 and is skipped, for every function.
  if (size.width * 32 > kMaxThreadgroupMemory) return true;
  return name == "fft8" && size.width % 2 != 0;
}

void FFTMetalWorkload::setup_function(const std::string& name, bool use_size, MTLSize size) {
  MetalFunction& record = get_config(name);
  // Without use_size, the size last stored for this function is reused.
  const MTLSize t = use_size ? size : record.threads_per_threadgroup;
  uint64_t threads = 0;
  metal_layer::MTLComputeCommandEncoder& e = encoder();
  if (name == "reorder") {
    threads = total_;
    e.set_buffer(input_buffer_, 0, 0);
    set_uint(e, fft_size_, 1);
    set_uint(e, total_, 2);
    e.set_buffer(output_buffer_, 0, 3);
  } else if (name == "fft8") {
    threads = total_ / 4;
    e.set_buffer(output_buffer_, 0, 0);
    set_uint(e, total_ / 4, 1);
    // Matches the 32 bytes a thread checked in skip_local_size: width 64 reserves 2048 bytes at
    // index 0.
    e.set_threadgroup_memory_length(t.width * 32, 0);
  } else if (name == "fft") {
    threads = total_ / 2;
    // Index 1, the span, is left unbound here; run_function sets it after each setup.
    set_uint(e, total_, 0);
    set_uint(e, fft_size_, 2);
    e.set_buffer(twiddle_buffer_, 0, 3);
    e.set_buffer(output_buffer_, 0, 4);
  } else {
    // Unknown names leave the record unchanged.
    return;
  }
  record.threads_per_threadgroup = t;
  // Storing t lets later calls without use_size fall back to it.
  record.threadgroups = generate_global_size({threads, 1, 1}, t, true);
}

void FFTMetalWorkload::run_function(const std::string& name, bool use_size, MTLSize size) {
  // When use_size is false this t is still passed on, but setup_function then uses the stored size
  // instead.
  const MTLSize t = use_size ? size : MTLSize{1, 1, 1};
  if (name != "fft") {
    MetalWorkload::run_function(name, use_size, t);
    return;
  }
  // Each span needs a different constant at index 1, so each gets its own encoder, set up afresh
  // and committed before the next; the order is ascending, as stage_sizes returns it.
  for (uint32_t span : stage_sizes(fft_size_)) {
    init_encoder(name);
    setup_function(name, use_size, t);
    set_uint(encoder(), span, 1);
    commit_buffer_encoder(name);
  }
}

uint64_t FFTMetalWorkload::upload() {
  const uint64_t bytes = input_.size() * sizeof(Complex<float>);
  std::memcpy(input_buffer_->contents(), input_.data(), bytes);
  // Tells Metal which bytes the CPU wrote, so the device copy of the buffer is refreshed before
  // use.
  input_buffer_->did_modify_range(0, bytes);
  auto buffer = queue().command_buffer();
  metal_upload_resource(this, *buffer, input_buffer_, "upload_float_buffer");
  // Waiting makes the upload complete before returning; with the default sizes the count is
  // 8,388,608 × 8 = 67,108,864 bytes.
  commit_and_wait(*buffer, "upload");
  return bytes;
}

uint64_t FFTMetalWorkload::download() {
  const uint64_t bytes = output_.size() * sizeof(Complex<float>);
  // synchronize comes before the copy so the CPU reads what the GPU wrote.
  synchronize(output_buffer_);
  std::memcpy(output_.data(), output_buffer_->contents(), bytes);
  return bytes;
}

bool FFTMetalWorkload::validate() {
  return fft_outputs_match(output_, fft_reference_blocks(input_, fft_size_));
}

}  // namespace quillmark
