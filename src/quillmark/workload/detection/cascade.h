// The detection cascade: a boosted cascade of upright Haar-like rectangle
// features (stages of decision stumps) with a sliding-window detector over an
// 8-bit image. It is the kernel of the Face Detection workload and the reference
// that the GPU face detectors validate against, so the arithmetic below is a
// contract: integral tables modulo 2^32, single-precision window geometry and
// feature sums in a fixed order, strict stage thresholds, and the grouping of
// overlapping hits that keeps groups of three or more.
//
// The cascade file ("workload/detection-data.json") is the JSON rendering of a
// cascade in OpenCV's storage layout: leaf values are strings of decimal text,
// repeated elements are arrays under "_". Loading checks every index and every
// rectangle against the base window, so a damaged file is refused with a clear
// error instead of steering the detector outside its tables.
#ifndef QUILLMARK_WORKLOAD_DETECTION_CASCADE_H_
#define QUILLMARK_WORKLOAD_DETECTION_CASCADE_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/image.h"

class FileAsset;

namespace quillmark {

// The archive entry of the face cascade.
extern const char kDetectionCascadeAsset[];  // "workload/detection-data.json"

// A rectangle: x1, y1 the left column and top row, x2, y2 one past the right
// column and bottom row. Feature rectangles are relative to the window's corner
// in base-window pixels; detections are absolute image coordinates.
struct CascadeRect {
  int32_t x1;
  int32_t y1;
  int32_t x2;
  int32_t y2;
};

inline bool operator==(const CascadeRect& a, const CascadeRect& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// A Haar-like feature: weighted rectangle sums (one weight per rectangle).
struct Feature {
  std::vector<CascadeRect> rects;
  std::vector<float> weights;
};

// A decision stump over one feature.
struct Classifier {
  Feature feature;    // a copy of the feature it tests
  float threshold;    // feature value at or above: right_value, below: left_value
  float right_value;  // added to the stage total when value >= threshold
  float left_value;   // added otherwise (also when the comparison is unordered)
};

struct Stage {
  std::vector<Classifier> classifiers;  // in file order
  float threshold;                      // the window passes when the total is above it
};

// The integral tables of an image of W x H pixels: (W + 1) x (H + 1) entries,
// row-major, entry (r, c) the sum over rows 0..r-1 and columns 0..c-1. Row 0 and
// column 0 are zero. Entries wrap modulo 2^32; every consumer takes four-term
// differences, which are exact modulo 2^32.
struct DetectionImage {
  uint64_t width = 0;   // W + 1
  uint64_t height = 0;  // H + 1
  std::vector<uint32_t> sum;
  std::vector<uint32_t> squared_sum;

  // The tables of the first channel of image.
  static DetectionImage from_image(const Image<unsigned char>* image);
};

// One scale of the window pyramid: the window's size and the single-precision
// stride between window positions.
struct WindowScale {
  float scale;
  int width;
  int height;
  float stride;
};

// The scales a detection scans for a cw x ch cascade on an image_width x
// image_height image, smallest first: none when the base window is as wide or as
// tall as the image, or when the window is empty (cw or ch below 1).
std::vector<WindowScale> window_scales(int cw, int ch, int image_width, int image_height);

// The window position after `position` along one axis: position + stride in
// single precision, truncated toward zero.
inline int next_window_position(int position, float stride) {
  return static_cast<int>(static_cast<float>(position) + stride);
}

// Merges overlapping or touching candidates (edges inclusive) into their bounding
// boxes, in whole passes until a pass merges nothing, and keeps the rectangles
// that stand for three candidates or more, in list order.
std::vector<CascadeRect> group_detections(std::vector<CascadeRect> candidates);

class Cascade {
 public:
  // An empty cascade: 0 x 0, no stages, windows() 0.
  Cascade();
  // A cascade of the given base window and stages. Throws std::runtime_error
  // for a window that is not at least 1 x 1 or a feature that does not fit it
  // (the checks of load_opencv).
  Cascade(int width, int height, std::vector<Stage> stages);
  ~Cascade();

  // Replaces size and stages by the cascade in the asset's JSON text (format
  // above). Throws std::runtime_error for text that does not parse, a missing
  // key, a value of the wrong JSON type, a number text with too few numbers, a
  // feature index outside the feature list, a rectangle that leaves the base
  // window, or a base window smaller than 1 x 1. On failure the cascade keeps
  // what it held before.
  void load_opencv(const FileAsset& asset);
  // The same from JSON text in memory.
  void load_json(const unsigned char* data, size_t size);

  // Runs the detector over the first channel of image and returns the grouped
  // detections. Records the number of windows evaluated (accepted or not) for
  // windows(). The cascade is only read, so several threads may detect at once;
  // each call builds its own tables. An empty cascade evaluates no window.
  std::vector<CascadeRect> detect(const Image<unsigned char>& image) const;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Stage>& stages() const { return stages_; }
  // The windows the last detect call evaluated; 0 before the first. Concurrent
  // calls on the same image store the same value.
  uint64_t windows() const { return windows_.load(std::memory_order_relaxed); }

 private:
  struct FlatStage;
  struct FlatClassifier;

  // Checks the geometry and the features, then takes them and builds the flat
  // tables the scan walks.
  void assign(int width, int height, std::vector<Stage> stages);

  int width_ = 0;
  int height_ = 0;
  std::vector<Stage> stages_;
  // The stages flattened for the scan (scale-independent part).
  std::vector<FlatStage> flat_stages_;
  std::vector<FlatClassifier> flat_classifiers_;
  std::vector<CascadeRect> flat_rects_;
  std::vector<float> flat_weights_;
  mutable std::atomic<uint64_t> windows_{0};
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_DETECTION_CASCADE_H_
