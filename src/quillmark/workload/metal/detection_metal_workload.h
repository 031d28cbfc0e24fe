// DetectionMetalWorkload: Face Detection (309) on Metal. The detection cascade
// of cascade.h runs on the device over the fixed list of candidate windows the
// CPU detector scans, in the same order: per iteration "square_image" squares
// the samples, "sum_horizontal" and "sum_vertical" turn the image and squares
// buffers in place into their integral tables (each function dispatched twice,
// once per buffer, one threadgroup per row or column), and "detect" flags every
// window that passes all stages. download() groups the flags on the processor;
// validate() checks the last detections against the CPU cascade's. The tables
// and windows are flattened into buffers once, in the constructor; an iteration
// moves only the samples in and one byte per window out.
#ifndef QUILLMARK_WORKLOAD_METAL_DETECTION_METAL_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_METAL_DETECTION_METAL_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillmark/catalogue.h"
#include "quillmark/workload/detection/cascade.h"
#include "quillmark/workload/detection/detection_common.h"
#include "quillmark/workload/metal/metal_workload.h"

namespace quillmark {

class DetectionMetalWorkload : public MetalWorkload {
 public:
  // x1, y1, x2, y2: the kernel's window and feature rectangle.
  using Rect = CascadeRect;

  // The face picture and the face cascade.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Throws what DetectionInputs throws, MetalException for a kernel source
  // that does not build and std::runtime_error for a buffer the device refuses.
  explicit DetectionMetalWorkload(const WorkloadOptions* options,
                                  const std::string& image_asset = kDetectionPictureAsset,
                                  const std::string& cascade_asset = kDetectionCascadeAsset);

  int workload_id() const override { return kWorkloadFaceDetection; }
  WorkloadUnit units() const override { return kUnitSubwindowsSec; }
  // The number of candidate windows.
  uint64_t compute_work() const override { return inputs_.windows().size(); }
  // Binds the function's arguments and sets its threadgroups: square_image and
  // detect over their totals with the chosen threads; the sum functions with
  // one threadgroup per row (column) as wide (tall) as the device and the
  // pipeline allow, and threadgroup memory for one line and its run totals.
  // The sum functions' buffer 0 is bound by run_function.
  void setup_function(const std::string& name, bool use_size, MTLSize size) override;
  // The sum functions dispatch twice, on the image buffer, then in a second
  // encoder on the squares buffer; the others once.
  void run_function(const std::string& name, bool use_size, MTLSize size) override;
  // The samples into the image buffer, named in an upload kernel; their bytes.
  uint64_t upload() override;
  // The flags, then their grouping; the flags' bytes.
  uint64_t download() override;
  // Same number of detections as the CPU cascade, and every CPU detection's
  // centre inside one of ours.
  bool validate() override;

  const std::vector<Rect>& windows() const { return inputs_.windows(); }
  const std::vector<unsigned char>& results() const { return results_; }
  const std::vector<CascadeRect>& detections() const { return detections_; }

 private:
  // Threads of a sum function's threadgroup along its line: the device's
  // maximum along that axis, at most what the pipeline can run.
  uint64_t line_threads(const std::string& name, bool rows);

  DetectionInputs inputs_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<unsigned char> results_;
  std::vector<CascadeRect> detections_;
  std::shared_ptr<metal_layer::MTLBuffer> image_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> squares_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> stage_sizes_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> stage_thresholds_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> windows_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> rects_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> weights_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> node_thresholds_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> leaves_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> results_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> width_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> height_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> stage_count_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> window_count_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> window_width_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> window_height_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> rects_per_feature_buffer_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_METAL_DETECTION_METAL_WORKLOAD_H_
