// The AVX-512 FFT class: a 16-point base case held in two registers and stages of 32
// points and more eight butterflies per step. A complex product is two multiplies,
// a sign flip of the real lanes and one addition, so it rounds exactly as the
// portable class does. This unit is compiled with FMA enabled for the 8-point
// kernel it borrows from AVX2; the additions here use explicit rounding so the
// compiler cannot fuse them with the multiplies before them.
// GCC 12's AVX-512 headers initialise their "undefined" vectors from themselves,
// which its own uninitialised-use analysis reports at every inlined use.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

#include <cstdint>
#include <new>

#include "base/alloc.h"
#include "quillmark/workload/math/fft1d_simd.h"

namespace quillmark {

namespace {

constexpr int kRound = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;

// Sign bit on every even (real) lane.
inline __m512i addsub_xor_mask() { return _mm512_set1_epi64(0x80000000ll); }

// b * t for eight complex values: tre and tim hold each twiddle's re (im) twice.
inline __m512 complex_multiply(__m512 b, __m512 tre, __m512 tim) {
  const __m512 swapped = _mm512_permute_ps(b, 0xB1);
  const __m512 real_part = _mm512_mul_ps(b, tre);
  const __m512 cross = _mm512_castsi512_ps(
      _mm512_xor_si512(_mm512_castps_si512(_mm512_mul_ps(swapped, tim)), addsub_xor_mask()));
  return _mm512_add_round_ps(real_part, cross, kRound);
}

inline void butterfly(__m512* a, __m512* b, __m512 tre, __m512 tim) {
  const __m512 p = complex_multiply(*b, tre, tim);
  const __m512 old = *a;
  *a = _mm512_add_round_ps(old, p, kRound);
  *b = _mm512_sub_round_ps(old, p, kRound);
}

// Picks eight complex values (64-bit lanes) out of x (indices 0-7) and y (8-15).
inline __m512 pick(__m512 x, __m512i index, __m512 y) {
  return _mm512_castpd_ps(_mm512_permutex2var_pd(_mm512_castps_pd(x), index, _mm512_castps_pd(y)));
}

// The 16-point transform of the bit-reversed values at data + offset. Before each
// stage a holds the top element of each of its eight butterflies in increasing
// position and b the matching bottom elements, so the table's lane order is the
// order of the tops: stage 2 pairs (p, p + 1), stage 4 (p, p + 2) and so on.
void fft1d_recursive16_kernel(Complex<float>* data, size_t offset, const float* table) {
  float* base = reinterpret_cast<float*>(data + offset);
  const __m512 x = _mm512_loadu_ps(base);       // d0 .. d7
  const __m512 y = _mm512_loadu_ps(base + 16);  // d8 .. d15

  const __m512i even_index = _mm512_setr_epi64(0, 2, 4, 6, 8, 10, 12, 14);
  const __m512i odd_index = _mm512_setr_epi64(1, 3, 5, 7, 9, 11, 13, 15);
  __m512 a = pick(x, even_index, y);
  __m512 b = pick(x, odd_index, y);
  butterfly(&a, &b, _mm512_load_ps(table), _mm512_load_ps(table + 16));

  // Tops 0 1 4 5 8 9 12 13, bottoms 2 3 6 7 10 11 14 15.
  __m512 na = pick(a, _mm512_setr_epi64(0, 8, 2, 10, 4, 12, 6, 14), b);
  __m512 nb = pick(a, _mm512_setr_epi64(1, 9, 3, 11, 5, 13, 7, 15), b);
  butterfly(&na, &nb, _mm512_load_ps(table + 32), _mm512_load_ps(table + 48));

  // Tops 0 1 2 3 8 9 10 11, bottoms 4 5 6 7 12 13 14 15.
  const __m512i high_mask = _mm512_setr_epi64(2, 3, 10, 11, 6, 7, 14, 15);
  a = pick(na, _mm512_setr_epi64(0, 1, 8, 9, 4, 5, 12, 13), nb);
  b = pick(na, high_mask, nb);
  butterfly(&a, &b, _mm512_load_ps(table + 64), _mm512_load_ps(table + 80));

  // Tops 0 .. 7, bottoms 8 .. 15: 256-bit halves exchanged.
  na = _mm512_castpd_ps(
      _mm512_shuffle_f64x2(_mm512_castps_pd(a), _mm512_castps_pd(b), _MM_SHUFFLE(1, 0, 1, 0)));
  nb = _mm512_castpd_ps(
      _mm512_shuffle_f64x2(_mm512_castps_pd(a), _mm512_castps_pd(b), _MM_SHUFFLE(3, 2, 3, 2)));
  butterfly(&na, &nb, _mm512_load_ps(table + 96), _mm512_load_ps(table + 112));

  _mm512_storeu_ps(base, na);
  _mm512_storeu_ps(base + 16, nb);
}

// The butterflies (k + j, h + k + j) of one stage, eight per step, with the
// twiddles w[(k + j) * stride]: read contiguously for stride 1, else gathered.
void case_default_kernel(Complex<float>* data, size_t h, size_t stride, const Complex<float>* w) {
  float* top = reinterpret_cast<float*>(data);
  float* bottom = reinterpret_cast<float*>(data + h);
  const int s = static_cast<int>(stride);
  const __m256i step_factors =
      _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(s));
  const Complex<float>* t = w;
  for (size_t k = 0; k < h; k += 8, t += 8 * stride) {
    __m512 tw;
    if (stride == 1) {
      tw = _mm512_loadu_ps(reinterpret_cast<const float*>(t));
    } else {
      tw = _mm512_castpd_ps(_mm512_i32gather_pd(step_factors, t, 8));
    }
    __m512 a = _mm512_loadu_ps(top + 2 * k);
    __m512 b = _mm512_loadu_ps(bottom + 2 * k);
    butterfly(&a, &b, _mm512_moveldup_ps(tw), _mm512_movehdup_ps(tw));
    _mm512_storeu_ps(top + 2 * k, a);
    _mm512_storeu_ps(bottom + 2 * k, b);
  }
}

// The same stage with the twiddles of a level table (16 floats of each per step).
void case_default_opt_kernel(Complex<float>* data, size_t h, const float* re, const float* im) {
  float* top = reinterpret_cast<float*>(data);
  float* bottom = reinterpret_cast<float*>(data + h);
  for (size_t k = 0; k < h; k += 8) {
    __m512 a = _mm512_loadu_ps(top + 2 * k);
    __m512 b = _mm512_loadu_ps(bottom + 2 * k);
    butterfly(&a, &b, _mm512_load_ps(re + 2 * k), _mm512_load_ps(im + 2 * k));
    _mm512_storeu_ps(top + 2 * k, a);
    _mm512_storeu_ps(bottom + 2 * k, b);
  }
}

// The 16-point table: with g_j = w[j * stride], the duplicated re and im of g0 for
// the 2-point stage, (g0, g4) repeated for the 4-point stage, (g0, g2, g4, g6) for
// the 8-point stage and g0 .. g7 for the 16-point stage.
void prep_recursive16_kernel(float* table, size_t stride, const Complex<float>* w) {
  for (int stage = 0; stage < 4; ++stage) {
    const int tops = 1 << stage;  // butterflies per group of the stage
    float* re = table + 32 * stage;
    float* im = re + 16;
    for (int j = 0; j < 8; ++j) {
      const Complex<float>& g = w[static_cast<size_t>((j % tops) * (8 / tops)) * stride];
      re[2 * j] = re[2 * j + 1] = g.re;
      im[2 * j] = im[2 * j + 1] = g.im;
    }
  }
}

}  // namespace

FFT1DFloatAVX512::FFT1DFloatAVX512(size_t size, FFT1DType type) : FFT1DFloatAVX2(size, type) {
  if (!prep_recursive16()) throw std::bad_alloc();
}

FFT1DFloatAVX512::~FFT1DFloatAVX512() { base::free(table16_); }

bool FFT1DFloatAVX512::prep_recursive16() {
  table16_ = alloc_fft_table(128);
  if (table16_ == nullptr) return false;
  prep_recursive16_kernel(table16_, size() / 16, twiddles());
  return true;
}

void FFT1DFloatAVX512::fft1d_recursive16(Complex<float>* data, size_t offset, size_t /*n*/,
                                         size_t /*stride*/) const {
  fft1d_recursive16_kernel(data, offset, table16_);
}

void FFT1DFloatAVX512::fft1d_recursive(Complex<float>* data, size_t offset, size_t n,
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
      fft1d_recursive16(data, offset, 16, stride);
      return;
    default:
      break;
  }
  const size_t h = n / 2;
  fft1d_recursive(data, offset, h, 2 * stride);
  fft1d_recursive(data, offset + h, h, 2 * stride);
  if (has_level_tables() && n <= static_cast<size_t>(kLevelLimit)) {
    const int level = __builtin_ctzll(n);
    case_default_opt_kernel(data + offset, h, level_re(level), level_im(level));
  } else {
    case_default_kernel(data + offset, h, stride, twiddles());
  }
}

void FFT1DFloatAVX512::divide_by_size(Complex<float>* data, size_t n) const {
  const float r = 1.0f / static_cast<float>(n);
  float* values = reinterpret_cast<float*>(data);
  size_t i = 0;
  if (n > 3) {
    const __m512 scale = _mm512_set1_ps(r);
    for (; i + 8 <= n; i += 8) {
      _mm512_storeu_ps(values + 2 * i, _mm512_mul_ps(_mm512_loadu_ps(values + 2 * i), scale));
    }
  }
  for (; i < n; ++i) {
    data[i].re *= r;
    data[i].im *= r;
  }
}

}  // namespace quillmark
