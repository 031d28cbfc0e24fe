// The OpenCL image-filter workloads: Sobel (203), Grayscale (214), Gaussian Blur
// (307), Histogram Equalization (210), RAW (310) and Depth of Field (311). Each
// filters one photograph of the asset archive (two for Depth of Field) on the
// device and checks its last output against the CPU filter it stands for, with
// Image::similar. Inputs are decoded, converted and packed once in the
// constructor, device memory is created there too; upload() only moves bytes.
//
// The archive entry names are constructor parameters with the benchmark's inputs
// as defaults; the factories pass the defaults, tests pass small pictures.
#ifndef QUILLMARK_WORKLOAD_CL_IMAGE_CL_WORKLOADS_H_
#define QUILLMARK_WORKLOAD_CL_IMAGE_CL_WORKLOADS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/image.h"
#include "ferrite/cl/device_memory.h"
#include "quillmark/catalogue.h"
#include "quillmark/workload/cl/cl_workload.h"
#include "quillmark/workload/image/image_workloads.h"
#include "quillmark/workload/image/raw_workload.h"

namespace quillmark {

// What the six share: the input's size (the kernels' bounds and the work count)
// and the unit, pixels per second.
class ImageCLWorkload : public CLWorkload {
 public:
  WorkloadUnit units() const override { return kUnitPixelsSec; }
  // width x height of the (first) input.
  uint64_t compute_work() const override;

  int width() const { return width_; }
  int height() const { return height_; }

 protected:
  explicit ImageCLWorkload(const WorkloadOptions* options);
  // Builds the program of `path` and registers `names` in dispatch order, each
  // padded and tuned.
  void build_and_register(const std::string& path, const std::vector<std::string>& names);
  // Sets the record of `kernel` to `dimensions` and global size {x, y, 1}.
  void set_global(ferrite::Kernel& kernel, int dimensions, size_t x, size_t y);

  int32_t width_ = 0;
  int32_t height_ = 0;
};

// Grey plane, then the Sobel magnitude; buffers throughout.
class SobelCLWorkload : public ImageCLWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  explicit SobelCLWorkload(const WorkloadOptions* options,
                           const std::string& asset = kImageWorkloadAsset);

  int workload_id() const override { return kWorkloadSobel; }
  void setup_kernel(ferrite::Kernel& kernel) override;
  uint64_t upload() override;
  uint64_t download() override;
  // sobel() of the RGB input against the output, tolerance 10 on 98 %.
  bool validate() override;

  const Image<unsigned char>& output() const { return output_; }

 private:
  Image<unsigned char> input_;  // RGBA
  std::vector<unsigned char> input_bytes_;
  std::vector<unsigned char> output_bytes_;
  Image<unsigned char> output_;  // 1 channel, made by download()
  ferrite::DeviceBuffer<unsigned char> input_buffer_;
  ferrite::DeviceBuffer<unsigned char> gray_buffer_;
  ferrite::DeviceBuffer<unsigned char> output_buffer_;
};

// Luma of the RGBA input; buffers.
class GrayscaleCLWorkload : public ImageCLWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  explicit GrayscaleCLWorkload(const WorkloadOptions* options,
                               const std::string& asset = kImageWorkloadAsset);

  int workload_id() const override { return kWorkloadGrayscale; }
  void setup_kernel(ferrite::Kernel& kernel) override;
  uint64_t upload() override;
  uint64_t download() override;
  // convert_grayscale() of the input against the output, tolerance 4 on all.
  bool validate() override;

 private:
  Image<unsigned char> input_;  // RGBA
  std::vector<unsigned char> input_bytes_;
  std::vector<unsigned char> output_bytes_;
  ferrite::DeviceBuffer<unsigned char> input_buffer_;
  ferrite::DeviceBuffer<unsigned char> output_buffer_;
};

// The separable Gaussian blur in two passes over RGBA images.
class GaussianBlurCLWorkload : public ImageCLWorkload {
 public:
  // sigma 1.0.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // A sigma gaussian_kernel refuses throws std::invalid_argument.
  GaussianBlurCLWorkload(const WorkloadOptions* options, float sigma,
                         const std::string& asset = kImageWorkloadAsset);

  int workload_id() const override { return kWorkloadGaussianBlur; }
  void setup_kernel(ferrite::Kernel& kernel) override;
  uint64_t upload() override;
  uint64_t download() override;
  // gaussian_blur_image() of the RGB input against the RGB output, tolerance 10
  // on 98 %.
  bool validate() override;

 private:
  float sigma_;
  Image<unsigned char> input_;   // RGBA
  Image<unsigned char> output_;  // RGBA, re-created by every read
  std::vector<float> weights_;
  int32_t taps_ = 0;
  ferrite::DeviceImage input_image_;
  ferrite::DeviceImage intermediate_image_;
  ferrite::DeviceImage output_image_;
  ferrite::DeviceBuffer<float> weights_buffer_;
};

// Luma histogram equalisation: seven kernels from grey plane to rebuilt colour.
class HistogramEqualizationCLWorkload : public ImageCLWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  explicit HistogramEqualizationCLWorkload(const WorkloadOptions* options,
                                           const char* asset = kImageWorkloadAsset);

  int workload_id() const override { return kWorkloadHistogramEqualization; }
  void setup_kernel(ferrite::Kernel& kernel) override;
  // The input image, then the maximum and the histogram cleared.
  uint64_t upload() override;
  uint64_t download() override;
  // color_histogram_equalize() of the RGB input against the result, tolerance 4
  // on 98 %.
  bool validate() override;

  const Image<unsigned char>& result() const { return result_; }

 private:
  Image<unsigned char> decoded_;  // as decoded, rows packed (alignment 1)
  Image<unsigned char> input_;    // RGBA
  Image<unsigned char> read_;     // RGBA, re-created by every read
  Image<unsigned char> result_;   // the decoded picture's geometry
  ferrite::DeviceImage input_image_;
  ferrite::DeviceImage output_image_;
  ferrite::DeviceBuffer<unsigned char> gray_buffer_;
  ferrite::DeviceBuffer<unsigned int> histogram_buffer_;
  ferrite::DeviceBuffer<unsigned int> cdf_buffer_;
  ferrite::DeviceBuffer<unsigned int> max_buffer_;
};

// The RAW development pipeline of a 16-bit Bayer mosaic; buffers.
class RawCLWorkload : public ImageCLWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // A mosaic that is not one channel of even width and height (at least 2)
  // throws std::runtime_error.
  explicit RawCLWorkload(const WorkloadOptions* options,
                         const std::string& asset = kRawWorkloadAsset);

  int workload_id() const override { return kWorkloadRaw; }
  void setup_kernel(ferrite::Kernel& kernel) override;
  uint64_t upload() override;
  uint64_t download() override;
  // process_raw() of the mosaic against the output, tolerance 10 on 98 %.
  bool validate() override;

 private:
  Image<unsigned short> input_;
  std::vector<unsigned short> input_samples_;
  Image<unsigned char> output_;  // RGBA, alignment 1
  ferrite::DeviceBuffer<unsigned short> raw_buffer_;
  ferrite::DeviceBuffer<unsigned char> processed_buffer_;
  ferrite::DeviceBuffer<unsigned char> output_buffer_;
};

// The depth-driven lens blur (focus 128, strength 31) over RGBA images.
class LensBlurCLWorkload : public ImageCLWorkload {
 public:
  static constexpr int kFocus = 128;
  static constexpr int kStrength = 31;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Throws std::runtime_error when the depth picture's size differs from the
  // colour picture's.
  explicit LensBlurCLWorkload(const WorkloadOptions* options,
                              const std::string& colour_asset = kDepthWorkloadColourAsset,
                              const std::string& depth_asset = kDepthWorkloadDepthAsset);

  int workload_id() const override { return kWorkloadLensBlur; }
  void setup_kernel(ferrite::Kernel& kernel) override;
  uint64_t upload() override;
  uint64_t download() override;
  // lens_blur_image() of the RGB inputs against the RGB output, tolerance 10 on
  // 98 %.
  bool validate() override;

 private:
  Image<unsigned char> colour_;  // RGBA
  Image<unsigned char> depth_;   // RGBA
  Image<unsigned char> output_;  // RGBA, re-created by every read
  int32_t focus_ = kFocus;
  int32_t strength_ = kStrength;
  ferrite::DeviceImage colour_image_;
  ferrite::DeviceImage depth_image_;
  ferrite::DeviceImage output_image_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_CL_IMAGE_CL_WORKLOADS_H_
