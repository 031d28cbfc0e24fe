// The AVX FFT class: an 8-point base case held in two registers and stages above it
// four butterflies per step. Complex products are two multiplies and one
// add-subtract (this unit is compiled without FMA, so nothing is fused): every
// value rounds exactly as in the portable class.
#include <immintrin.h>

#include <new>

#include "base/alloc.h"
#include "quillmark/workload/math/fft1d_simd.h"

namespace quillmark {

namespace {

inline __m256 complex_multiply(__m256 b, __m256 tre, __m256 tim) {
  const __m256 swapped = _mm256_permute_ps(b, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm256_addsub_ps(_mm256_mul_ps(b, tre), _mm256_mul_ps(swapped, tim));
}

}  // namespace

FFT1DFloatAVX::FFT1DFloatAVX(size_t size, FFT1DType type) : FFT1DSSE2<float>(size, type) {
  if (!prep_recursive8()) throw std::bad_alloc();
}

FFT1DFloatAVX::~FFT1DFloatAVX() { base::free(table8_); }

bool FFT1DFloatAVX::prep_recursive8() {
  table8_ = alloc_fft_table(64);
  if (table8_ == nullptr) return false;
  const Complex<float>* w = twiddles();
  const size_t q = size() / 4;
  const size_t e = size() / 8;
  const Complex<float> lanes[3][4] = {
      {w[0], w[0], w[0], w[0]}, {w[0], w[q], w[0], w[q]}, {w[0], w[e], w[q], w[q + e]}};
  for (int v = 0; v < 3; ++v) {
    float* re = table8_ + 16 * v;
    float* im = re + 8;
    for (int j = 0; j < 4; ++j) {
      re[2 * j] = re[2 * j + 1] = lanes[v][j].re;
      im[2 * j] = im[2 * j + 1] = lanes[v][j].im;
    }
  }
  for (int i = 48; i < 64; ++i) table8_[i] = 0.0f;
  return true;
}

#define QM_FFT_AVX_CLASS FFT1DFloatAVX
#include "quillmark/workload/math/fft1d_avx_stages.inc"
#undef QM_FFT_AVX_CLASS

void FFT1DFloatAVX::divide_by_size(Complex<float>* data, size_t n) const {
  const float r = 1.0f / static_cast<float>(n);
  float* values = reinterpret_cast<float*>(data);
  size_t i = 0;
  if (n > 3) {
    const __m256 scale = _mm256_set1_ps(r);
    for (; i + 4 <= n; i += 4) {
      _mm256_storeu_ps(values + 2 * i, _mm256_mul_ps(_mm256_loadu_ps(values + 2 * i), scale));
    }
  }
  for (; i < n; ++i) {
    data[i].re *= r;
    data[i].im *= r;
  }
}

}  // namespace quillmark
