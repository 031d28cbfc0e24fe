// The SFFT workload and its test signal.
#include "quillmark/workload/math/fft1d_workload.h"

#include <cmath>
#include <new>

#include "base/logging.h"

namespace quillmark {

namespace {

// Returns a 32-byte aligned array of `points` complex values. A null block throws only when points
// is nonzero; for zero points, whatever base::alloc gave back is returned unchanged.
base::AlignedArray<Complex<float>> alloc_signal(size_t points) {
  base::AlignedArray<Complex<float>> signal(base::alloc<Complex<float>>(points, 32));
  if (!signal && points != 0) throw std::bad_alloc();
  return signal;
}

}  // namespace

// Each x is 2 pi i / n and each y is 2 pi (n + i) / n, which is x plus one period. For 4 points, i
// = 1 gives x near pi / 2 and y near 5 pi / 2.
void fft1d_test_signal(Complex<float>* signal, size_t points) {
  // 6.2831854820251465 is 2 pi rounded to float, used as a double.
  const double n = static_cast<double>(points);
  const double inv = 1.0 / n;
  for (size_t i = 0; i < points; ++i) {
    const float x = static_cast<float>(static_cast<double>(i) * 6.2831854820251465 * inv);
    // points + i is rounded to float. It stays exact below 2^24, which covers the factory's 2^23
    // points, since the largest sum is 2^24 - 1.
    const float shifted = static_cast<float>(points + i);
    const float y = static_cast<float>(static_cast<double>(shifted) * 6.2831854820251465 * inv);
    signal[i].re = static_cast<float>(std::sin(static_cast<double>(x) * 11.0));
    signal[i].im = static_cast<float>(std::sin(static_cast<double>(y) * 11.0));
  }
}

FFT1DWorkloadBase::FFT1DWorkloadBase(SectionType section, const WorkloadOptions* options,
                                     size_t points, size_t fft_size)
    : CPUWorkload(section, options, CPUWorkload::processor_thread_governor),
      points_(points),
      fft_size_(fft_size) {}

// At the factory sizes, each 2048-point block counts 5 * 2048 * 11 = 112640. There are 8388608 /
// 2048 = 4096 blocks, so one worker counts 461373440.
uint64_t FFT1DWorkloadBase::compute_work() const {
  const size_t blocks = points_ / fft_size_;
  // 7.213475204444817 = 5 / ln 2: 5 n log2 n per block.
  const double n = static_cast<double>(fft_size_);
  // The double product is truncated toward zero once, not per block.
  const uint64_t work =
      static_cast<uint64_t>(n * 7.213475204444817 * std::log(n) * static_cast<double>(blocks));
  return work * static_cast<uint64_t>(workers());
}

FFT1DWorkload<float>::FFT1DWorkload(SectionType section, const WorkloadOptions* options,
                                    size_t points, size_t fft_size)
    : FFT1DWorkloadBase(section, options, points, fft_size) {
  // Runs after the base is built. fft_size > 0 is tested first, so the modulo never divides by
  // zero. Whether fft_size is a power of two is checked by the FFT1D constructor behind the
  // factory.
  QM_CHECK(fft_size > 0 && points % fft_size == 0);
  input_ = alloc_signal(points);
  // Each worker gets one fft_size buffer. Each block's result overwrites the one before, so only
  // the last block survives.
  outputs_.resize(workers());
  for (auto& output : outputs_) output = alloc_signal(fft_size);
  load_test_data();
  kernel_ = FFT1D<float>::factory(fft_size, kFFT1DForward);
}

FFT1DWorkload<float>::~FFT1DWorkload() = default;

std::unique_ptr<Workload> FFT1DWorkload<float>::factory(SectionType section,
                                                        const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new FFT1DWorkload<float>(section, options, kPoints, kFFTSize));
}

int FFT1DWorkload<float>::workload_id() const { return kWorkloadSFFT; }

WorkloadUnit FFT1DWorkload<float>::units() const { return kUnitFlops; }

void FFT1DWorkload<float>::load_test_data() { fft1d_test_signal(input_.get(), points()); }

// Nothing to restore: the input is only read, and each output is fully rewritten by every
// transform.
void FFT1DWorkload<float>::reset(int /*tid*/) {}

// All workers share kernel_ and input_ through const calls. Only outputs_[tid] is written.
void FFT1DWorkload<float>::worker(int tid) {
  Complex<float>* out = outputs_[tid].get();
  for (size_t start = 0; start < points(); start += fft_size()) {
    kernel_->fft1d(out, input_.get() + start);
  }
}

}  // namespace quillmark
