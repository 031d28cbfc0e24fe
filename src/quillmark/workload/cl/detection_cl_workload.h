// The Face Detection workload on OpenCL (309): the detection cascade of
// cascade.h evaluated on the device over the fixed list of candidate windows the
// CPU detector scans, in the same order. Each iteration builds the integral
// tables of the picture and of its squares on the device and flags every window
// that passes all stages; the host groups the flagged windows, and the last
// iteration's detections are compared with the CPU cascade's. The cascade is
// flattened into parallel arrays, three rectangles per feature, so the kernel
// indexes features by classifier number.
#ifndef QUILLMARK_WORKLOAD_CL_DETECTION_CL_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_CL_DETECTION_CL_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ferrite/cl/device_memory.h"
#include "quillmark/catalogue.h"
#include "quillmark/workload/cl/cl_workload.h"
#include "quillmark/workload/detection/cascade.h"
#include "quillmark/workload/detection/detection_common.h"

namespace quillmark {

class DetectionCLWorkload : public CLWorkload {
 public:
  // x1, y1, x2, y2: the kernel's window and feature rectangle.
  using Rect = CascadeRect;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // The picture (a one-channel PNG) and the cascade come from the archive
  // entries named. Throws std::runtime_error for a picture with more than one
  // channel, a cascade the loader refuses, a feature of more than three
  // rectangles, or a cascade window that leaves no window to scan.
  explicit DetectionCLWorkload(const WorkloadOptions* options,
                               const std::string& picture = kDetectionPictureAsset,
                               const std::string& cascade = kDetectionCascadeAsset);

  int workload_id() const override { return kWorkloadFaceDetection; }
  WorkloadUnit units() const override { return kUnitSubwindowsSec; }
  // The number of candidate windows.
  uint64_t compute_work() const override { return inputs_.windows().size(); }
  // Nothing to tune: the summing kernels take one work-group per line and the
  // implementation sizes the rest. False.
  bool optimize_local_sizes() override { return false; }
  // Creates the four kernels anew, builds both integral tables and flags every
  // window, then finishes.
  void worker(int tid) override;
  uint64_t upload() override;
  // The flags, then the grouping of the flagged windows; returns the window count.
  uint64_t download() override;
  // Same number of detections as the CPU cascade, and every CPU detection's
  // centre inside one of ours.
  bool validate() override;

  const std::vector<Rect>& windows() const { return inputs_.windows(); }
  const std::vector<unsigned char>& results() const { return results_; }
  const std::vector<CascadeRect>& detections() const { return detections_; }

 private:
  DetectionInputs inputs_;
  std::vector<uint32_t> squares_;  // zeros: the squared plane starts empty
  int32_t window_size_[2] = {0, 0};
  int32_t rects_per_classifier_ = kDetectionRectsPerClassifier;
  std::vector<unsigned char> results_;
  std::vector<CascadeRect> detections_;
  ferrite::Kernel detect_;
  ferrite::Kernel square_image_;
  ferrite::Kernel sum_horizontal_;
  ferrite::Kernel sum_vertical_;
  ferrite::DeviceBuffer<uint32_t> samples_buffer_;
  ferrite::DeviceBuffer<uint32_t> squares_buffer_;
  ferrite::DeviceBuffer<uint32_t> stage_sizes_buffer_;
  ferrite::DeviceBuffer<float> stage_thresholds_buffer_;
  ferrite::DeviceBuffer<Rect> windows_buffer_;
  ferrite::DeviceBuffer<Rect> rects_buffer_;
  ferrite::DeviceBuffer<float> weights_buffer_;
  ferrite::DeviceBuffer<float> classifier_thresholds_buffer_;
  ferrite::DeviceBuffer<float> leaves_buffer_;
  ferrite::DeviceBuffer<unsigned char> results_buffer_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_CL_DETECTION_CL_WORKLOAD_H_
