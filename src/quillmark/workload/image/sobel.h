// The Sobel edge filter of the Sobel workload, also the reference the GPU Sobel
// workloads compare their output with: a grey plane with fixed integer weights,
// the 3 x 3 Sobel magnitude |a| + |b| saturated to 255, and a zero border.
#ifndef QUILLMARK_WORKLOAD_IMAGE_SOBEL_H_
#define QUILLMARK_WORKLOAD_IMAGE_SOBEL_H_

#include "base/image.h"

namespace quillmark {

// The grey value the filter works on: (9798 R + 19235 G + 3736 B) >> 15. The blue
// weight is 3736, where Image::convert_grayscale uses 3735.
inline int sobel_grey(int r, int g, int b) { return (9798 * r + 19235 * g + 3736 * b) >> 15; }

// The Sobel edge magnitude of src (at least 3 channels, the first three R, G, B)
// into dst, which becomes src's width and height with 1 channel and alignment 32
// (its previous samples freed). Interior pixels get min(|a| + |b|, 255); the first
// and last rows and columns are 0; images with fewer than 3 rows or columns are
// all 0. Row padding beyond the width is left as the new image's zeroes. A source
// with fewer than 3 channels is refused: the soft assertion is logged and dst is
// left empty.
void sobel(const Image<unsigned char>* src, Image<unsigned char>* dst);

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_IMAGE_SOBEL_H_
