// The AVX inner loops of the separable Gaussian blur: eight samples per vector,
// each summing its taps in order with a separate multiply and add, so the results
// equal the portable loops bit for bit. Compiled with -mavx only (no FMA);
// called only when the processor has AVX.
#include <immintrin.h>

#include "quillmark/workload/image/convolution.h"

namespace quillmark {
namespace convolution_internal {
namespace {

inline unsigned char to_byte(float v) {
  if (v > 255.0f) return 255;
  if (v <= 0.0f) return 0;
  return static_cast<unsigned char>(static_cast<int>(v));
}

}  // namespace

void horizontal_avx(const float* in, const float* k, int taps, float* out, int n) {
  int i = 0;
  for (; i + 32 <= n; i += 32) {
    __m256 a0 = _mm256_setzero_ps(), a1 = _mm256_setzero_ps();
    __m256 a2 = _mm256_setzero_ps(), a3 = _mm256_setzero_ps();
    const float* p = in + i;
    for (int t = 0; t < taps; ++t, p += 3) {
      const __m256 w = _mm256_broadcast_ss(k + t);
      a0 = _mm256_add_ps(a0, _mm256_mul_ps(w, _mm256_loadu_ps(p)));
      a1 = _mm256_add_ps(a1, _mm256_mul_ps(w, _mm256_loadu_ps(p + 8)));
      a2 = _mm256_add_ps(a2, _mm256_mul_ps(w, _mm256_loadu_ps(p + 16)));
      a3 = _mm256_add_ps(a3, _mm256_mul_ps(w, _mm256_loadu_ps(p + 24)));
    }
    _mm256_storeu_ps(out + i, a0);
    _mm256_storeu_ps(out + i + 8, a1);
    _mm256_storeu_ps(out + i + 16, a2);
    _mm256_storeu_ps(out + i + 24, a3);
  }
  for (; i + 8 <= n; i += 8) {
    __m256 a = _mm256_setzero_ps();
    const float* p = in + i;
    for (int t = 0; t < taps; ++t, p += 3) {
      a = _mm256_add_ps(a, _mm256_mul_ps(_mm256_broadcast_ss(k + t), _mm256_loadu_ps(p)));
    }
    _mm256_storeu_ps(out + i, a);
  }
  for (; i < n; ++i) {
    float sum = 0.0f;
    for (int t = 0; t < taps; ++t) sum += k[t] * in[i + 3 * t];
    out[i] = sum;
  }
  _mm256_zeroupper();
}

void vertical_avx(const float* const* rows, const float* k, int taps, unsigned char* out, int n) {
  const __m256 hi = _mm256_set1_ps(255.0f);
  const __m256 lo = _mm256_setzero_ps();
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    __m256 a0 = _mm256_setzero_ps(), a1 = _mm256_setzero_ps();
    for (int t = 0; t < taps; ++t) {
      const __m256 w = _mm256_broadcast_ss(k + t);
      const float* p = rows[t] + i;
      a0 = _mm256_add_ps(a0, _mm256_mul_ps(w, _mm256_loadu_ps(p)));
      a1 = _mm256_add_ps(a1, _mm256_mul_ps(w, _mm256_loadu_ps(p + 8)));
    }
    // min/max clamp then truncation: above 255 gives 255, 0 or less gives 0.
    const __m256i i0 = _mm256_cvttps_epi32(_mm256_max_ps(_mm256_min_ps(a0, hi), lo));
    const __m256i i1 = _mm256_cvttps_epi32(_mm256_max_ps(_mm256_min_ps(a1, hi), lo));
    const __m128i w0 = _mm_packs_epi32(_mm256_castsi256_si128(i0), _mm256_extractf128_si256(i0, 1));
    const __m128i w1 = _mm_packs_epi32(_mm256_castsi256_si128(i1), _mm256_extractf128_si256(i1, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(w0, w1));
  }
  for (; i < n; ++i) {
    float sum = 0.0f;
    for (int t = 0; t < taps; ++t) sum += k[t] * rows[t][i];
    out[i] = to_byte(sum);
  }
  _mm256_zeroupper();
}

}  // namespace convolution_internal
}  // namespace quillmark
