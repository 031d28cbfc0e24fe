// The SFFT workload (id 302): every worker transforms a fixed 8,388,608-point
// complex test signal in 2048-point blocks with the FFT class chosen for the
// processor, into its own output buffer. The GPU SFFT workloads use the same
// signal (fft1d_test_signal).
#ifndef QUILLMARK_WORKLOAD_MATH_FFT1D_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_MATH_FFT1D_WORKLOAD_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/alloc.h"
#include "quillmark/workload/cpu_workload.h"
#include "quillmark/workload/math/fft1d.h"

namespace quillmark {

// Fills signal[0 .. points - 1]: 11 periods of a sine over the whole signal in the
// real part, the same shifted by 11 whole periods (so equal but for rounding) in
// the imaginary part.
void fft1d_test_signal(Complex<float>* signal, size_t points);

// The sizes and the work of an SFFT run.
class FFT1DWorkloadBase : public CPUWorkload {
 public:
  FFT1DWorkloadBase(SectionType section, const WorkloadOptions* options, size_t points,
                    size_t fft_size);

  // 5 n log2 n per block of n points, for points / n blocks, times the workers.
  uint64_t compute_work() const override;

  size_t points() const { return points_; }
  size_t fft_size() const { return fft_size_; }

 private:
  size_t points_;
  size_t fft_size_;
};

template <typename T>
class FFT1DWorkload;

template <>
class FFT1DWorkload<float> : public FFT1DWorkloadBase {
 public:
  // The factory's values.
  static constexpr size_t kPoints = 8388608;
  static constexpr size_t kFFTSize = 2048;

  // points must be a multiple of fft_size, a power of two. Throws std::bad_alloc.
  FFT1DWorkload(SectionType section, const WorkloadOptions* options, size_t points,
                size_t fft_size);
  ~FFT1DWorkload() override;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);

  int workload_id() const override;
  // 0.1 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{1} << 20; }
  WorkloadUnit units() const override;
  void reset(int tid) override;
  // Transforms every block of the input into the worker's output buffer.
  void worker(int tid) override;

  const Complex<float>* input() const { return input_.get(); }
  const Complex<float>* output(int tid) const { return outputs_[tid].get(); }
  const FFT1D<float>& kernel() const { return *kernel_; }

 protected:
  virtual void load_test_data();

 private:
  base::AlignedArray<Complex<float>> input_;
  std::vector<base::AlignedArray<Complex<float>>> outputs_;
  std::unique_ptr<FFT1D<float>> kernel_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_MATH_FFT1D_WORKLOAD_H_
