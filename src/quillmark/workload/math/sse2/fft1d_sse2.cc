// The common base of the SIMD FFT classes: the level tables, the table-driven
// bit-reversed copy and the transform driver that the SSE3, AVX, AVX2 and AVX-512
// classes share. Nothing here needs more than the x86-64 baseline.
#include <cstdint>

#include "base/alloc.h"
#include "quillmark/workload/math/fft1d_simd.h"

namespace quillmark {

namespace {

// The 5-bit reversals of 0 .. 31.
constexpr uint8_t kReverse5[32] = {0, 16, 8, 24, 4, 20, 12, 28, 2, 18, 10, 26, 6, 22, 14, 30,
                                   1, 17, 9, 25, 5, 21, 13, 29, 3, 19, 11, 27, 7, 23, 15, 31};

uint32_t reverse_bits(uint32_t value, int bits) {
  uint32_t result = 0;
  for (int i = 0; i < bits; ++i) {
    result = (result << 1) | (value & 1);
    value >>= 1;
  }
  return result;
}

}  // namespace

float* alloc_fft_table(size_t count) {
  if (count > SIZE_MAX / sizeof(float)) return nullptr;
  return reinterpret_cast<float*>(base::detail::alloc(count * sizeof(float), 64));
}

FFT1DSSE2<float>::FFT1DSSE2(size_t size, FFT1DType type) : FFT1D<float>(size, type) {
  if (size <= static_cast<size_t>(kLevelLimit)) return;
  const Complex<float>* w = twiddles();
  for (int level = 0; level < kLevels; ++level) {
    const size_t count = size_t{1} << level;
    level_re_[level] = alloc_fft_table(count);
    level_im_[level] = alloc_fft_table(count);
    // Without every table the stages read the twiddle table directly.
    if (level_re_[level] == nullptr || level_im_[level] == nullptr) return;
    if (level == 0) continue;
    const size_t step = size >> level;
    for (size_t j = 0; j < count / 2; ++j) {
      const Complex<float>& t = w[j * step];
      level_re_[level][2 * j] = level_re_[level][2 * j + 1] = t.re;
      level_im_[level][2 * j] = level_im_[level][2 * j + 1] = t.im;
    }
  }
  level_tables_ready_ = true;
}

FFT1DSSE2<float>::~FFT1DSSE2() {
  for (int level = 0; level < kLevels; ++level) {
    base::free(level_re_[level]);
    base::free(level_im_[level]);
  }
}

void FFT1DSSE2<float>::fft1d(Complex<float>* out, const Complex<float>* in) const {
  const size_t n = size();
  const int k = log2_size();
  if (n == 1) {
    out[0] = in[0];
  } else if (n < 32) {
    const int shift = 32 - k;
    uint32_t reversed = 0;
    for (size_t i = 0; i < n; ++i) {
      out[reversed >> shift] = in[i];
      uint32_t bit = 0x80000000u;
      while (reversed & bit) {
        reversed ^= bit;
        bit >>= 1;
      }
      reversed |= bit;
    }
  } else {
    // Index i = 32 * block + low: its reversal is rev5(low) above rev(block).
    const int high_bits = k - 5;
    const size_t blocks = n >> 5;
    for (size_t block = 0; block < blocks; ++block) {
      const uint32_t block_reversed = reverse_bits(static_cast<uint32_t>(block), high_bits);
      const Complex<float>* src = in + (block << 5);
      for (int low = 0; low < 32; ++low) {
        out[(static_cast<uint32_t>(kReverse5[low]) << high_bits) | block_reversed] = src[low];
      }
    }
  }
  fft1d_recursive(out, 0, n, 1);
  if (type() == kFFT1DInverse && n >= 2) divide_by_size(out, n);
}

void FFT1DSSE2<float>::divide_by_size(Complex<float>* data, size_t n) const {
  const float r = 1.0f / static_cast<float>(n);
  for (size_t i = 0; i < n; ++i) {
    data[i].re *= r;
    data[i].im *= r;
  }
}

}  // namespace quillmark
