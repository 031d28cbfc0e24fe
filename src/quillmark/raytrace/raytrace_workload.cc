// The Ray Tracing workload: one parse, then one render per worker and iteration.
#include "quillmark/raytrace/raytrace_workload.h"

#include <stdexcept>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "quillmark/raytrace/parse.h"

namespace quillmark {

// The archive entry that the constructor's default argument reads.
const char kRaytraceSceneAsset[] = "workload/raytrace.json";

std::unique_ptr<Workload> RaytraceWorkload::factory(SectionType section,
                                                    const WorkloadOptions* options) {
  // Always builds the workload at kWidth x kHeight, that is 300 x 300 pixels.
  return std::unique_ptr<Workload>(new RaytraceWorkload(section, options, kWidth, kHeight));
}

RaytraceWorkload::RaytraceWorkload(SectionType section, const WorkloadOptions* options, int width,
                                   int height, const std::string& asset)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      width_(width),
      height_(height),
      scene_(std::make_unique<raytrace::Scene>()) {
  // find_file throws when the entry is missing, so parse_scene only ever receives the entry's
  // text.
  const std::string text = AssetManager::find_file(asset)->string();
  if (!raytrace::parse_scene(text, scene_.get())) {
    throw std::runtime_error("The scene \"" + asset + "\" could not be read in full");
  }
  // One picture slot per worker, made only after a complete parse; worker tid writes slot tid
  // alone, so renders share no output.
  images_.resize(workers());
}

RaytraceWorkload::~RaytraceWorkload() = default;

// The slot stays empty until the next render refills it.
void RaytraceWorkload::reset(int tid) { images_[tid].release(); }

void RaytraceWorkload::worker(int tid) { scene_->render(width_, height_, &images_[tid]); }

uint64_t RaytraceWorkload::compute_work() const {
  // The product is taken in 64 bits; at 300 x 300 with 4 workers it is 360000 pixels per
  // iteration.
  return static_cast<uint64_t>(static_cast<int64_t>(width_) * height_) *
         static_cast<uint64_t>(workers());
}

}  // namespace quillmark
