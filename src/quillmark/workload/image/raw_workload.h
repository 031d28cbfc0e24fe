// The RAW workload (310): every worker develops its own 16-bit copy of the
// archive's Bayer mosaic with process_raw in each iteration. The rate is pixels
// per second for all workers. On the CPU it is the twin of the GPU RAW
// workloads; the catalogue lists it in the compute sections only, and the CPU
// factory table still builds it for both CPU sections.
#ifndef QUILLMARK_WORKLOAD_IMAGE_RAW_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_IMAGE_RAW_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/image.h"
#include "quillmark/workload/cpu_workload.h"

namespace quillmark {

// The archive entry: an 8-bit, 1-channel RGGB mosaic stored as PNG.
extern const char kRawWorkloadAsset[];  // "workload/raw-workload.png"

class RawWorkload : public CPUWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Creates the empty per-worker slots; the mosaic is read in initialize.
  RawWorkload(SectionType section, const WorkloadOptions* options,
              const std::string& asset = kRawWorkloadAsset);

  int workload_id() const override { return kWorkloadRaw; }
  // Not offered in any section, so not measured: its per-worker buffers, generously.
  uint64_t memory_per_worker() const override { return uint64_t{32} << 20; }
  WorkloadUnit units() const override { return kUnitPixelsSec; }
  // Decodes the mosaic into worker tid's own 16-bit input (each sample x 257).
  // Throws std::runtime_error when the entry is missing, is not a PNG, or is not
  // a 1-channel mosaic of even width and height.
  void initialize(int tid) override;
  void reset(int /*tid*/) override {}
  void worker(int tid) override;
  // Worker 0's output size x workers; 0 before the first iteration.
  uint64_t compute_work() const override;

  const Image<unsigned short>& input(int tid) const { return inputs_.at(tid); }
  const Image<unsigned char>& output(int tid) const { return outputs_.at(tid); }

 private:
  std::string asset_;
  std::vector<Image<unsigned short>> inputs_;  // slot tid written by worker tid only
  std::vector<Image<unsigned char>> outputs_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_IMAGE_RAW_WORKLOAD_H_
