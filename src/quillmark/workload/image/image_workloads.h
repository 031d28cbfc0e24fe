// The image-filter CPU workloads: Sobel (203), Grayscale (214), Histogram
// Equalization (210), Gaussian Blur (307), JPEG (202) and Depth of Field (311).
// Each times one filter over a fixed photograph from the asset archive: every
// worker applies the same filter to the same input and keeps its own output, and
// the rate is pixels per second counted for all workers. Their filters are the
// references of the GPU image workloads.
//
// The archive entry names are constructor parameters with the benchmark's inputs
// as defaults; the factories pass the defaults, tests pass small pictures.
#ifndef QUILLMARK_WORKLOAD_IMAGE_IMAGE_WORKLOADS_H_
#define QUILLMARK_WORKLOAD_IMAGE_IMAGE_WORKLOADS_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/alloc.h"
#include "base/image.h"
#include "quillmark/workload/cpu_workload.h"

class FileAsset;

namespace quillmark {

// The archive entries the image workloads read.
extern const char kImageWorkloadAsset[];        // "workload/image-workloads-1.0x.jpeg"
extern const char kImageWorkloadHalfAsset[];    // "workload/image-workloads-0.5x.jpeg"
extern const char kDepthWorkloadColourAsset[];  // "workload/depth-workloads-colour.jpeg"
extern const char kDepthWorkloadDepthAsset[];   // "workload/depth-workloads-depth.jpeg"

// What the six workloads share: the thread governor, the unit (pixels per
// second) and one output image per worker.
class ImageWorkload : public CPUWorkload {
 public:
  WorkloadUnit units() const override { return kUnitPixelsSec; }
  void reset(int /*tid*/) override {}
  // The output of worker tid after its last iteration (empty before the first).
  const Image<unsigned char>& output(int tid) const { return outputs_.at(tid); }

 protected:
  ImageWorkload(SectionType section, const WorkloadOptions* options);
  // width x height of image, times the worker count.
  uint64_t pixels_for_all_workers(const Image<unsigned char>& image) const;

  std::vector<Image<unsigned char>> outputs_;  // slot tid written by worker tid only
};

// Sobel edges. Every worker decodes its own copy of the photograph in
// initialize (the entry's bytes are kept from construction).
class SobelWorkload : public ImageWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  SobelWorkload(SectionType section, const WorkloadOptions* options,
                const std::string& asset = kImageWorkloadAsset);

  int workload_id() const override { return kWorkloadSobel; }
  // Not offered in any section, so not measured: its per-worker buffers, generously.
  uint64_t memory_per_worker() const override { return uint64_t{8} << 20; }
  void initialize(int tid) override;
  void worker(int tid) override;
  // Worker 0's source size x workers; 0 before initialize has run.
  uint64_t compute_work() const override;

 private:
  FileAsset* asset_;                           // owned by the asset registry
  std::vector<Image<unsigned char>> sources_;  // per worker, decoded in initialize
};

// Luma conversion of the shared photograph (Image::convert_grayscale).
class GrayscaleWorkload : public ImageWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  GrayscaleWorkload(SectionType section, const WorkloadOptions* options,
                    const std::string& asset = kImageWorkloadAsset);

  int workload_id() const override { return kWorkloadGrayscale; }
  // Not offered in any section, so not measured: its per-worker buffers, generously.
  uint64_t memory_per_worker() const override { return uint64_t{8} << 20; }
  void worker(int tid) override;
  uint64_t compute_work() const override;

 private:
  Image<unsigned char> source_;
};

// Luma histogram equalisation of the shared photograph
// (Image::color_histogram_equalize).
class HistogramEqualizationWorkload : public ImageWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  HistogramEqualizationWorkload(SectionType section, const WorkloadOptions* options,
                                const std::string& asset = kImageWorkloadAsset);

  int workload_id() const override { return kWorkloadHistogramEqualization; }
  // 6.0 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{8} << 20; }
  void worker(int tid) override;
  // Worker 0's output size x workers; 0 before the first iteration.
  uint64_t compute_work() const override;

 private:
  Image<unsigned char> source_;
};

// Separable Gaussian blur of the shared half-size photograph.
class GaussianBlurWorkload : public ImageWorkload {
 public:
  // sigma 1.0.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  GaussianBlurWorkload(SectionType section, const WorkloadOptions* options, float sigma,
                       const std::string& asset = kImageWorkloadHalfAsset);

  int workload_id() const override { return kWorkloadGaussianBlur; }
  // 1.7 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{3} << 20; }
  void worker(int tid) override;
  uint64_t compute_work() const override;

 private:
  float sigma_;
  Image<unsigned char> source_;
};

// Decoding and re-encoding (quality 90) of the half-size photograph, both timed.
class JPEGWorkload : public ImageWorkload {
 public:
  static constexpr int kQuality = 90;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  JPEGWorkload(SectionType section, const WorkloadOptions* options,
               const std::string& asset = kImageWorkloadHalfAsset);

  int workload_id() const override { return kWorkloadJPEG; }
  // 1.7 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{4} << 20; }
  // Releases the stream the worker's previous iteration encoded.
  void reset(int tid) override;
  void worker(int tid) override;
  // Worker 0's decoded size x workers; 0 before the first iteration.
  uint64_t compute_work() const override;

  // The stream worker tid encoded in its last iteration (null after reset).
  const unsigned char* encoded(int tid) const { return buffers_.at(tid).get(); }
  size_t encoded_length(int tid) const { return lengths_.at(tid); }

 private:
  FileAsset* asset_;  // owned by the asset registry
  std::vector<base::AlignedArray<unsigned char>> buffers_;
  std::vector<size_t> lengths_;
};

// The depth-driven lens blur (focus 128, strength 31) of a colour photograph and
// its depth picture, both shared.
class LensBlurWorkload : public ImageWorkload {
 public:
  static constexpr int kFocus = 128;
  static constexpr int kStrength = 31;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Throws std::runtime_error when the depth picture's size differs from the
  // colour picture's.
  LensBlurWorkload(SectionType section, const WorkloadOptions* options,
                   const std::string& colour_asset = kDepthWorkloadColourAsset,
                   const std::string& depth_asset = kDepthWorkloadDepthAsset);

  int workload_id() const override { return kWorkloadLensBlur; }
  // Not offered in any section, so not measured: its per-worker buffers, generously.
  uint64_t memory_per_worker() const override { return uint64_t{8} << 20; }
  void worker(int tid) override;
  uint64_t compute_work() const override;

 private:
  Image<unsigned char> colour_;
  Image<unsigned char> depth_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_IMAGE_IMAGE_WORKLOADS_H_
