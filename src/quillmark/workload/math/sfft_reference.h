// What the GPU SFFT workloads share, whatever their back end: the test signal,
// the twiddle table their "fft" kernels read, the work count, the CPU reference
// of a signal transformed in independent blocks, and the check of a device's
// output against it.
#ifndef QUILLMARK_WORKLOAD_MATH_SFFT_REFERENCE_H_
#define QUILLMARK_WORKLOAD_MATH_SFFT_REFERENCE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "quillmark/workload/math/fft1d.h"

namespace quillmark {

// The FFT test signal shared by the GPU SFFT workloads: the CPU SFFT workload's
// input (fft1d_test_signal).
struct FFTData {
  // Resizes data to n values and fills them with the signal.
  template <typename T>
  static void load(size_t n, std::vector<Complex<T>>* data);
};

// The n / 2 twiddles e^(-2 pi i k / n), k = 0 .. n / 2 - 1, of the GPU "fft"
// kernels: the angle steps by -2 pi / n rounded to float and is accumulated in
// float, as every back end has always computed it.
std::vector<Complex<float>> fft_twiddles(size_t n);

// 5 n log2(n) (count / n): the operations of count / n transforms of n points,
// log2 being the index of the highest set bit of n (n at least 1).
uint64_t fft_work(size_t count, size_t n);

// The forward transform (no scaling) of every block of n values of `input` by
// the portable CPU transform; n is a power of two and divides the input's
// length (a programming error otherwise, which stops the process).
std::vector<Complex<float>> fft_reference_blocks(const std::vector<Complex<float>>& input,
                                                 size_t n);

// Whether every value of `output` lies within 0.005 of the value of
// `reference` at the same index, in both parts; the vectors have one length.
// The first value outside (a NaN included) is logged at INFO.
bool fft_outputs_match(const std::vector<Complex<float>>& output,
                       const std::vector<Complex<float>>& reference);

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_MATH_SFFT_REFERENCE_H_
