// The Face Detection workload (id 309): every worker runs the detection cascade
// over the same grey photograph in every iteration. The rate counts the windows
// the cascade evaluates (subwindows per second) for all workers together; the
// detections themselves are discarded. The photograph and the cascade are loaded
// once by the constructor and shared, read only.
#ifndef QUILLMARK_WORKLOAD_DETECTION_DETECTION_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_DETECTION_DETECTION_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>

#include "base/image.h"
#include "quillmark/workload/cpu_workload.h"
#include "quillmark/workload/detection/cascade.h"

namespace quillmark {

// The archive entry of the photograph: 8-bit grey PNG.
extern const char kDetectionImageAsset[];  // "workload/detection-workload.png"

class DetectionWorkload : public CPUWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // The entry names are for tests; the factory passes the benchmark's inputs.
  // Throws what the asset registry, the PNG decoder or the cascade loader throw.
  // A photograph with more than one channel logs a FATAL assertion line and is
  // scanned on its first channel.
  DetectionWorkload(SectionType section, const WorkloadOptions* options,
                    const std::string& image_asset = kDetectionImageAsset,
                    const std::string& cascade_asset = kDetectionCascadeAsset);

  int workload_id() const override { return kWorkloadFaceDetection; }
  // 7.2 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{10} << 20; }
  WorkloadUnit units() const override { return kUnitSubwindowsSec; }
  void reset(int /*tid*/) override {}
  void worker(int tid) override;
  // Windows of one detection times the workers; 0 before the first iteration.
  uint64_t compute_work() const override;

  const Image<unsigned char>& image() const { return src_; }
  const Cascade& cascade() const { return cascade_; }

 private:
  Image<unsigned char> src_;
  Cascade cascade_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_DETECTION_DETECTION_WORKLOAD_H_
