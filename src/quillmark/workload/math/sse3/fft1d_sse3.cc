// The SSE3 FFT class: an 8-point base case held in four registers and stages above
// it two butterflies per step. A complex product is two multiplies and one
// add-subtract, so every value rounds exactly as in the portable class.
#include <pmmintrin.h>

#include <new>

#include "base/alloc.h"
#include "quillmark/workload/math/fft1d_simd.h"

namespace quillmark {

namespace {

// b * t for two complex values per register: tre = (t0.re, t0.re, t1.re, t1.re),
// tim likewise. Even lanes b.re t.re - b.im t.im, odd lanes b.im t.re + b.re t.im.
inline __m128 complex_multiply(__m128 b, __m128 tre, __m128 tim) {
  const __m128 swapped = _mm_shuffle_ps(b, b, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm_addsub_ps(_mm_mul_ps(b, tre), _mm_mul_ps(swapped, tim));
}

inline void butterfly(__m128* a, __m128* b, __m128 tre, __m128 tim) {
  const __m128 p = complex_multiply(*b, tre, tim);
  const __m128 old = *a;
  *a = _mm_add_ps(old, p);
  *b = _mm_sub_ps(old, p);
}

// (t0.re, t0.re, t1.re, t1.re) and (t0.im, t0.im, t1.im, t1.im).
inline void twiddle_pair(const Complex<float>& t0, const Complex<float>& t1, __m128* tre,
                         __m128* tim) {
  *tre = _mm_setr_ps(t0.re, t0.re, t1.re, t1.re);
  *tim = _mm_setr_ps(t0.im, t0.im, t1.im, t1.im);
}

}  // namespace

FFT1DFloatSSE3::FFT1DFloatSSE3(size_t size, FFT1DType type) : FFT1DSSE2<float>(size, type) {
  table8_ready_ = prep_recursive8();
}

FFT1DFloatSSE3::~FFT1DFloatSSE3() { base::free(table8_); }

bool FFT1DFloatSSE3::prep_recursive8() {
  table8_ = alloc_fft_table(32);
  if (table8_ == nullptr) return false;
  const Complex<float>* w = twiddles();
  const size_t q = size() / 4;
  const size_t e = size() / 8;
  const Complex<float> pairs[4][2] = {{w[0], w[0]}, {w[0], w[q]}, {w[0], w[e]}, {w[q], w[q + e]}};
#pragma GCC unroll 4
  for (int v = 0; v < 4; ++v) {
    float* re = table8_ + 8 * v;
    float* im = re + 4;
    re[0] = re[1] = pairs[v][0].re;
    re[2] = re[3] = pairs[v][1].re;
    im[0] = im[1] = pairs[v][0].im;
    im[2] = im[3] = pairs[v][1].im;
  }
  return true;
}

void FFT1DFloatSSE3::fft1d_recursive8(Complex<float>* data, size_t offset, size_t /*n*/,
                                      size_t stride) const {
  __m128 t[8];
  if (table8_ready_) {
#pragma GCC unroll 8
    for (int v = 0; v < 8; ++v) t[v] = _mm_load_ps(table8_ + 4 * v);
  } else {
    const Complex<float>* w = twiddles();
    const int s = static_cast<int>(stride);
    twiddle_pair(w[0], w[0], &t[0], &t[1]);
    twiddle_pair(w[0], w[2 * s], &t[2], &t[3]);
    twiddle_pair(w[0], w[s], &t[4], &t[5]);
    twiddle_pair(w[2 * s], w[3 * s], &t[6], &t[7]);
  }
  float* base = reinterpret_cast<float*>(data + offset);
  // r0 = (d0, d1), r1 = (d2, d3), r2 = (d4, d5), r3 = (d6, d7).
  __m128 r0 = _mm_loadu_ps(base);
  __m128 r1 = _mm_loadu_ps(base + 4);
  __m128 r2 = _mm_loadu_ps(base + 8);
  __m128 r3 = _mm_loadu_ps(base + 12);

  // 2-point stage: pairs (0,1) (2,3) (4,5) (6,7) with w[0].
  __m128 a0 = _mm_movelh_ps(r0, r1);  // d0, d2
  __m128 b0 = _mm_movehl_ps(r1, r0);  // d1, d3
  __m128 a1 = _mm_movelh_ps(r2, r3);  // d4, d6
  __m128 b1 = _mm_movehl_ps(r3, r2);  // d5, d7
  butterfly(&a0, &b0, t[0], t[1]);
  butterfly(&a1, &b1, t[0], t[1]);
  r0 = _mm_movelh_ps(a0, b0);
  r1 = _mm_movehl_ps(b0, a0);
  r2 = _mm_movelh_ps(a1, b1);
  r3 = _mm_movehl_ps(b1, a1);

  // 4-point stage: (0,2) (1,3) and (4,6) (5,7) with w[0], w[2 stride].
  butterfly(&r0, &r1, t[2], t[3]);
  butterfly(&r2, &r3, t[2], t[3]);

  // 8-point stage: (0,4) (1,5) with w[0], w[stride]; (2,6) (3,7) with w[2 stride],
  // w[3 stride].
  butterfly(&r0, &r2, t[4], t[5]);
  butterfly(&r1, &r3, t[6], t[7]);

  _mm_storeu_ps(base, r0);
  _mm_storeu_ps(base + 4, r1);
  _mm_storeu_ps(base + 8, r2);
  _mm_storeu_ps(base + 12, r3);
}

void FFT1DFloatSSE3::fft1d_recursive(Complex<float>* data, size_t offset, size_t n,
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
    for (size_t k = 0; k < h; k += 2) {
      __m128 a = _mm_loadu_ps(top + 2 * k);
      __m128 b = _mm_loadu_ps(bottom + 2 * k);
      butterfly(&a, &b, _mm_load_ps(re + 2 * k), _mm_load_ps(im + 2 * k));
      _mm_storeu_ps(top + 2 * k, a);
      _mm_storeu_ps(bottom + 2 * k, b);
    }
    return;
  }
  const Complex<float>* w = twiddles();
  const int s = static_cast<int>(stride);
  for (size_t k = 0; k < h; k += 2) {
    __m128 tre;
    __m128 tim;
    if (stride == 1) {
      const __m128 t = _mm_loadu_ps(reinterpret_cast<const float*>(w + k));
      tre = _mm_moveldup_ps(t);
      tim = _mm_movehdup_ps(t);
    } else {
      const int i = static_cast<int>(k) * s;
      twiddle_pair(w[i], w[i + s], &tre, &tim);
    }
    __m128 a = _mm_loadu_ps(top + 2 * k);
    __m128 b = _mm_loadu_ps(bottom + 2 * k);
    butterfly(&a, &b, tre, tim);
    _mm_storeu_ps(top + 2 * k, a);
    _mm_storeu_ps(bottom + 2 * k, b);
  }
}

}  // namespace quillmark
