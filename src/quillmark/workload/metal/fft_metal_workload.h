// FFTMetalWorkload: SFFT (302) on Metal. Transforms a long complex test signal
// as independent forward FFTs of a fixed power-of-two size and checks every
// block against the CPU transform within 0.005. One iteration is one command
// buffer of 1 + 1 + log2(n / 8) dispatches: "reorder" (input to output buffer,
// bit-reversed per block), "fft8" (spans 2 to 8 in place, with threadgroup
// memory) and one "fft" dispatch per span from 16 up to the transform size.
// All three functions are tuned; the twiddle table is written once, at
// construction.
#ifndef QUILLMARK_WORKLOAD_METAL_FFT_METAL_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_METAL_FFT_METAL_WORKLOAD_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillmark/catalogue.h"
#include "quillmark/workload/math/fft1d.h"
#include "quillmark/workload/metal/metal_workload.h"

namespace quillmark {

class FFTMetalWorkload : public MetalWorkload {
 public:
  static constexpr size_t kTotal = 8388608;
  static constexpr size_t kFFTSize = 4096;
  // Threadgroup memory a threadgroup may ask for; "fft8" asks for 32 bytes a thread.
  static constexpr uint64_t kMaxThreadgroupMemory = 32767;

  // 8,388,608 values in transforms of 4096.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // fft_size must be a power of two of at least 16, and total a positive
  // multiple of it below 2^31; anything else throws std::invalid_argument.
  FFTMetalWorkload(const WorkloadOptions* options, size_t total, size_t fft_size);

  int workload_id() const override { return kWorkloadSFFT; }
  WorkloadUnit units() const override { return kUnitFlops; }
  // 5 n log2(n) (total / n), n being the transform size.
  uint64_t compute_work() const override;
  // Candidates whose "fft8" threadgroup memory (width x 32 bytes) would exceed
  // kMaxThreadgroupMemory, for every function; odd widths for "fft8", whose
  // pairs of threads must share a threadgroup.
  bool skip_local_size(const std::string& name, MTLSize size) override;
  // Threadgroups over total ("reorder"), total / 4 ("fft8") or total / 2
  // ("fft") threads, and the arguments; "fft"'s span (index 1) is bound per
  // dispatch by run_function.
  void setup_function(const std::string& name, bool use_size, MTLSize size) override;
  // "reorder" and "fft8": one dispatch; "fft": one dispatch per span of
  // stage_sizes(), each in its own encoder.
  void run_function(const std::string& name, bool use_size, MTLSize size) override;
  // The input into its buffer, then its upload kernel; total x 8 bytes.
  uint64_t upload() override;
  // The output buffer synchronised and copied out; total x 8 bytes.
  uint64_t download() override;
  // Every block of the output against the CPU transform of the input's block.
  bool validate() override;

  // The spans of the "fft" dispatches: 16, 32 ... fft_size.
  static std::vector<uint32_t> stage_sizes(uint32_t fft_size);

  uint32_t total() const { return total_; }
  uint32_t fft_size() const { return fft_size_; }
  const std::vector<Complex<float>>& input() const { return input_; }
  const std::vector<Complex<float>>& output() const { return output_; }
  const std::vector<Complex<float>>& twiddles() const { return twiddles_; }

 protected:
  std::vector<Complex<float>> output_;

 private:
  uint32_t total_;
  uint32_t fft_size_;
  std::vector<Complex<float>> twiddles_;
  std::vector<Complex<float>> input_;
  std::shared_ptr<metal_layer::MTLBuffer> twiddle_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> input_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> output_buffer_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_METAL_FFT_METAL_WORKLOAD_H_
