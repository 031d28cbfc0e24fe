// Small inputs for the GPU face-detection tests: a banded, noisy picture and a
// two-stage cascade in the archive's format that accepts some of its windows
// and rejects others, so flags, grouping and the check all have work to do.
#ifndef TESTS_QUILLMARK_WORKLOAD_DETECTION_TEST_INPUTS_H_
#define TESTS_QUILLMARK_WORKLOAD_DETECTION_TEST_INPUTS_H_

#include <random>
#include <string>

#include "base/image.h"

namespace test_support {

// A cascade with a `width` x 24 window: two stages; the first classifier's
// feature has the rectangle texts `first_rects`, the others two or three
// rectangles, and the features are listed in reverse classifier order (the
// classifiers name them by index).
inline std::string detection_cascade_json(int width, const std::string& first_rects) {
  return R"({"opencv_storage": {"cascade": {"width": ")" + std::to_string(width) +
         R"(", "height": "24",
    "features": {"_": [
      {"rects": {"_": ["0 0 24 12 -1.", "0 12 24 12 1."]}},
      {"rects": {"_": ["2 2 10 10 -1.", "12 2 10 10 1.", "6 12 12 10 0.5"]}},
      {"rects": {"_": [)" +
         first_rects + R"(]}}]},
    "stages": {"_": [
      {"maxWeakCount": "2", "stageThreshold": "-0.2",
       "weakClassifiers": {"_": [
         {"internalNodes": "0 -1 2 0.001", "leafValues": "-0.5 0.5"},
         {"internalNodes": "0 -1 1 -0.002", "leafValues": "-0.4 0.4"}]}},
      {"maxWeakCount": "1", "stageThreshold": "-0.1",
       "weakClassifiers": {"_": [
         {"internalNodes": "0 -1 0 0.0", "leafValues": "-0.3 0.3"}]}}]}}}})";
}

// The test cascade whose first feature has two rectangles.
inline std::string detection_cascade_json() {
  return detection_cascade_json(24, R"("4 4 16 8 -1.", "4 8 16 4 2.")");
}

// Bright and dark bands under seeded noise, so features see real contrast.
inline Image<unsigned char> detection_picture(int width, int height, int channels, unsigned seed) {
  Image<unsigned char> image(width, height, channels, 32);
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        const int band = ((x / 9 + y / 7) % 2) * 120;
        image.row(y)[x * channels + c] = static_cast<unsigned char>(band + rng() % 120);
      }
    }
  }
  return image;
}

}  // namespace test_support

#endif  // TESTS_QUILLMARK_WORKLOAD_DETECTION_TEST_INPUTS_H_
