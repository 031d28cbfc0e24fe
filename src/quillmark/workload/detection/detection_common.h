// What the GPU Face Detection workloads (OpenCL, CUDA, Metal) share: the
// picture as a flat plane of 32-bit samples, the cascade flattened into
// parallel arrays that a kernel indexes by weak-classifier number (three
// rectangles per classifier), the candidate windows of the CPU detector's scan
// in its order, the grouping of the windows a device flagged, and the check of
// the grouped detections against the CPU cascade's own.
//
// Each back end copies these tables into its device memory once and, per
// iteration, builds the two integral tables on the device, flags every window
// that passes all stages and groups the flags here. The arithmetic the kernels
// must follow is cascade.h's.
#ifndef QUILLMARK_WORKLOAD_DETECTION_DETECTION_COMMON_H_
#define QUILLMARK_WORKLOAD_DETECTION_DETECTION_COMMON_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/image.h"
#include "quillmark/workload/detection/cascade.h"

namespace quillmark {

// The archive entry of the face picture (one-channel PNG).
extern const char kDetectionPictureAsset[];  // "workload/detection-workload.png"

// Rectangles stored per weak classifier: features with fewer are padded with
// {0, 0, 0, 0} of weight 0, which adds nothing to a feature's value.
constexpr int32_t kDetectionRectsPerClassifier = 3;

// The cascade as parallel arrays. Classifier k (counted over all stages in
// order) owns rects and weights 3k to 3k + 2, threshold k and leaves 2k
// (left) and 2k + 1 (right).
struct FlatCascade {
  int32_t window_width = 0;  // base window, pixels
  int32_t window_height = 0;
  std::vector<uint32_t> stage_sizes;  // weak classifiers per stage
  std::vector<float> stage_thresholds;
  std::vector<CascadeRect> rects;  // window-relative, base-window pixels
  std::vector<float> weights;
  std::vector<float> classifier_thresholds;
  std::vector<float> leaves;

  int32_t stage_count() const { return static_cast<int32_t>(stage_sizes.size()); }
};

// Flattens a loaded cascade. Throws std::runtime_error for a feature of more
// than three rectangles or a cascade without a weak classifier.
FlatCascade flatten_cascade(const Cascade& cascade);

// The windows Cascade::detect evaluates for a cw x ch cascade on a width x
// height picture, in its order: per scale, columns outer and rows inner.
std::vector<CascadeRect> detection_windows(int cw, int ch, int width, int height);

// The flagged windows (flags[k] non-zero), in window order, grouped as the CPU
// detector groups its hits. `flags` holds one entry per window.
std::vector<CascadeRect> group_flagged_windows(const std::vector<CascadeRect>& windows,
                                               const unsigned char* flags);

// The check of a device's detections: as many as the CPU found, and the centre
// of every CPU detection ((x1 + x2) / 2, (y1 + y2) / 2) inside one of them,
// edges included. A device box may differ in size and place.
bool detections_agree(const std::vector<CascadeRect>& cpu, const std::vector<CascadeRect>& device);

// One picture and one cascade made ready for a device: everything a GPU
// detection workload builds in its constructor.
class DetectionInputs {
 public:
  // Throws std::runtime_error for a picture of other than one channel, what
  // Cascade::load_opencv and flatten_cascade refuse, and a cascade window that
  // leaves no window to scan (device buffers cannot be empty). A missing
  // entry or an undecodable picture throws from the asset registry or codec.
  DetectionInputs(const std::string& picture_asset, const std::string& cascade_asset);

  const Image<unsigned char>& picture() const { return picture_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  // width x height samples, row-major without gaps.
  const std::vector<uint32_t>& samples() const { return samples_; }
  const FlatCascade& cascade() const { return cascade_; }
  const std::vector<CascadeRect>& windows() const { return windows_; }

  // Loads the cascade again, runs Cascade::detect on the picture and checks
  // `detections` with detections_agree.
  bool validate(const std::vector<CascadeRect>& detections) const;

 private:
  std::string cascade_asset_;
  Image<unsigned char> picture_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint32_t> samples_;
  FlatCascade cascade_;
  std::vector<CascadeRect> windows_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_DETECTION_DETECTION_COMMON_H_
