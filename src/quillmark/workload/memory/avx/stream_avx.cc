// The AVX STREAM kernels: 32 floats per step with aligned loads and non-temporal
// stores, then a store fence so the streamed results are ordered before whatever
// the caller does next.
#include <immintrin.h>

#include <cstdint>

#include "base/logging.h"
#include "quillmark/workload/memory/stream.h"

namespace quillmark {

void stream_avx_copy(const float* a, float* c, size_t length) {
  // The aligned loads and streaming stores need 32-byte addresses, and the loop needs length to be
  // a multiple of 32; a length of 0 passes the checks and only fences.
  QM_CHECK(!((uintptr_t)a & 0x1f));
  QM_CHECK(!((uintptr_t)c & 0x1f));
  QM_CHECK((length % 32) == 0);
  // Each step covers 32 floats, which is 128 bytes or four 8-float vectors.
  for (size_t i = 0; i < length; i += 32) {
    const __m256 x0 = _mm256_load_ps(a + i);
    const __m256 x1 = _mm256_load_ps(a + i + 8);
    const __m256 x2 = _mm256_load_ps(a + i + 16);
    const __m256 x3 = _mm256_load_ps(a + i + 24);
    // Streaming stores go around the caches and are weakly ordered.
    _mm256_stream_ps(c + i, x0);
    _mm256_stream_ps(c + i + 8, x1);
    _mm256_stream_ps(c + i + 16, x2);
    _mm256_stream_ps(c + i + 24, x3);
  }
  // Makes the streamed stores ordered before any later store by this thread.
  _mm_sfence();
}

void stream_avx_scale(const float* a, float* c, float s, size_t length) {
  QM_CHECK(!((uintptr_t)a & 0x1f));
  QM_CHECK(!((uintptr_t)c & 0x1f));
  QM_CHECK((length % 32) == 0);
  // s is copied into all eight lanes once, outside the loop.
  const __m256 scalar = _mm256_set1_ps(s);
  for (size_t i = 0; i < length; i += 32) {
    const __m256 x0 = _mm256_mul_ps(scalar, _mm256_load_ps(a + i));
    const __m256 x1 = _mm256_mul_ps(scalar, _mm256_load_ps(a + i + 8));
    const __m256 x2 = _mm256_mul_ps(scalar, _mm256_load_ps(a + i + 16));
    const __m256 x3 = _mm256_mul_ps(scalar, _mm256_load_ps(a + i + 24));
    _mm256_stream_ps(c + i, x0);
    _mm256_stream_ps(c + i + 8, x1);
    _mm256_stream_ps(c + i + 16, x2);
    _mm256_stream_ps(c + i + 24, x3);
  }
  _mm_sfence();
}

// Computes c = a + b, under the same alignment and length rules as the copy.
void stream_avx_add(const float* a, const float* b, float* c, size_t length) {
  QM_CHECK(!((uintptr_t)a & 0x1f));
  QM_CHECK(!((uintptr_t)b & 0x1f));
  QM_CHECK(!((uintptr_t)c & 0x1f));
  QM_CHECK((length % 32) == 0);
  for (size_t i = 0; i < length; i += 32) {
    // Four 8-float vectors per 32-float step.
    for (size_t j = i; j < i + 32; j += 8) {
      _mm256_stream_ps(c + j, _mm256_add_ps(_mm256_load_ps(a + j), _mm256_load_ps(b + j)));
    }
  }
  _mm_sfence();
}

// Computes c = s a + b with a separate multiply and add.
void stream_avx_triad(const float* a, const float* b, float* c, float s, size_t length) {
  QM_CHECK(!((uintptr_t)a & 0x1f));
  QM_CHECK(!((uintptr_t)b & 0x1f));
  QM_CHECK(!((uintptr_t)c & 0x1f));
  QM_CHECK((length % 32) == 0);
  const __m256 scalar = _mm256_set1_ps(s);
  for (size_t i = 0; i < length; i += 32) {
    for (size_t j = i; j < i + 32; j += 8) {
      _mm256_stream_ps(c + j, _mm256_add_ps(_mm256_mul_ps(scalar, _mm256_load_ps(a + j)),
                                            _mm256_load_ps(b + j)));
    }
  }
  _mm_sfence();
}

}  // namespace quillmark
