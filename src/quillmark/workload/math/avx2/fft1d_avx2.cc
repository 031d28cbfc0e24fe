// The AVX2 FFT class: the AVX class's 8-point base case and four-butterfly stages
// with fused complex products, p.re = b.re t.re - (b.im t.im) rounded once (p.im
// likewise). Results may differ from the portable class in the last bits.
#include <immintrin.h>

#include "quillmark/workload/math/fft1d_simd.h"

namespace quillmark {

namespace {

inline __m256 complex_multiply(__m256 b, __m256 tre, __m256 tim) {
  const __m256 swapped = _mm256_permute_ps(b, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm256_fmaddsub_ps(b, tre, _mm256_mul_ps(swapped, tim));
}

}  // namespace

FFT1DFloatAVX2::FFT1DFloatAVX2(size_t size, FFT1DType type) : FFT1DFloatAVX(size, type) {}

FFT1DFloatAVX2::~FFT1DFloatAVX2() = default;

#define QM_FFT_AVX_CLASS FFT1DFloatAVX2
#include "quillmark/workload/math/fft1d_avx_stages.inc"
#undef QM_FFT_AVX_CLASS

}  // namespace quillmark
