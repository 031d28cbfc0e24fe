// The Sobel filter. The grey plane is a scratch buffer with 32-byte aligned rows;
// the magnitude loop reads three of its rows at a time and writes one output row,
// in plain integer arithmetic the compiler can vectorise.
#include "quillmark/workload/image/sobel.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/alloc.h"
#include "base/logging.h"

namespace quillmark {

void sobel(const Image<unsigned char>* src, Image<unsigned char>* dst) {
  if (src->channels() < 3) {
    QM_ASSERT(src->channels() >= 3);
    dst->release();
    return;
  }
  const int width = src->width();
  const int height = src->height();
  const int channels = src->channels();
  const size_t plane_stride = (static_cast<size_t>(width) + 31) & ~static_cast<size_t>(31);
  base::AlignedArray<unsigned char> grey(
      base::alloc<unsigned char>(plane_stride * static_cast<size_t>(height), 32));
  if (!grey && plane_stride * height != 0) throw std::bad_alloc();
  for (int y = 0; y < height; ++y) {
    const unsigned char* in = src->row(y);
    unsigned char* g = grey.get() + plane_stride * y;
    for (int x = 0; x < width; ++x, in += channels) {
      g[x] = static_cast<unsigned char>(sobel_grey(in[0], in[1], in[2]));
    }
  }

  dst->reset(width, height, 1, 32);
  if (height == 0) return;
  if (width < 3 || height < 3) {
    for (int y = 0; y < height; ++y) std::memset(dst->row(y), 0, width);
    return;
  }
  std::memset(dst->row(0), 0, width);
  std::memset(dst->row(height - 1), 0, width);
  for (int y = 1; y < height - 1; ++y) {
    const unsigned char* t = grey.get() + plane_stride * (y - 1);
    const unsigned char* m = t + plane_stride;
    const unsigned char* b = m + plane_stride;
    unsigned char* out = dst->row(y);
    out[0] = 0;
    out[width - 1] = 0;
    for (int x = 1; x < width - 1; ++x) {
      const int a = (t[x - 1] + 2 * m[x - 1] + b[x - 1]) - (t[x + 1] + 2 * m[x + 1] + b[x + 1]);
      const int c = (t[x - 1] + 2 * t[x] + t[x + 1]) - (b[x - 1] + 2 * b[x] + b[x + 1]);
      const int magnitude = std::abs(a) + std::abs(c);
      out[x] = static_cast<unsigned char>(magnitude > 255 ? 255 : magnitude);
    }
  }
}

}  // namespace quillmark
