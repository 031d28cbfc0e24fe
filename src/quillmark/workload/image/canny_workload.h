// The Canny workload (204): every worker runs the Canny detector over the shared
// half-size photograph with its own gradient array and output image; the rate is
// pixels per second for all workers.
#ifndef QUILLMARK_WORKLOAD_IMAGE_CANNY_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_IMAGE_CANNY_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/image.h"
#include "quillmark/workload/cpu_workload.h"
#include "quillmark/workload/image/canny.h"
#include "quillmark/workload/image/image_workloads.h"

namespace quillmark {

class CannyWorkload : public CPUWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Decodes the photograph (row alignment 32) and sizes one gradient array per
  // worker, every point in its reset state. Throws std::runtime_error when the
  // entry is missing or not a decodable picture of 3 or more channels.
  CannyWorkload(SectionType section, const WorkloadOptions* options,
                const std::string& asset = kImageWorkloadHalfAsset);

  int workload_id() const override { return kWorkloadCanny; }
  // 6.3 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{8} << 20; }
  WorkloadUnit units() const override { return kUnitPixelsSec; }
  // Puts every point of worker tid's array back into its reset state.
  void reset(int tid) override;
  void worker(int tid) override;
  uint64_t compute_work() const override;

  const Image<unsigned char>& source() const { return source_; }
  const Image<unsigned char>& output(int tid) const { return outputs_.at(tid); }

 private:
  Image<unsigned char> source_;
  std::vector<std::vector<GradientPoint>> points_;  // slot tid written by worker tid only
  std::vector<Image<unsigned char>> outputs_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_IMAGE_CANNY_WORKLOAD_H_
