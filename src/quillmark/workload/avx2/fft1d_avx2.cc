// The AVX2 FFT class: the AVX class's 8-point base case and four-butterfly stages
// with fused complex products, p.re = b.re t.re - (b.im t.im) rounded once (p.im
// likewise). Results may differ from the portable class in the last bits.
#include <immintrin.h>

#include "quillmark/workload/fft1d_simd.h"

namespace quillmark {

namespace {

inline __m256 complex_multiply(__m256 b, __m256 tre, __m256 tim) {
  const __m256 swapped = _mm256_permute_ps(b, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm256_fmaddsub_ps(b, tre, _mm256_mul_ps(swapped, tim));
}

inline void butterfly(__m256* a, __m256* b, __m256 tre, __m256 tim) {
  const __m256 p = complex_multiply(*b, tre, tim);
  const __m256 old = *a;
  *a = _mm256_add_ps(old, p);
  *b = _mm256_sub_ps(old, p);
}

inline __m256 unpacklo64(__m256 x, __m256 y) {
  return _mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(x), _mm256_castps_pd(y)));
}

inline __m256 unpackhi64(__m256 x, __m256 y) {
  return _mm256_castpd_ps(_mm256_unpackhi_pd(_mm256_castps_pd(x), _mm256_castps_pd(y)));
}

// Four twiddles w[i], w[i + s], w[i + 2s], w[i + 3s] split into duplicated re and im.
inline void gather_twiddles(const Complex<float>* w, int i, int s, __m256* tre, __m256* tim) {
  const Complex<float>& t0 = w[i];
  const Complex<float>& t1 = w[i + s];
  const Complex<float>& t2 = w[i + 2 * s];
  const Complex<float>& t3 = w[i + 3 * s];
  *tre = _mm256_setr_ps(t0.re, t0.re, t1.re, t1.re, t2.re, t2.re, t3.re, t3.re);
  *tim = _mm256_setr_ps(t0.im, t0.im, t1.im, t1.im, t2.im, t2.im, t3.im, t3.im);
}

}  // namespace

FFT1DFloatAVX2::FFT1DFloatAVX2(size_t size, FFT1DType type) : FFT1DFloatAVX(size, type) {}

FFT1DFloatAVX2::~FFT1DFloatAVX2() = default;

void FFT1DFloatAVX2::fft1d_recursive8(Complex<float>* data, size_t offset, size_t /*n*/,
                                      size_t /*stride*/) const {
  const float* t = table8();
  float* base = reinterpret_cast<float*>(data + offset);
  const __m256 r0 = _mm256_loadu_ps(base);      // d0 d1 | d2 d3
  const __m256 r1 = _mm256_loadu_ps(base + 8);  // d4 d5 | d6 d7

  // 2-point stage: (0,1) (4,5) | (2,3) (6,7) with w[0].
  __m256 a = unpacklo64(r0, r1);  // d0 d4 | d2 d6
  __m256 b = unpackhi64(r0, r1);  // d1 d5 | d3 d7
  butterfly(&a, &b, _mm256_load_ps(t), _mm256_load_ps(t + 8));

  // 4-point stage: (0,2) (1,3) | (4,6) (5,7) with w[0], w[q].
  const __m256 x = unpacklo64(a, b);       // d0 d1 | d2 d3
  const __m256 y = unpackhi64(a, b);       // d4 d5 | d6 d7
  a = _mm256_permute2f128_ps(x, y, 0x20);  // d0 d1 | d4 d5
  b = _mm256_permute2f128_ps(x, y, 0x31);  // d2 d3 | d6 d7
  butterfly(&a, &b, _mm256_load_ps(t + 16), _mm256_load_ps(t + 24));

  // 8-point stage: (0,4) (1,5) (2,6) (3,7) with w[0], w[e], w[q], w[q + e].
  __m256 lo = _mm256_permute2f128_ps(a, b, 0x20);  // d0 d1 | d2 d3
  __m256 hi = _mm256_permute2f128_ps(a, b, 0x31);  // d4 d5 | d6 d7
  butterfly(&lo, &hi, _mm256_load_ps(t + 32), _mm256_load_ps(t + 40));

  _mm256_storeu_ps(base, lo);
  _mm256_storeu_ps(base + 8, hi);
}

void FFT1DFloatAVX2::fft1d_recursive(Complex<float>* data, size_t offset, size_t n,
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
    default:
      break;
  }
  const size_t h = n / 2;
  fft1d_recursive(data, offset, h, 2 * stride);
  fft1d_recursive(data, offset + h, h, 2 * stride);

  float* top = reinterpret_cast<float*>(data + offset);
  float* bottom = reinterpret_cast<float*>(data + offset + h);
  const int level = __builtin_ctzll(n);
  if (has_level_tables() && n <= static_cast<size_t>(kLevelLimit)) {
    const float* re = level_re(level);
    const float* im = level_im(level);
    for (size_t k = 0; k < h; k += 4) {
      __m256 a = _mm256_loadu_ps(top + 2 * k);
      __m256 b = _mm256_loadu_ps(bottom + 2 * k);
      butterfly(&a, &b, _mm256_load_ps(re + 2 * k), _mm256_load_ps(im + 2 * k));
      _mm256_storeu_ps(top + 2 * k, a);
      _mm256_storeu_ps(bottom + 2 * k, b);
    }
    return;
  }
  const Complex<float>* w = twiddles();
  const int s = static_cast<int>(stride);
  for (size_t k = 0; k < h; k += 4) {
    __m256 tre;
    __m256 tim;
    if (stride == 1) {
      const __m256 t = _mm256_loadu_ps(reinterpret_cast<const float*>(w + k));
      tre = _mm256_moveldup_ps(t);
      tim = _mm256_movehdup_ps(t);
    } else {
      gather_twiddles(w, static_cast<int>(k) * s, s, &tre, &tim);
    }
    __m256 a = _mm256_loadu_ps(top + 2 * k);
    __m256 b = _mm256_loadu_ps(bottom + 2 * k);
    butterfly(&a, &b, tre, tim);
    _mm256_storeu_ps(top + 2 * k, a);
    _mm256_storeu_ps(bottom + 2 * k, b);
  }
}

}  // namespace quillmark
