// The HDR workload: the shared inputs are loaded once by the constructor and only
// read afterwards; each worker keeps its temporaries inside one worker() call.
#include "quillmark/workload/image/hdr_workload.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quillmark {

std::unique_ptr<Workload> HDRWorkload::factory(SectionType section,
                                               const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new HDRWorkload(section, options));
}

// The per-worker slots are sized by workers() before any input is read; the inputs loaded below
// are shared by every worker and only read afterwards.
HDRWorkload::HDRWorkload(SectionType section, const WorkloadOptions* options,
                         const std::string& parameters)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      outputs_(workers()),
      shifts_x_(workers()),
      shifts_y_(workers()) {
  images_ = HDRData::load_images(parameters);
  HDRData::load_exposure_times(&log_exposures_, parameters);
  HDRData::load_camera_details(&response_);
  HDRData::load_intensity_weights(&weights_);
  // Both loaders already demand two or more entries, so once the counts match, develop's own check
  // cannot fail and log_exposures_[1] exists.
  if (log_exposures_.size() != images_.size()) {
    throw std::runtime_error("HDR parameters \"" + parameters + "\" list " +
                             std::to_string(images_.size()) + " pictures but " +
                             std::to_string(log_exposures_.size()) + " exposure times");
  }
}

Image<unsigned char> HDRWorkload::develop(const std::vector<Image<unsigned char>>& images,
                                          const std::vector<float>& log_exposures,
                                          const std::vector<float>& response,
                                          const std::vector<float>& weights, std::vector<int>* dx,
                                          std::vector<int>* dy) {
  const int count = static_cast<int>(images.size());
  if (count < 2 || log_exposures.size() != images.size()) {
    throw std::invalid_argument("HDR: two or more pictures, each with its exposure, are needed");
  }
  // The middle exposure is the alignment reference: 3 pictures give index 1, 4 give index 2; its
  // shift keeps the 0 set by assign.
  const int middle = count / 2;
  Image<unsigned char> reference;
  rgb_to_gray(images[middle], &reference);
  // assign drops the shifts of the previous iteration.
  dx->assign(count, 0);
  dy->assign(count, 0);
  Image<unsigned char> grey;
  for (int i = 0; i < count; ++i) {
    if (i == middle) continue;
    rgb_to_gray(images[i], &grey);
    align_images(reference, grey, &(*dx)[i], &(*dy)[i]);
  }
  Image<float> radiance = hdr(images.data(), dx->data(), dy->data(), log_exposures.data(), count,
                              response.data(), weights.data());

  // The first sample seeds the minimum, not 0, so a map of only positive samples is still shifted
  // down to start at 0.
  float lowest = 0.0f;
  bool first = true;
  const int samples = radiance.width() * radiance.channels();
  for (int y = 0; y < radiance.height(); ++y) {
    const float* row = radiance.row(y);
    for (int i = 0; i < samples; ++i) {
      if (first || row[i] < lowest) lowest = row[i];
      first = false;
    }
  }
  // Subtracting the minimum makes every sample 0 or more: samples -2.5, 0 and 1 become 0, 2.5 and
  // 3.5.
  for (int y = 0; y < radiance.height(); ++y) {
    float* row = radiance.row(y);
    for (int i = 0; i < samples; ++i) row[i] -= lowest;
  }

  const Image<float> luminance = rgb_to_luminance(radiance);
  const Image<float> tone = hdr_to_sdr(luminance);
  colour_hdr_to_sdr(luminance, tone, &radiance);
  return radiance_to_image(radiance, response.data(), log_exposures[1]);
}

void HDRWorkload::worker(int tid) {
  // Writes only this worker's output and shift slots; the shared inputs are only read.
  outputs_[tid] =
      develop(images_, log_exposures_, response_, weights_, &shifts_x_[tid], &shifts_y_[tid]);
}

uint64_t HDRWorkload::compute_work() const {
  const Image<unsigned char>& first = images_.front();
  // Each factor is widened before multiplying: 3 pictures, 4 workers and 1000 x 800 pixels give
  // 9,600,000. images_ is never empty, as the constructor needs two or more pictures.
  return static_cast<uint64_t>(images_.size()) * static_cast<uint64_t>(workers()) *
         static_cast<uint64_t>(first.width()) * static_cast<uint64_t>(first.height());
}

const Image<unsigned char>* HDRWorkload::output() const {
  // Null only when workers() gave no slots.
  return outputs_.empty() ? nullptr : &outputs_.front();
}

}  // namespace quillmark
