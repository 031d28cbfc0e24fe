// The Metal SGEMM workload.
#include "quillmark/workload/metal/gemm_metal_workload.h"

#include <cstring>
#include <stdexcept>

namespace quillmark {

std::unique_ptr<Workload> GEMMMetalWorkload::factory(SectionType /*section*/,
                                                     const WorkloadOptions* options) {
  // Order 1024 gives 1024 × 1024 matrices of 4,194,304 bytes each.
  return std::unique_ptr<Workload>(new GEMMMetalWorkload(options, 1024));
}

GEMMMetalWorkload::GEMMMetalWorkload(const WorkloadOptions* options, int n)
    : MetalWorkload(options), data_(n) {
  data_.randomize(0);
  metal_layer::MTLCompileOptions compile;
  compile.fast_math_enabled = true;
  library_ = build_library("workload/metal/gemm.metal", compile);
  // A library without "sgemm" throws here, naming the library path, before any buffer is made.
  function_ = library_->new_function_with_name("sgemm");
  if (!function_) throw std::runtime_error("Metal function \"sgemm\" is not in " + library_path_);
  data_.randomize(0);
  // Widened to 64 bits before multiplying so large orders do not overflow int: 1024 × 1024 × 4 =
  // 4,194,304.
  const uint64_t bytes = static_cast<uint64_t>(n) * static_cast<uint64_t>(n) * sizeof(float);
  std::memset(data_.C.get(), 0, bytes);
  // Set before the buffers below so they are created with shared storage; upload then has nothing
  // to copy.
  resource_options_ = metal_layer::kMTLResourceStorageModeShared;
  a_buffer_ = new_buffer(data_.A.get(), bytes);
  b_buffer_ = new_buffer(data_.B.get(), bytes);
  c_buffer_ = new_buffer(bytes);
  // The order reaches the kernel as a 4-byte int32_t in its own buffer at index 3.
  const int32_t order = n;
  n_buffer_ = new_buffer(&order, sizeof order);
}

uint64_t GEMMMetalWorkload::compute_work() const {
  const uint64_t n = static_cast<uint64_t>(data_.n);
  // 2 × 1024^3 = 2,147,483,648, past the int32 range, hence the 64-bit arithmetic.
  return 2 * n * n * n;
}

MTLSize GEMMMetalWorkload::threadgroups(int n) {
  // Ceiling division: n = 1000 gives (1000 + 15) / 16 = 63 groups, covering 1008 rows and columns;
  // n = 1024 gives 64.
  const uint64_t groups = (static_cast<uint64_t>(n) + 15) / 16;
  return {groups, groups, 1};
}

void GEMMMetalWorkload::reset(int /*tid*/) {}

void GEMMMetalWorkload::worker(int /*tid*/) {
  std::shared_ptr<metal_layer::MTLCommandBuffer> buffer = queue().command_buffer();
  std::shared_ptr<metal_layer::MTLComputeCommandEncoder> encoder =
      buffer->compute_command_encoder();
  encoder->set_compute_pipeline_state(new_pipeline("sgemm"));
  encoder->set_buffer(a_buffer_, 0, 0);
  encoder->set_buffer(b_buffer_, 0, 1);
  encoder->set_buffer(c_buffer_, 0, 2);
  encoder->set_buffer(n_buffer_, 0, 3);
  // The 16 × 16 threadgroup must match the 16 used in threadgroups(), or the grid would not cover
  // n.
  encoder->dispatch_threadgroups(threadgroups(data_.n), {16, 16, 1});
  encoder->end_encoding();
  // Waiting makes each iteration include the kernel's completion.
  commit_and_wait(*buffer, "sgemm");
}

uint64_t GEMMMetalWorkload::upload() {
  // For n = 1024: 3 × 4,194,304 + 4 = 12,582,916 bytes.
  return a_buffer_->length() + b_buffer_->length() + c_buffer_->length() + n_buffer_->length();
}

uint64_t GEMMMetalWorkload::download() {
  // synchronize comes before the copy so the CPU sees the GPU's result.
  synchronize(c_buffer_);
  std::memcpy(data_.C.get(), c_buffer_->contents(), c_buffer_->length());
  return c_buffer_->length();
}

}  // namespace quillmark
