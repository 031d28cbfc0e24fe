// Small inputs and shared checks for the GPU face-detection tests: a banded,
// noisy picture and a two-stage cascade in the archive's format that accepts
// some of its windows and rejects others, so flags, grouping and the check all
// have work to do; the CPU cascade's answer to compare with; and the inputs a
// device workload must refuse.
#ifndef TESTS_QUILLMARK_WORKLOAD_DETECTION_TEST_INPUTS_H_
#define TESTS_QUILLMARK_WORKLOAD_DETECTION_TEST_INPUTS_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/asset_manager.h"
#include "base/image.h"
#include "base/png_codec.h"
#include "quillmark/workload/detection/cascade.h"
#include "quillmark/workload/test_assets.h"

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

// The test cascade with four rectangles in its first feature, which the device
// workloads refuse.
inline std::string detection_four_rect_cascade_json() {
  return detection_cascade_json(24, R"("0 0 2 2 1.", "2 2 2 2 1.", "4 4 2 2 1.", "6 6 2 2 1.")");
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

// The asset names one suite registers the shared inputs under.
struct DetectionTestAssets {
  const char* picture;            // 96 x 64, one channel
  const char* colour_picture;     // 96 x 64, three channels
  const char* cascade;            // detection_cascade_json()
  const char* four_rect_cascade;  // detection_four_rect_cascade_json()
};

inline void register_detection_test_assets(const DetectionTestAssets& names) {
  quillmark::testing_assets::register_png(names.picture, detection_picture(96, 64, 1, 7));
  quillmark::testing_assets::register_png(names.colour_picture, detection_picture(96, 64, 3, 8));
  quillmark::testing_assets::register_bytes(names.cascade, detection_cascade_json());
  quillmark::testing_assets::register_bytes(names.four_rect_cascade,
                                            detection_four_rect_cascade_json());
}

// What the CPU cascade finds on the PNG asset `picture`; `*windows` gets the
// number of windows it scanned.
inline std::vector<quillmark::CascadeRect> cpu_detections(const std::string& picture,
                                                          const std::string& cascade,
                                                          uint64_t* windows) {
  quillmark::Cascade cpu;
  cpu.load_opencv(*AssetManager::find_file(cascade));
  const std::vector<quillmark::CascadeRect> found = cpu.detect(PNGCodec::decompress(picture, 32));
  *windows = cpu.windows();
  return found;
}

// The same rectangles in the same order.
inline void expect_same_detections(const std::vector<quillmark::CascadeRect>& found,
                                   const std::vector<quillmark::CascadeRect>& expected) {
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(found[i] == expected[i]) << i;
}

// More than `more_than` of the window flags are set, and fewer than `windows`.
inline void expect_some_windows_accepted(const std::vector<unsigned char>& flags, size_t more_than,
                                         size_t windows) {
  const size_t accepted = std::count(flags.begin(), flags.end(), static_cast<unsigned char>(1));
  EXPECT_GT(accepted, more_than);
  EXPECT_LT(accepted, windows);
}

// An input pair a device workload must refuse at construction, and a piece of
// the error it must give.
struct DetectionRefusal {
  const char* picture;
  const char* cascade;
  const char* message;
};

// Constructs `Workload(options, picture, cascade)` for every case and checks
// that it throws std::runtime_error naming the case's message.
template <typename Workload, typename Options>
void expect_detection_refusals(Options* options, std::initializer_list<DetectionRefusal> cases) {
  for (const DetectionRefusal& c : cases) {
    try {
      Workload workload(options, c.picture, c.cascade);
      ADD_FAILURE() << c.message << ": not refused";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace test_support

#endif  // TESTS_QUILLMARK_WORKLOAD_DETECTION_TEST_INPUTS_H_
