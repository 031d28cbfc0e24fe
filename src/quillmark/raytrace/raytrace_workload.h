// The Ray Tracing workload (304, pixels per second): every worker renders the
// archive's scene into its own picture at the same time. The scene is parsed
// once by the constructor and only read while rendering; everything a render
// changes belongs to the render call, so the pictures do not depend on the
// number of workers.
#ifndef QUILLMARK_RAYTRACE_RAYTRACE_WORKLOAD_H_
#define QUILLMARK_RAYTRACE_RAYTRACE_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/image.h"
#include "quillmark/raytrace/scene.h"
#include "quillmark/workload/cpu_workload.h"

namespace quillmark {

// The archive entry of the scene: "workload/raytrace.json".
extern const char kRaytraceSceneAsset[];

class RaytraceWorkload : public CPUWorkload {
 public:
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 300;

  // The workload at kWidth x kHeight.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);

  // Parses the scene entry. Throws the registry's std::runtime_error when the
  // entry is missing, std::runtime_error when the scene cannot be parsed in
  // full (a partial scene would be measured as if it were the benchmark's),
  // and std::out_of_range for a mesh face index outside its file's vertices.
  RaytraceWorkload(SectionType section, const WorkloadOptions* options, int width, int height,
                   const std::string& asset = kRaytraceSceneAsset);
  ~RaytraceWorkload() override;

  int workload_id() const override { return kWorkloadRaytrace; }
  // 0.2 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{1} << 20; }
  WorkloadUnit units() const override { return kUnitPixelsSec; }
  // Frees worker tid's previous picture.
  void reset(int tid) override;
  // Renders the scene into worker tid's picture.
  void worker(int tid) override;
  // width x height x workers.
  uint64_t compute_work() const override;

  const raytrace::Scene& scene() const { return *scene_; }
  // Worker tid's picture after its last iteration (empty before the first).
  const Image<unsigned char>& output(int tid) const { return images_.at(tid); }

 private:
  int width_;
  int height_;
  std::unique_ptr<raytrace::Scene> scene_;    // shared, read-only while rendering
  std::vector<Image<unsigned char>> images_;  // slot tid: worker tid only
};

}  // namespace quillmark

#endif  // QUILLMARK_RAYTRACE_RAYTRACE_WORKLOAD_H_
