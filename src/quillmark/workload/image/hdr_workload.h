// The HDR workload (306): every worker runs the whole HDR pipeline (hdr.h) over
// the shared exposure series in each iteration: it aligns every exposure to the
// middle one, merges them into a radiance map, tone-maps it and writes its own
// 8-bit picture. The rate counts every exposure's pixels for all workers.
#ifndef QUILLMARK_WORKLOAD_IMAGE_HDR_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_IMAGE_HDR_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/image.h"
#include "quillmark/workload/cpu_workload.h"
#include "quillmark/workload/image/hdr.h"

namespace quillmark {

class HDRWorkload : public CPUWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Loads the pictures, their log exposure times, the response and the
  // weights. Throws std::runtime_error for a missing or malformed parameters
  // file or picture, or when the file lists different numbers of pictures and
  // times.
  HDRWorkload(SectionType section, const WorkloadOptions* options,
              const std::string& parameters = kHDRParametersAsset);

  int workload_id() const override { return kWorkloadHDR; }
  // 20.2 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{26} << 20; }
  WorkloadUnit units() const override { return kUnitPixelsSec; }
  void reset(int /*tid*/) override {}
  void worker(int tid) override;
  // Pictures x workers x width x height of the first picture.
  uint64_t compute_work() const override;

  // Worker 0's picture, or null when there is no worker slot.
  const Image<unsigned char>* output() const;
  const Image<unsigned char>& output(int tid) const { return outputs_.at(tid); }
  // The shifts worker tid found in its last iteration, one per picture.
  const std::vector<int>& shifts_x(int tid) const { return shifts_x_.at(tid); }
  const std::vector<int>& shifts_y(int tid) const { return shifts_y_.at(tid); }

  // The whole pipeline of one iteration over the given series: the shifts found
  // go to dx and dy (one per picture), the picture is returned.
  static Image<unsigned char> develop(const std::vector<Image<unsigned char>>& images,
                                      const std::vector<float>& log_exposures,
                                      const std::vector<float>& response,
                                      const std::vector<float>& weights, std::vector<int>* dx,
                                      std::vector<int>* dy);

 private:
  std::vector<Image<unsigned char>> outputs_;  // slot tid written by worker tid only
  std::vector<std::vector<int>> shifts_x_, shifts_y_;
  std::vector<Image<unsigned char>> images_;
  std::vector<float> log_exposures_;
  std::vector<float> response_;
  std::vector<float> weights_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_IMAGE_HDR_WORKLOAD_H_
