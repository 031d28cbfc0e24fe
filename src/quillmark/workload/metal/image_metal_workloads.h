// The Metal image-filter workloads: Sobel (203), Grayscale (214), Gaussian Blur
// (307), Histogram Equalization (210), RAW (310) and Depth of Field (311). Each
// filters one photograph of the asset archive (two for Depth of Field) on the
// device and checks its last output against the CPU filter it stands for, with
// Image::similar. Inputs are decoded and converted once in the constructor, where
// the buffers, textures and samplers are created too; upload() copies the input
// and names it in one-thread upload kernels, download() synchronises the result
// and copies it out.
//
// The archive entry names are constructor parameters with the benchmark's inputs
// as defaults; the factories pass the defaults, tests pass small pictures.
#ifndef QUILLMARK_WORKLOAD_METAL_IMAGE_METAL_WORKLOADS_H_
#define QUILLMARK_WORKLOAD_METAL_IMAGE_METAL_WORKLOADS_H_

#include <cstdint>
#include <memory>
#include <string>

#include "base/image.h"
#include "quillmark/catalogue.h"
#include "quillmark/workload/image/image_workloads.h"
#include "quillmark/workload/image/raw_workload.h"
#include "quillmark/workload/metal/metal_workload.h"

namespace quillmark {

// What the six share: the unit (pixels per second) and the work of one
// iteration (the input's width x height).
class ImageMetalWorkload : public MetalWorkload {
 public:
  WorkloadUnit units() const override { return kUnitPixelsSec; }
  uint64_t compute_work() const override;

  int width() const { return width_; }
  int height() const { return height_; }
  // The CPU copy of the last result.
  const Image<unsigned char>& output() const { return output_; }

 protected:
  explicit ImageMetalWorkload(const WorkloadOptions* options);
  // Builds the library of `path` with fast math and registers `names` in
  // dispatch order, each tuned, 2-D unless listed in `one_dimensional`.
  void build_and_register(const std::string& path, const std::vector<std::string>& names,
                          const std::vector<std::string>& one_dimensional = {});
  // t: `size` when use_size, else the record's size; stored in the record, and
  // the record's threadgroups become generate_global_size(total, t, true).
  MTLSize set_threads(const std::string& name, bool use_size, MTLSize size, MTLSize total);
  // The output texture copied into output_ after synchronize, rows output_
  // stride apart.
  void read_texture(const std::shared_ptr<metal_layer::MTLTexture>& texture);

  int32_t width_ = 0;
  int32_t height_ = 0;
  Image<unsigned char> output_;
};

// Grey plane, then the Sobel magnitude; buffers throughout.
class SobelMetalWorkload : public ImageMetalWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  SobelMetalWorkload(const WorkloadOptions* options, const std::string& image_asset);

  int workload_id() const override { return kWorkloadSobel; }
  void setup_function(const std::string& name, bool use_size, MTLSize size) override;
  uint64_t upload() override;
  uint64_t download() override;
  // sobel() of the RGB input against the output, tolerance 10 on 98 %.
  bool validate() override;

 private:
  Image<unsigned char> input_;  // RGBA, alignment 32
  std::shared_ptr<metal_layer::MTLBuffer> input_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> gray_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> output_buffer_;
};

// Luma of the RGBA input as grey RGBA; normalised 8-bit textures.
class GrayscaleMetalWorkload : public ImageMetalWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  GrayscaleMetalWorkload(const WorkloadOptions* options, const std::string& image_asset);

  int workload_id() const override { return kWorkloadGrayscale; }
  void setup_function(const std::string& name, bool use_size, MTLSize size) override;
  uint64_t upload() override;
  uint64_t download() override;
  // convert_grayscale().convert_rgba() of the input against the output,
  // tolerance 4 on every sample.
  bool validate() override;

 private:
  Image<unsigned char> input_;  // RGBA, alignment 64
  std::shared_ptr<metal_layer::MTLTexture> input_texture_;
  std::shared_ptr<metal_layer::MTLTexture> output_texture_;
};

// The separable Gaussian blur in two passes over 8-bit integer textures.
class GaussianBlurMetalWorkload : public ImageMetalWorkload {
 public:
  // sigma 1.0.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // A sigma gaussian_kernel refuses throws std::invalid_argument.
  GaussianBlurMetalWorkload(const WorkloadOptions* options, float sigma,
                            const std::string& image_asset);

  int workload_id() const override { return kWorkloadGaussianBlur; }
  void setup_function(const std::string& name, bool use_size, MTLSize size) override;
  uint64_t upload() override;
  uint64_t download() override;
  // gaussian_blur_image() of the RGB input against the RGB output, tolerance 10
  // on 98 %.
  bool validate() override;

 private:
  float sigma_;
  Image<unsigned char> input_;  // RGBA, alignment 64
  std::shared_ptr<metal_layer::MTLTexture> input_texture_;
  std::shared_ptr<metal_layer::MTLTexture> intermediate_texture_;
  std::shared_ptr<metal_layer::MTLTexture> output_texture_;
  std::shared_ptr<metal_layer::MTLBuffer> weights_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> count_buffer_;
  std::shared_ptr<metal_layer::MTLSamplerState> sampler_;
};

// Luma histogram equalisation: seven functions from grey plane to rebuilt
// colour, every intermediate kept on the device.
class HistogramEqualizationMetalWorkload : public ImageMetalWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  HistogramEqualizationMetalWorkload(const WorkloadOptions* options, const char* image_asset);

  int workload_id() const override { return kWorkloadHistogramEqualization; }
  void setup_function(const std::string& name, bool use_size, MTLSize size) override;
  // Histogram, cdf and maximum zeroed, then the input image.
  uint64_t upload() override;
  uint64_t download() override;
  // color_histogram_equalize() of the RGB input against the RGB output,
  // tolerance 4 on 98 %.
  bool validate() override;

 private:
  Image<unsigned char> input_;  // RGBA, alignment 32
  std::shared_ptr<metal_layer::MTLTexture> input_texture_;
  std::shared_ptr<metal_layer::MTLTexture> output_texture_;
  std::shared_ptr<metal_layer::MTLBuffer> width_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> height_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> histogram_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> cdf_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> max_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> gray_buffer_;
};

// The RAW development pipeline of a 16-bit Bayer mosaic over textures.
class RawMetalWorkload : public ImageMetalWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // A mosaic that is not one channel of even width and height (at least 2)
  // throws std::runtime_error.
  explicit RawMetalWorkload(const WorkloadOptions* options,
                            const std::string& asset = kRawWorkloadAsset);

  int workload_id() const override { return kWorkloadRaw; }
  // "raw_process" runs one thread per 2 x 2 quad: its threadgroups cover the
  // input with twice the threadgroup size.
  void setup_function(const std::string& name, bool use_size, MTLSize size) override;
  uint64_t upload() override;
  uint64_t download() override;
  // process_raw() of the mosaic against the output, tolerance 10 on 98 %.
  bool validate() override;

 private:
  Image<unsigned short> input_;  // alignment 32
  std::shared_ptr<metal_layer::MTLTexture> input_texture_;
  std::shared_ptr<metal_layer::MTLTexture> intermediate_texture_;
  std::shared_ptr<metal_layer::MTLTexture> output_texture_;
  std::shared_ptr<metal_layer::MTLSamplerState> sampler_;
};

// The depth-driven lens blur (focus 128, strength 31, constants of the kernel)
// over 8-bit integer textures.
class LensBlurMetalWorkload : public ImageMetalWorkload {
 public:
  static constexpr int kFocus = 128;
  static constexpr int kStrength = 31;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Throws std::runtime_error when the depth picture's size differs from the
  // colour picture's (the depth copy covers the colour picture's size).
  explicit LensBlurMetalWorkload(const WorkloadOptions* options,
                                 const std::string& colour_asset = kDepthWorkloadColourAsset,
                                 const std::string& depth_asset = kDepthWorkloadDepthAsset);

  int workload_id() const override { return kWorkloadLensBlur; }
  void setup_function(const std::string& name, bool use_size, MTLSize size) override;
  uint64_t upload() override;
  uint64_t download() override;
  // lens_blur_image() of the RGB inputs against the RGB output, tolerance 10 on
  // 98 %.
  bool validate() override;

 private:
  Image<unsigned char> colour_;  // RGBA, alignment 64
  Image<unsigned char> depth_;   // RGBA, alignment 64
  std::shared_ptr<metal_layer::MTLTexture> colour_texture_;
  std::shared_ptr<metal_layer::MTLTexture> depth_texture_;
  std::shared_ptr<metal_layer::MTLTexture> output_texture_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_METAL_IMAGE_METAL_WORKLOADS_H_
