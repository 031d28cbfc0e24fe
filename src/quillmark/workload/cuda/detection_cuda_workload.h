// Face Detection on CUDA (309): the detection cascade of cascade.h evaluated on
// the device over the fixed list of candidate windows the CPU detector scans,
// in the same order. Each iteration squares the samples, turns both planes in
// place into their integral tables (one block per row, then one per column, the
// same sum kernel pointed at either plane in turn) and flags every window that
// passes all stages; the host groups the flags, and the last iteration's
// detections are checked against the CPU cascade's. The tables, windows and
// device memory are made once, in the constructor.
#ifndef QUILLMARK_WORKLOAD_CUDA_DETECTION_CUDA_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_CUDA_DETECTION_CUDA_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ferrite/cuda/device_memory.h"
#include "quillmark/catalogue.h"
#include "quillmark/workload/cuda/cuda_workload.h"
#include "quillmark/workload/detection/cascade.h"
#include "quillmark/workload/detection/detection_common.h"

namespace quillmark {

class DetectionCUDAWorkload : public CUDAWorkload {
 public:
  // x1, y1, x2, y2: the kernel's window and feature rectangle.
  using Rect = CascadeRect;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // The picture (a one-channel PNG) and the cascade come from the archive
  // entries named; the factory passes the benchmark's. Throws what
  // DetectionInputs throws, and CUDAError for a failing driver call (device
  // memory made so far is freed again).
  explicit DetectionCUDAWorkload(const WorkloadOptions* options,
                                 const std::string& picture = kDetectionPictureAsset,
                                 const std::string& cascade = kDetectionCascadeAsset);
  ~DetectionCUDAWorkload() override;

  int workload_id() const override { return kWorkloadFaceDetection; }
  WorkloadUnit units() const override { return kUnitSubwindowsSec; }
  // The number of candidate windows.
  uint64_t compute_work() const override { return candidate_count_; }
  // Nothing: upload() restores every input.
  void reset(int tid) override;
  // "square_image" on a fixed grid of 128 blocks; "sum_horizontal" one block
  // per row and "sum_vertical" one per column, both with shared memory of 8
  // bytes per element of the line and the plain table as their argument;
  // "detect" one thread per window.
  void setup_kernel(const std::string& name) override;
  // square_image, sum_horizontal and sum_vertical each on the plain table then
  // on the squared one, detect, one synchronisation. Both sum records point at
  // the squared table afterwards; the next iteration points them back first.
  void worker(int tid) override;
  // upload() first, so the kernels are timed on real data, then the base
  // tuner for the four kernels in launch order; before "detect" the inputs
  // are uploaded again and the integral tables built, so it is timed on the
  // tables of an iteration. True.
  bool optimize_local_sizes() override;
  // Every host array into its device memory, then one synchronisation; the
  // sum of their byte sizes.
  uint64_t upload() override;
  // The flags, then the grouping of the flagged windows; the flags' bytes.
  uint64_t download() override;
  // Same number of detections as the CPU cascade, and every CPU detection's
  // centre inside one of ours.
  bool validate() override;

  const std::vector<Rect>& candidate_rects() const { return candidate_rects_; }
  const std::vector<unsigned char>& output() const { return output_; }
  const std::vector<CascadeRect>& detections() const { return detections_; }
  // The device tables the sum kernels' first argument may point at.
  const CUdeviceptr* summed_area_table() const {
    return device_summed_area_table_.handle_address();
  }
  const CUdeviceptr* squared_summed_area_table() const {
    return device_squared_summed_area_table_.handle_address();
  }

 private:
  // Launches square_image and both sum kernels on either table (pointing the
  // sum records at the plain table, then at the squared one); no
  // synchronisation.
  void build_tables();

  DetectionInputs inputs_;
  // The host arrays, named as their device copies.
  const std::vector<uint32_t>& summed_area_table_;   // the samples; the kernels sum them in place
  std::vector<uint32_t> squared_summed_area_table_;  // zeros; square_image overwrites it
  const std::vector<uint32_t>& stage_sizes_;
  const std::vector<float>& stage_thresholds_;
  const std::vector<Rect>& candidate_rects_;
  const std::vector<Rect>& rects_;
  const std::vector<float>& rect_weights_;
  const std::vector<float>& classifier_thresholds_;
  const std::vector<float>& classifier_weights_;  // left, right per classifier
  std::vector<unsigned char> output_;
  std::vector<CascadeRect> detections_;

  // Kernel arguments.
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t pixel_count_ = 0;
  int32_t stage_count_ = 0;
  uint32_t candidate_count_ = 0;
  int32_t window_width_ = 0;
  int32_t window_height_ = 0;
  int32_t rects_per_classifier_ = kDetectionRectsPerClassifier;

  CUDADeviceMemory device_summed_area_table_{"cuMemFree(device_summed_area_table_)"};
  CUDADeviceMemory device_squared_summed_area_table_{
      "cuMemFree(device_squared_summed_area_table_)"};
  CUDADeviceMemory device_stage_sizes_{"cuMemFree(device_stage_sizes_)"};
  CUDADeviceMemory device_stage_thresholds_{"cuMemFree(device_stage_thresholds_)"};
  CUDADeviceMemory device_candidate_rects_{"cuMemFree(device_candidate_rects_)"};
  CUDADeviceMemory device_rects_{"cuMemFree(device_rects_)"};
  CUDADeviceMemory device_rect_weights_{"cuMemFree(device_rect_weights_)"};
  CUDADeviceMemory device_classifier_thresholds_{"cuMemFree(device_classifier_thresholds_)"};
  CUDADeviceMemory device_classifier_weights_{"cuMemFree(device_classifier_weights_)"};
  CUDADeviceMemory device_output_{"cuMemFree(device_output_)"};
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_CUDA_DETECTION_CUDA_WORKLOAD_H_
