// Small inputs and a short tuner for the GPU image-filter tests (OpenCL, CUDA
// and the Metal-style layer): a textured, seeded picture of any size and
// channel count; the five pictures every back end's six filters run on,
// registered under the suite's own names; and a workload wrapper that keeps
// the first two size candidates of every kernel, since on pocl each new
// work-group size is compiled anew, which a unit test cannot afford many times.
#ifndef TESTS_QUILLMARK_WORKLOAD_GPU_IMAGE_TEST_INPUTS_H_
#define TESTS_QUILLMARK_WORKLOAD_GPU_IMAGE_TEST_INPUTS_H_

#include <map>
#include <random>
#include <string>

#include "base/image.h"
#include "quillmark/workload/test_assets.h"

namespace test_support {

// Not a multiple of any work-group, block or threadgroup width: the padding and
// bounds of every kernel are exercised.
constexpr int kGPUImageWidth = 70;
constexpr int kGPUImageHeight = 46;

// A smooth gradient with seeded noise on every channel.
inline Image<unsigned char> picture(int width, int height, int channels, unsigned seed) {
  Image<unsigned char> image(width, height, channels, 32);
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        image.row(y)[x * channels + c] =
            static_cast<unsigned char>((x * 7 + y * 3 + c * 60) % 256 / 2 + rng() % 96);
      }
    }
  }
  return image;
}

// The archive names a suite registers its pictures under.
struct GPUImageInputNames {
  const char* picture;       // JPEG, colour, kGPUImageWidth x kGPUImageHeight
  const char* depth;         // JPEG, a left-to-right ramp of the same size
  const char* narrow_depth;  // JPEG, 8 columns narrower than the picture
  const char* mosaic;        // PNG, one channel, the picture's size
  const char* odd_mosaic;    // PNG, one channel, an odd width
};

// Registers the five pictures (a name already taken keeps its first bytes).
inline void register_gpu_image_inputs(const GPUImageInputNames& names) {
  using quillmark::testing_assets::register_jpeg;
  using quillmark::testing_assets::register_png;
  constexpr int w = kGPUImageWidth;
  constexpr int h = kGPUImageHeight;
  register_jpeg(names.picture, picture(w, h, 3, 1));
  Image<unsigned char> depth(w, h, 1, 32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) depth.row(y)[x] = static_cast<unsigned char>(x * 255 / (w - 1));
  }
  register_jpeg(names.depth, depth);
  register_jpeg(names.narrow_depth, picture(w - 8, h, 1, 3));
  register_png(names.mosaic, picture(w, h, 1, 4));
  register_png(names.odd_mosaic, picture(w - 1, h, 1, 5));
}

// Workload W with only the first two size candidates of every kernel; Size is
// the back end's candidate type (LocalSize, MTLSize).
template <typename W, typename Size>
class FirstTwoCandidates : public W {
 public:
  using W::W;
  bool skip_local_size(const std::string& name, Size /*size*/) override {
    return ++seen_[name] > 2;
  }

 private:
  std::map<std::string, int> seen_;
};

}  // namespace test_support

#endif  // TESTS_QUILLMARK_WORKLOAD_GPU_IMAGE_TEST_INPUTS_H_
