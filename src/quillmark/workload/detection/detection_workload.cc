// The Face Detection workload: the photograph and the cascade come from the
// archive once; every worker's iteration is one full detection, integral tables
// included.
#include "quillmark/workload/detection/detection_workload.h"

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"
#include "base/png_codec.h"

namespace quillmark {

const char kDetectionImageAsset[] = "workload/detection-workload.png";

std::unique_ptr<Workload> DetectionWorkload::factory(SectionType section,
                                                     const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new DetectionWorkload(section, options));
}

DetectionWorkload::DetectionWorkload(SectionType section, const WorkloadOptions* options,
                                     const std::string& image_asset,
                                     const std::string& cascade_asset)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      src_(PNGCodec::decompress(image_asset, 32)) {
  QM_ASSERT(src_.channels() == 1);
  cascade_.load_opencv(*AssetManager::find_file(cascade_asset));
}

void DetectionWorkload::worker(int /*tid*/) { cascade_.detect(src_); }

uint64_t DetectionWorkload::compute_work() const {
  return static_cast<uint64_t>(int64_t{workers()}) * cascade_.windows();
}

}  // namespace quillmark
