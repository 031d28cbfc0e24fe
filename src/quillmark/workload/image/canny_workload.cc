// The Canny workload: the detector of canny.h over the shared photograph.
#include "quillmark/workload/image/canny_workload.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/jpeg_codec.h"

namespace quillmark {

std::unique_ptr<Workload> CannyWorkload::factory(SectionType section,
                                                 const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new CannyWorkload(section, options));
}

// outputs_ holds one empty image per worker; canny resets each one on the worker's first run.
CannyWorkload::CannyWorkload(SectionType section, const WorkloadOptions* options,
                             const std::string& asset)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      source_(JPEGCodec::decompress(asset, 32)),
      outputs_(workers()) {
  // Checked before the gradient arrays are sized, so a bad picture allocates nothing.
  if (source_.channels() < 3) {
    throw std::runtime_error("Canny input \"" + asset + "\" has " +
                             std::to_string(source_.channels()) + " channel(s), not 3");
  }
  // Each worker gets its own width x height array of default-constructed points, which are in the
  // reset state.
  points_.assign(workers(), std::vector<GradientPoint>(static_cast<size_t>(source_.width()) *
                                                       static_cast<size_t>(source_.height())));
}

void CannyWorkload::reset(int tid) {
  // Needed before every run, because canny leaves kWritten states and magnitudes behind.
  std::fill(points_[tid].begin(), points_[tid].end(), GradientPoint());
}

void CannyWorkload::worker(int tid) { canny(&source_, points_[tid].data(), &outputs_[tid]); }

uint64_t CannyWorkload::compute_work() const {
  // Worked example: a 1000 x 500 photo with 4 workers gives 2,000,000 pixels.
  return static_cast<uint64_t>(source_.width()) * static_cast<uint64_t>(source_.height()) *
         static_cast<uint64_t>(workers());
}

}  // namespace quillmark
