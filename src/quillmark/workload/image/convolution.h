// The convolution filters of the image workloads: the Gaussian kernel and the
// separable Gaussian blur of a 3-channel image, the depth-driven lens blur and a
// general k x k convolution with two fixed kernels. The Gaussian Blur and Depth
// of Field workloads time them, the Camera workload applies the blur, and the GPU
// image workloads take their weights from gaussian_kernel and compare their
// output with these functions. Every rounding, clamping, tap order and border
// rule here is therefore shared with the GPU kernels: change none of them.
#ifndef QUILLMARK_WORKLOAD_IMAGE_CONVOLUTION_H_
#define QUILLMARK_WORKLOAD_IMAGE_CONVOLUTION_H_

#include <vector>

#include "base/image.h"

namespace quillmark {

// The widest blur accepted: radius 948, far beyond any photograph's need, and
// small enough that the kernel and the blur's row ring stay modest.
constexpr float kMaxGaussianSigma = 256.0f;

// ceilf(sigma x 3.7), as an int: 4 for sigma 1.0. sigma must lie in (0,
// kMaxGaussianSigma].
int gaussian_kernel_radius(float sigma);

// The 2r + 1 normalised Gaussian weights for the offsets -r .. r (element i + r
// holds offset i), r = gaussian_kernel_radius(sigma). Symmetric, summing to 1
// within float rounding. Throws std::invalid_argument unless 0 < sigma <=
// kMaxGaussianSigma (NaN included).
std::vector<float> gaussian_kernel(float sigma);

// The separable Gaussian blur of a 3-channel image with replicated edges. The
// result has the source's width, height and alignment and 3 channels. Sums are
// accumulated in float in tap order and truncated to bytes (above 255 gives 255,
// 0 or less gives 0). A sigma gaussian_kernel refuses throws as there. A source
// without 3 channels is refused: the soft assertion is logged and an empty image
// returned.
Image<unsigned char> gaussian_blur_image(const Image<unsigned char>& src, float sigma);

// The depth-driven box blur: every output pixel is the truncated integer mean of
// the colour pixels in a square window of radius strength x |depth - focus| / 510
// (integer division), shrunk at the image borders. Only the depth image's first
// channel is read, and it must have the colour image's width and height (else the
// soft assertion is logged and an empty image returned). The result has the
// colour image's geometry; channels 0 to 2 are averaged and any further channel
// is copied from the colour pixel.
Image<unsigned char> lens_blur_image(const Image<unsigned char>& colour,
                                     const Image<unsigned char>& depth, int focus, int strength);

// convolve_2d with the 5 x 5 binomial kernel (divisor 256) and with the 3 x 3
// sharpen kernel (divisor 1). Their border rows and columns are copied unchanged.
Image<unsigned char> blur_image(const Image<unsigned char>& src);
Image<unsigned char> sharpen_image(const Image<unsigned char>& src);

namespace convolution_internal {

// The general convolution of a 3-channel image with a row-major kernel_width x
// kernel_height kernel, each sum multiplied by the float reciprocal of divisor.
// The first and last kernel_height / 2 rows and, in the other rows, the first and
// last kernel_width / 2 pixels are copied unchanged. An image smaller than the
// kernel in either direction is copied unchanged. A source without 3 channels is
// refused like gaussian_blur_image refuses it.
Image<unsigned char> convolve_2d(const Image<unsigned char>& src, const float* kernel,
                                 int kernel_width, int kernel_height, float divisor);

// The inner loops of the separable blur, one implementation per instruction set;
// all give bit-identical results (separate multiply and add, no fused
// multiply-add, taps in order).
struct SeparableKernels {
  // out[i] = sum over t < taps of k[t] x in[i + 3t], for i < n, from 0 in tap order.
  void (*horizontal)(const float* in, const float* k, int taps, float* out, int n);
  // out[i] = byte(sum over t < taps of k[t] x rows[t][i]), for i < n, from 0 in tap
  // order; byte(v) = 255 above 255, 0 at or below 0, else v truncated.
  void (*vertical)(const float* const* rows, const float* k, int taps, unsigned char* out, int n);
};

// The widest implementation this processor runs; the portable one when forced.
const SeparableKernels& separable_kernels(bool portable_only = false);

// The blur with the chosen inner loops (tests compare the variants).
Image<unsigned char> gaussian_blur_image(const Image<unsigned char>& src, float sigma,
                                         const SeparableKernels& kernels);

// The AVX variants (avx/convolution_avx.cc); only called when AVX is available.
void horizontal_avx(const float* in, const float* k, int taps, float* out, int n);
void vertical_avx(const float* const* rows, const float* k, int taps, unsigned char* out, int n);

}  // namespace convolution_internal
}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_IMAGE_CONVOLUTION_H_
