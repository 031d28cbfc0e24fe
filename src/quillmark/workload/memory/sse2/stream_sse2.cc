// The SSE2 STREAM kernels: 16 floats per step with aligned loads and non-temporal
// stores, then a store fence so the streamed results are ordered before whatever
// the caller does next.
#include <emmintrin.h>

#include <cstdint>

#include "base/logging.h"
#include "quillmark/workload/memory/stream.h"

namespace quillmark {

// Each step moves 16 floats (64 bytes). Requiring a multiple of 32 leaves no partial step, and
// 32-byte alignment covers the 16 bytes that _mm_load_ps and _mm_stream_ps need. A zero length
// runs only the fence.
void stream_sse2_copy(const float* a, float* c, size_t length) {
  QM_CHECK(!((uintptr_t)a & 0x1f));
  QM_CHECK(!((uintptr_t)c & 0x1f));
  QM_CHECK((length % 32) == 0);
  for (size_t i = 0; i < length; i += 16) {
    // All four loads are issued before any store.
    const __m128 x0 = _mm_load_ps(a + i);
    const __m128 x1 = _mm_load_ps(a + i + 4);
    const __m128 x2 = _mm_load_ps(a + i + 8);
    const __m128 x3 = _mm_load_ps(a + i + 12);
    // Non-temporal stores write c without pulling its lines into the caches.
    _mm_stream_ps(c + i, x0);
    _mm_stream_ps(c + i + 4, x1);
    _mm_stream_ps(c + i + 8, x2);
    _mm_stream_ps(c + i + 12, x3);
  }
  _mm_sfence();
}

void stream_sse2_scale(const float* a, float* c, float s, size_t length) {
  QM_CHECK(!((uintptr_t)a & 0x1f));
  QM_CHECK(!((uintptr_t)c & 0x1f));
  QM_CHECK((length % 32) == 0);
  // s is broadcast into all four lanes, once, outside the loop.
  const __m128 scalar = _mm_set1_ps(s);
  for (size_t i = 0; i < length; i += 16) {
    const __m128 x0 = _mm_mul_ps(scalar, _mm_load_ps(a + i));
    const __m128 x1 = _mm_mul_ps(scalar, _mm_load_ps(a + i + 4));
    const __m128 x2 = _mm_mul_ps(scalar, _mm_load_ps(a + i + 8));
    const __m128 x3 = _mm_mul_ps(scalar, _mm_load_ps(a + i + 12));
    _mm_stream_ps(c + i, x0);
    _mm_stream_ps(c + i + 4, x1);
    _mm_stream_ps(c + i + 8, x2);
    _mm_stream_ps(c + i + 12, x3);
  }
  _mm_sfence();
}

void stream_sse2_add(const float* a, const float* b, float* c, size_t length) {
  QM_CHECK(!((uintptr_t)a & 0x1f));
  QM_CHECK(!((uintptr_t)b & 0x1f));
  QM_CHECK(!((uintptr_t)c & 0x1f));
  QM_CHECK((length % 32) == 0);
  for (size_t i = 0; i < length; i += 16) {
    // The inner loop covers the same 16 floats per outer step, in four groups of 4 floats.
    for (size_t j = i; j < i + 16; j += 4) {
      _mm_stream_ps(c + j, _mm_add_ps(_mm_load_ps(a + j), _mm_load_ps(b + j)));
    }
  }
  _mm_sfence();
}

void stream_sse2_triad(const float* a, const float* b, float* c, float s, size_t length) {
  QM_CHECK(!((uintptr_t)a & 0x1f));
  QM_CHECK(!((uintptr_t)b & 0x1f));
  QM_CHECK(!((uintptr_t)c & 0x1f));
  // b must be aligned as well, because it is loaded with _mm_load_ps.
  QM_CHECK((length % 32) == 0);
  const __m128 scalar = _mm_set1_ps(s);
  for (size_t i = 0; i < length; i += 16) {
    for (size_t j = i; j < i + 16; j += 4) {
      // This multiplies a by s first and then adds b, so c = s * a + b.
      _mm_stream_ps(c + j, _mm_add_ps(_mm_mul_ps(scalar, _mm_load_ps(a + j)), _mm_load_ps(b + j)));
    }
  }
  _mm_sfence();
}

}  // namespace quillmark
