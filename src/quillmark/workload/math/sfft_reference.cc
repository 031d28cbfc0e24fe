// The shared pieces of the GPU SFFT workloads.
#include "quillmark/workload/math/sfft_reference.h"

#include <cmath>

#include "base/logging.h"
#include "quillmark/workload/math/fft1d_workload.h"

namespace quillmark {

namespace {

// An absolute bound, applied to the real and imaginary parts separately.
constexpr float kFFTTolerance = 0.005f;

// Shifts n right until it is zero and counts the shifts after the first: 12 takes four shifts and
// gives 3, and 0 gives -1.
int log2_floor(size_t n) {
  int bits = -1;
  while (n != 0) {
    n >>= 1;
    ++bits;
  }
  return bits;
}

}  // namespace

template <>
void FFTData::load<float>(size_t n, std::vector<Complex<float>>* data) {
  data->resize(n);
  fft1d_test_signal(data->data(), n);
}

std::vector<Complex<float>> fft_twiddles(size_t n) {
  // n goes to float before the division, which is done in double and then rounded to float.
  const float step = static_cast<float>(-6.283185307179586 / static_cast<double>(float(n)));
  // n / 2 entries, so n = 1 gives an empty table.
  std::vector<Complex<float>> twiddles(n / 2);
  float angle = 0.0f;
  for (Complex<float>& w : twiddles) {
    w = {std::cos(angle), std::sin(angle)};
    // Summing in float rather than computing k x step lets the rounding error grow with k.
    angle = angle + step;
  }
  return twiddles;
}

uint64_t fft_work(size_t count, size_t n) {
  QM_CHECK(n >= 1);
  const uint64_t chunk = n;
  // Only whole blocks count; count = 4096 and n = 1024 give 5 x 1024 x 10 x 4 = 204800, and any
  // partial block is dropped.
  return 5 * chunk * static_cast<uint64_t>(log2_floor(n)) * (count / n);
}

std::vector<Complex<float>> fft_reference_blocks(const std::vector<Complex<float>>& input,
                                                 size_t n) {
  // Power of two means exactly one bit is set, which is why n & (n - 1) must be zero.
  QM_CHECK(n >= 1 && (n & (n - 1)) == 0 && input.size() % n == 0);
  const FFT1D<float> fft(n, kFFT1DForward);
  std::vector<Complex<float>> reference(input.size(), Complex<float>{0.0f, 0.0f});
  // Each block of n values is transformed on its own from input into the same offset of reference.
  for (size_t c = 0; c < input.size(); c += n) fft.fft1d(reference.data() + c, input.data() + c);
  return reference;
}

bool fft_outputs_match(const std::vector<Complex<float>>& output,
                       const std::vector<Complex<float>>& reference) {
  QM_CHECK(output.size() == reference.size());
  for (size_t i = 0; i < output.size(); ++i) {
    // Written so that a NaN fails the check too.
    if (!(std::fabs(output[i].re - reference[i].re) <= kFFTTolerance) ||
        !(std::fabs(output[i].im - reference[i].im) <= kFFTTolerance)) {
      // Only the first mismatch is logged, because the function returns at once.
      QM_LOG(kInfo) << "FFT value " << i << " is (" << output[i].re << ", " << output[i].im
                    << "), expected (" << reference[i].re << ", " << reference[i].im << ")";
      return false;
    }
  }
  return true;
}

}  // namespace quillmark
