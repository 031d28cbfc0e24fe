// The STREAM kernels (copy, scale, add, triad) in a portable, an SSE2 and an AVX
// flavour; the Memory Bandwidth workload runs scale. a and b are read, c is written,
// lengths count floats. The SSE2 and AVX flavours stream their results past the
// caches with non-temporal stores and require 32-byte aligned arrays and a length
// that is a multiple of 32: anything else is a programming error that stops the
// process. The portable flavour takes any length and alignment.
#ifndef QUILLMARK_WORKLOAD_MEMORY_STREAM_H_
#define QUILLMARK_WORKLOAD_MEMORY_STREAM_H_

#include <cstddef>

namespace quillmark {

// c[i] = a[i]
void stream_copy(const float* a, float* c, size_t length);
// c[i] = s * a[i]
void stream_scale(const float* a, float* c, float s, size_t length);
// c[i] = a[i] + b[i]
void stream_add(const float* a, const float* b, float* c, size_t length);
// c[i] = s * a[i] + b[i]
void stream_triad(const float* a, const float* b, float* c, float s, size_t length);

void stream_sse2_copy(const float* a, float* c, size_t length);
void stream_sse2_scale(const float* a, float* c, float s, size_t length);
void stream_sse2_add(const float* a, const float* b, float* c, size_t length);
void stream_sse2_triad(const float* a, const float* b, float* c, float s, size_t length);

void stream_avx_copy(const float* a, float* c, size_t length);
void stream_avx_scale(const float* a, float* c, float s, size_t length);
void stream_avx_add(const float* a, const float* b, float* c, size_t length);
void stream_avx_triad(const float* a, const float* b, float* c, float s, size_t length);

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_MEMORY_STREAM_H_
