// The image-filter CPU workloads. Inputs are decoded with 32-byte row alignment,
// once in the constructor where they are shared, or per worker where decoding is
// part of what each worker does (Sobel decodes in initialize, outside the
// timing; JPEG decodes in every timed iteration).
#include "quillmark/workload/image/image_workloads.h"

#include <stdexcept>
#include <string>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/jpeg_codec.h"
#include "quillmark/workload/image/convolution.h"
#include "quillmark/workload/image/sobel.h"

namespace quillmark {

// Archive entry names used as constructor defaults; the depth pair must decode to one size, which
// LensBlurWorkload checks.
const char kImageWorkloadAsset[] = "workload/image-workloads-1.0x.jpeg";
const char kImageWorkloadHalfAsset[] = "workload/image-workloads-0.5x.jpeg";
const char kDepthWorkloadColourAsset[] = "workload/depth-workloads-colour.jpeg";
const char kDepthWorkloadDepthAsset[] = "workload/depth-workloads-depth.jpeg";

namespace {
// Row alignment passed to every decode in this file.
constexpr int kRowAlignment = 32;
}  // namespace

// One output slot per worker is made here, before any worker runs, so each worker(tid) only
// assigns its own slot.
ImageWorkload::ImageWorkload(SectionType section, const WorkloadOptions* options)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor), outputs_(workers()) {}

// Each factor is widened to 64 bits before multiplying: a 4000 x 3000 picture with 8 workers gives
// 96,000,000 without overflowing int.
uint64_t ImageWorkload::pixels_for_all_workers(const Image<unsigned char>& image) const {
  return static_cast<uint64_t>(image.width()) * static_cast<uint64_t>(image.height()) *
         static_cast<uint64_t>(workers());
}

// Sobel

std::unique_ptr<Workload> SobelWorkload::factory(SectionType section,
                                                 const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new SobelWorkload(section, options));
}

// Only the archive entry is found here; decoding waits for initialize so every worker gets its own
// copy of the source in sources_[tid], one slot per worker.
SobelWorkload::SobelWorkload(SectionType section, const WorkloadOptions* options,
                             const std::string& asset)
    : ImageWorkload(section, options),
      asset_(AssetManager::find_file(asset)),
      sources_(workers()) {}

// Runs per worker outside the timed iterations, so the decode is not part of the Sobel rate.
void SobelWorkload::initialize(int tid) {
  sources_[tid] = JPEGCodec::decompress(asset_, kRowAlignment);
}

// Works only on this worker's own source and output slots.
void SobelWorkload::worker(int tid) { sobel(&sources_[tid], &outputs_[tid]); }

// Counts worker 0's source, which stays empty and so gives 0 until initialize has run for it.
uint64_t SobelWorkload::compute_work() const { return pixels_for_all_workers(sources_[0]); }

// Grayscale

std::unique_ptr<Workload> GrayscaleWorkload::factory(SectionType section,
                                                     const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new GrayscaleWorkload(section, options));
}

// Decoded once; every worker reads the same source_ and writes only its own output slot.
GrayscaleWorkload::GrayscaleWorkload(SectionType section, const WorkloadOptions* options,
                                     const std::string& asset)
    : ImageWorkload(section, options), source_(JPEGCodec::decompress(asset, kRowAlignment)) {}

void GrayscaleWorkload::worker(int tid) { outputs_[tid] = source_.convert_grayscale(); }

uint64_t GrayscaleWorkload::compute_work() const { return pixels_for_all_workers(source_); }

// Histogram Equalization

std::unique_ptr<Workload> HistogramEqualizationWorkload::factory(SectionType section,
                                                                 const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new HistogramEqualizationWorkload(section, options));
}

HistogramEqualizationWorkload::HistogramEqualizationWorkload(SectionType section,
                                                             const WorkloadOptions* options,
                                                             const std::string& asset)
    : ImageWorkload(section, options), source_(JPEGCodec::decompress(asset, kRowAlignment)) {}

void HistogramEqualizationWorkload::worker(int tid) {
  outputs_[tid] = source_.color_histogram_equalize();
}

// Counts worker 0's output rather than the source, so the rate is 0 until worker 0 has finished an
// iteration.
uint64_t HistogramEqualizationWorkload::compute_work() const {
  return pixels_for_all_workers(outputs_[0]);
}

// Gaussian Blur

std::unique_ptr<Workload> GaussianBlurWorkload::factory(SectionType section,
                                                        const WorkloadOptions* options) {
  // The benchmark blurs with sigma 1.0; tests can pass other values through the constructor.
  return std::unique_ptr<Workload>(new GaussianBlurWorkload(section, options, 1.0f));
}

GaussianBlurWorkload::GaussianBlurWorkload(SectionType section, const WorkloadOptions* options,
                                           float sigma, const std::string& asset)
    : ImageWorkload(section, options),
      sigma_(sigma),
      source_(JPEGCodec::decompress(asset, kRowAlignment)) {}

void GaussianBlurWorkload::worker(int tid) { outputs_[tid] = gaussian_blur_image(source_, sigma_); }

uint64_t GaussianBlurWorkload::compute_work() const { return pixels_for_all_workers(source_); }

// JPEG

std::unique_ptr<Workload> JPEGWorkload::factory(SectionType section,
                                                const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new JPEGWorkload(section, options));
}

JPEGWorkload::JPEGWorkload(SectionType section, const WorkloadOptions* options,
                           const std::string& asset)
    : ImageWorkload(section, options),
      asset_(AssetManager::find_file(asset)),
      buffers_(workers()),
      lengths_(workers(), 0) {}

// Releases the stream this worker's previous iteration encoded and zeroes its length, so
// encoded(tid) is null until the next worker call.
void JPEGWorkload::reset(int tid) {
  buffers_[tid].reset();
  lengths_[tid] = 0;
}

// Both the decode and the encode run inside every timed iteration; the source bytes were found
// once at construction.
void JPEGWorkload::worker(int tid) {
  // The decoded picture is this worker's output slot.
  outputs_[tid] = JPEGCodec::decompress(asset_, kRowAlignment);
  // compress hands back a buffer through encoded; buffers_[tid] takes ownership of it and
  // lengths_[tid] records its size for encoded_length.
  unsigned char* encoded = nullptr;
  size_t length = 0;
  JPEGCodec::compress(outputs_[tid], &encoded, &length, kQuality);
  buffers_[tid].reset(encoded);
  lengths_[tid] = length;
}

// Counts the decoded picture of worker 0, so the rate is 0 before its first iteration.
uint64_t JPEGWorkload::compute_work() const { return pixels_for_all_workers(outputs_[0]); }

// Depth of Field

std::unique_ptr<Workload> LensBlurWorkload::factory(SectionType section,
                                                    const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new LensBlurWorkload(section, options));
}

// Both pictures are decoded once and shared by all workers.
LensBlurWorkload::LensBlurWorkload(SectionType section, const WorkloadOptions* options,
                                   const std::string& colour_asset, const std::string& depth_asset)
    : ImageWorkload(section, options),
      colour_(JPEGCodec::decompress(colour_asset, kRowAlignment)),
      depth_(JPEGCodec::decompress(depth_asset, kRowAlignment)) {
  // Sizes are compared once here, so a mismatched pair is refused before any worker runs rather
  // than reaching lens_blur_image.
  if (depth_.width() != colour_.width() || depth_.height() != colour_.height()) {
    throw std::runtime_error(
        "Depth picture \"" + depth_asset + "\" is " + std::to_string(depth_.width()) + "x" +
        std::to_string(depth_.height()) + ", its colour picture " +
        std::to_string(colour_.width()) + "x" + std::to_string(colour_.height()));
  }
}

void LensBlurWorkload::worker(int tid) {
  // Focus 128 and strength 31 are fixed class constants, so every worker computes the same picture
  // from the same shared inputs.
  outputs_[tid] = lens_blur_image(colour_, depth_, kFocus, kStrength);
}

uint64_t LensBlurWorkload::compute_work() const { return pixels_for_all_workers(colour_); }

}  // namespace quillmark
