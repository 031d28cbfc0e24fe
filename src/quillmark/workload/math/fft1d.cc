// The portable FFT and the factory that picks a SIMD class. The twiddles are built
// from an angle accumulated in float, and every butterfly rounds each product to
// float before its one addition: the GPU reference values depend on both, so
// neither may be "improved".
#include "quillmark/workload/math/fft1d.h"

#include <cmath>
#include <cstdint>

#include "base/cpu_features.h"
#include "base/logging.h"
#include "quillmark/workload/math/fft1d_simd.h"

namespace quillmark {

namespace {

// Sizes are tested as an int, as the twiddle indices are.
bool ispow2(size_t size) {
  if (size > static_cast<size_t>(INT32_MAX)) return false;
  const int n = static_cast<int>(size);
  return n > 0 && (n & (n - 1)) == 0;
}

// p = b * t; a = a + p; b = a - p (the old a).
void butterfly(Complex<float>* a, Complex<float>* b, const Complex<float>& t) {
  const float pre = b->re * t.re - b->im * t.im;
  const float pim = b->re * t.im + b->im * t.re;
  const float are = a->re;
  const float aim = a->im;
  a->re = are + pre;
  a->im = aim + pim;
  b->re = are - pre;
  b->im = aim - pim;
}

}  // namespace

std::unique_ptr<FFT1D<float>> FFT1D<float>::factory(size_t size, FFT1DType type) {
  if (base::is_avx512f_available()) return std::make_unique<FFT1DFloatAVX512>(size, type);
  // The AVX2 class's complex products are fused multiply-adds: a processor (or a
  // virtual machine) that reports AVX2 without FMA gets the AVX class instead.
  if (base::is_avx2_available() && base::is_fma_available()) {
    return std::make_unique<FFT1DFloatAVX2>(size, type);
  }
  if (base::is_avx_available()) return std::make_unique<FFT1DFloatAVX>(size, type);
  if (base::is_sse3_available()) return std::make_unique<FFT1DFloatSSE3>(size, type);
  return std::make_unique<FFT1D<float>>(size, type);
}

FFT1D<float>::FFT1D(size_t size, FFT1DType type) : size_(size), type_(type), log2_size_(0) {
  QM_CHECK(ispow2(size));
  while ((size_t{1} << log2_size_) < size_) ++log2_size_;
  precompute_w_factors();
}

FFT1D<float>::~FFT1D() = default;

void FFT1D<float>::precompute_w_factors() {
  const double d = type_ == kFFT1DForward ? -6.283185307179586 : 6.283185307179586;
  const float step = static_cast<float>(d / static_cast<double>(size_));
  w_.reset(new Complex<float>[size_]());
  // The angle of entry i is the float sum of i steps: the accumulated rounding is
  // part of the reference values.
  float angle = 0.0f;
  for (size_t i = 0; i < size_; ++i) {
    float s;
    float c;
    sincosf(angle, &s, &c);
    w_[i].re = c;
    w_[i].im = s;
    angle += step;
  }
}

void FFT1D<float>::fft1d(Complex<float>* out, const Complex<float>* in) const {
  const size_t n = size_;
  if (n == 1) {
    out[0] = in[0];
  } else {
    // A counter incremented in reversed bit order, read from its top k bits.
    const int shift = 32 - log2_size_;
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
  }
  fft1d_recursive(out, 0, n, 1);
  if (type_ == kFFT1DInverse && n >= 2) {
    const float r = 1.0f / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
      out[i].re *= r;
      out[i].im *= r;
    }
  }
}

void FFT1D<float>::fft1d_recursive2(Complex<float>* data, size_t offset) const {
  butterfly(&data[offset], &data[offset + 1], w_[0]);
}

void FFT1D<float>::fft1d_recursive4(Complex<float>* data, size_t offset, size_t /*n*/,
                                    size_t stride) const {
  fft1d_recursive2(data, offset);
  fft1d_recursive2(data, offset + 2);
  butterfly(&data[offset], &data[offset + 2], w_[0]);
  butterfly(&data[offset + 1], &data[offset + 3], w_[static_cast<int>(stride)]);
}

void FFT1D<float>::fft1d_recursive8(Complex<float>* data, size_t offset, size_t /*n*/,
                                    size_t stride) const {
  fft1d_recursive4(data, offset, 4, 2 * stride);
  fft1d_recursive4(data, offset + 4, 4, 2 * stride);
  for (int k = 0; k < 4; ++k) {
    butterfly(&data[offset + k], &data[offset + 4 + k], w_[k * static_cast<int>(stride)]);
  }
}

void FFT1D<float>::fft1d_recursive(Complex<float>* data, size_t offset, size_t n,
                                   size_t stride) const {
  switch (n) {
    case 1:
      return;
    case 2:
      fft1d_recursive2(data, offset);
      return;
    case 4:
      fft1d_recursive4(data, offset, 4, stride);
      return;
    case 8:
      fft1d_recursive8(data, offset, 8, stride);
      return;
    case 16:
      fft1d_recursive8(data, offset, 8, 2 * stride);
      fft1d_recursive8(data, offset + 8, 8, 2 * stride);
      break;
    default:
      fft1d_recursive(data, offset, n / 2, 2 * stride);
      fft1d_recursive(data, offset + n / 2, n / 2, 2 * stride);
      break;
  }
  const int h = static_cast<int>(n / 2);
  const int s = static_cast<int>(stride);
  for (int k = 0; k < h; ++k) {
    butterfly(&data[offset + k], &data[offset + h + k], w_[k * s]);
  }
}

}  // namespace quillmark
