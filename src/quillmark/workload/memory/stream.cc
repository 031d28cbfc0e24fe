// The portable STREAM kernels: plain loops over any length and alignment.
#include "quillmark/workload/memory/stream.h"

namespace quillmark {

void stream_copy(const float* a, float* c, size_t length) {
  for (size_t i = 0; i < length; ++i) c[i] = a[i];
}

void stream_scale(const float* a, float* c, float s, size_t length) {
  for (size_t i = 0; i < length; ++i) c[i] = s * a[i];
}

void stream_add(const float* a, const float* b, float* c, size_t length) {
  for (size_t i = 0; i < length; ++i) c[i] = a[i] + b[i];
}

void stream_triad(const float* a, const float* b, float* c, float s, size_t length) {
  for (size_t i = 0; i < length; ++i) c[i] = s * a[i] + b[i];
}

}  // namespace quillmark
