// The GPU face detectors' shared tables, windows, grouping and check.
#include "quillmark/workload/detection/detection_common.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/png_codec.h"

namespace quillmark {

const char kDetectionPictureAsset[] = "workload/detection-workload.png";

FlatCascade flatten_cascade(const Cascade& cascade) {
  // The loader checks every feature index and keeps each classifier's own copy
  // of its feature, so the flat arrays follow classifier order whatever order
  // the file lists its features in, and every rectangle lies in the window.
  FlatCascade flat;
  flat.window_width = cascade.width();
  flat.window_height = cascade.height();
  for (const Stage& stage : cascade.stages()) {
    flat.stage_sizes.push_back(static_cast<uint32_t>(stage.classifiers.size()));
    flat.stage_thresholds.push_back(stage.threshold);
    for (const Classifier& classifier : stage.classifiers) {
      const Feature& feature = classifier.feature;
      if (feature.rects.size() > static_cast<size_t>(kDetectionRectsPerClassifier)) {
        throw std::runtime_error("The face detection cascade has a feature of " +
                                 std::to_string(feature.rects.size()) +
                                 " rectangles; at most 3 are supported");
      }
      // Every classifier takes exactly kDetectionRectsPerClassifier slots. A shorter feature is
      // padded with {0, 0, 0, 0} and weight 0, whose box sum is zero and adds nothing.
      for (size_t r = 0; r < static_cast<size_t>(kDetectionRectsPerClassifier); ++r) {
        const bool real = r < feature.rects.size();
        flat.rects.push_back(real ? feature.rects[r] : CascadeRect{0, 0, 0, 0});
        flat.weights.push_back(real ? feature.weights[r] : 0.0f);
      }
      flat.classifier_thresholds.push_back(classifier.threshold);
      // The leaves of classifier i are at 2i (left, below the threshold) and 2i + 1 (right, at or
      // above it).
      flat.leaves.push_back(classifier.left_value);
      flat.leaves.push_back(classifier.right_value);
    }
  }
  if (flat.classifier_thresholds.empty()) {
    throw std::runtime_error("The face detection cascade has no classifier");
  }
  return flat;
}

std::vector<CascadeRect> detection_windows(int cw, int ch, int width, int height) {
  std::vector<CascadeRect> windows;
  for (const WindowScale& scale : window_scales(cw, ch, width, height)) {
    const int ww = scale.width;
    const int wh = scale.height;
    if (ww >= width) continue;
    // Columns are outer and rows inner, the order detect sorts each scale's candidates into.
    // Flagged windows therefore reach group_detections in the same order as the CPU path.
    for (int x = 0; x + ww < width;) {
      for (int y = 0; y + wh < height;) {
        windows.push_back({x, y, x + ww, y + wh});
        const int next = next_window_position(y, scale.stride);
        if (next <= y) break;
        y = next;
      }
      const int next = next_window_position(x, scale.stride);
      if (next <= x) break;
      x = next;
    }
  }
  return windows;
}

std::vector<CascadeRect> group_flagged_windows(const std::vector<CascadeRect>& windows,
                                               const unsigned char* flags) {
  std::vector<CascadeRect> hits;
  for (size_t k = 0; k < windows.size(); ++k) {
    // flags needs one entry per window, in the same order.
    if (flags[k] != 0) hits.push_back(windows[k]);
  }
  return group_detections(std::move(hits));
}

bool detections_agree(const std::vector<CascadeRect>& cpu, const std::vector<CascadeRect>& device) {
  if (cpu.size() != device.size()) return false;
  for (const CascadeRect& e : cpu) {
    // The centre uses integer division, which truncates. For example, x1 10 and x2 41 give 25.
    const int32_t cx = (e.x1 + e.x2) / 2;
    const int32_t cy = (e.y1 + e.y2) / 2;
    // The match need not be one-to-one: a single device rectangle can hold several CPU centres.
    const bool inside = std::any_of(device.begin(), device.end(), [&](const CascadeRect& d) {
      return d.x1 <= cx && cx <= d.x2 && d.y1 <= cy && cy <= d.y2;
    });
    if (!inside) return false;
  }
  return true;
}

DetectionInputs::DetectionInputs(const std::string& picture_asset, const std::string& cascade_asset)
    : cascade_asset_(cascade_asset) {
  picture_ = PNGCodec::decompress(picture_asset, 32);
  if (picture_.channels() != 1) {
    throw std::runtime_error("The face detection picture " + picture_asset + " has " +
                             std::to_string(picture_.channels()) + " channels; one is supported");
  }
  width_ = picture_.width();
  height_ = picture_.height();
  // The samples are packed with a row length of width_, whatever the picture's own row layout is.
  samples_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  for (int32_t r = 0; r < height_; ++r) {
    const unsigned char* row = picture_.row(r);
    for (int32_t c = 0; c < width_; ++c) samples_[static_cast<size_t>(r) * width_ + c] = row[c];
  }

  Cascade loaded;
  loaded.load_opencv(*AssetManager::find_file(cascade_asset));
  // These are the same scales and positions that Cascade::detect scans on this picture.
  windows_ = detection_windows(loaded.width(), loaded.height(), width_, height_);
  // Device buffers cannot be empty; say why instead of failing on one.
  if (windows_.empty()) {
    throw std::runtime_error("The face detection cascade window leaves no window to scan on the " +
                             std::to_string(width_) + "x" + std::to_string(height_) + " picture");
  }
  cascade_ = flatten_cascade(loaded);
}

bool DetectionInputs::validate(const std::vector<CascadeRect>& detections) const {
  // The cascade is reloaded from the asset and run on the CPU over the same picture; its
  // detections are the reference.
  Cascade cascade;
  cascade.load_opencv(*AssetManager::find_file(cascade_asset_));
  return detections_agree(cascade.detect(picture_), detections);
}

}  // namespace quillmark
