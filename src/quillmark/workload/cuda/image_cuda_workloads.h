// The CUDA image-filter workloads: Sobel (203), Grayscale (214), Gaussian Blur
// (307), Histogram Equalization (210), RAW (310) and Depth of Field (311). Each
// filters one picture of the asset archive (two for Depth of Field) on the
// device with the kernels of its PTX module and checks its last output against
// the CPU filter it stands for, with Image::similar. Inputs are decoded,
// converted and packed once in the constructor, device memory is allocated
// there too; upload() and download() only move bytes (and synchronise).
//
// The archive entry names are constructor parameters with the benchmark's inputs
// as defaults; the factories pass the defaults, tests pass small pictures.
#ifndef QUILLMARK_WORKLOAD_CUDA_IMAGE_CUDA_WORKLOADS_H_
#define QUILLMARK_WORKLOAD_CUDA_IMAGE_CUDA_WORKLOADS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/image.h"
#include "ferrite/cuda/device_memory.h"
#include "quillmark/catalogue.h"
#include "quillmark/workload/cuda/cuda_workload.h"
#include "quillmark/workload/image/image_workloads.h"
#include "quillmark/workload/image/raw_workload.h"

namespace quillmark {

// What the six share: nothing to reset, pixels per second, and the (colour)
// input's size as the work of one iteration.
class ImageCUDAWorkload : public CUDAWorkload {
 public:
  WorkloadUnit units() const override { return kUnitPixelsSec; }
  void reset(int tid) override;
  // width x height of the (colour) input, as a 32-bit product.
  uint64_t compute_work() const override;

 protected:
  explicit ImageCUDAWorkload(const WorkloadOptions* options);
  // A record of `dimensions` with a fixed grid of `grid` blocks.
  CUDAKernelConfig fixed_grid(int dimensions, int grid) const;
  // A record of `dimensions` whose grid follows the block over {x, y, 1} threads.
  CUDAKernelConfig global(int dimensions, int x, int y) const;

  int32_t width_ = 0;
  int32_t height_ = 0;
};

class SobelCUDAWorkload : public ImageCUDAWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  SobelCUDAWorkload(const WorkloadOptions* options, const std::string& image_asset);
  ~SobelCUDAWorkload() override;

  int workload_id() const override { return kWorkloadSobel; }
  // "grayscale", synchronise, "sobel", synchronise.
  void worker(int tid) override;
  void setup_kernel(const std::string& name) override;
  uint64_t upload() override;
  uint64_t download() override;
  // sobel() of the RGB input against the output, tolerance 4 on every sample.
  bool validate() override;

 private:
  Image<unsigned char> src_;  // RGBA
  Image<unsigned char> dst_;  // 1 channel
  std::vector<unsigned char> host_src_;
  std::vector<unsigned char> host_dst_;
  int32_t pixels_ = 0;
  CUDADeviceMemory device_src_{"cuMemFree(device_src_)"};
  CUDADeviceMemory device_gray_{"cuMemFree(device_gray_)"};
  CUDADeviceMemory device_dst_{"cuMemFree(device_dst_)"};
};

class GrayscaleCUDAWorkload : public ImageCUDAWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  explicit GrayscaleCUDAWorkload(const WorkloadOptions* options,
                                 const std::string& image_asset = kImageWorkloadAsset);
  ~GrayscaleCUDAWorkload() override;

  int workload_id() const override { return kWorkloadGrayscale; }
  // "grayscale" only: a fixed grid of 128 blocks, the device's widest block
  // until the tuner chooses. Any other name logs an ERROR and changes nothing.
  void setup_kernel(const std::string& name) override;
  uint64_t upload() override;
  uint64_t download() override;
  // convert_grayscale() of the input against the output, tolerance 4 on all.
  bool validate() override;

 private:
  Image<unsigned char> src_;  // RGBA
  Image<unsigned char> dst_;  // 1 channel
  std::vector<unsigned char> host_src_;
  std::vector<unsigned char> host_dst_;
  int32_t pixels_ = 0;
  CUDADeviceMemory device_src_{"cuMemFree(device_src_)"};
  CUDADeviceMemory device_dst_{"cuMemFree(device_dst_)"};
};

class GaussianBlurCUDAWorkload : public ImageCUDAWorkload {
 public:
  // sigma 1.0.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // A sigma gaussian_kernel refuses throws std::invalid_argument.
  GaussianBlurCUDAWorkload(const WorkloadOptions* options, float sigma,
                           const std::string& image_asset);
  ~GaussianBlurCUDAWorkload() override;

  int workload_id() const override { return kWorkloadGaussianBlur; }
  void setup_kernel(const std::string& name) override;
  uint64_t upload() override;
  uint64_t download() override;
  // gaussian_blur_image() of the RGB input against the RGB output, tolerance 4
  // on 98 %.
  bool validate() override;

 private:
  Image<unsigned char> src_;  // RGBA, rows packed (alignment 1)
  Image<unsigned char> dst_;  // the same geometry
  float sigma_;
  std::vector<float> gaussian_kernel_;
  int32_t n_ = 0;
  CUDADeviceMemory device_img_{"cuMemFree(device_img_)"};
  CUDADeviceMemory device_tmp_{"cuMemFree(device_tmp_)"};
  CUDADeviceMemory device_gaussian_kernel_{"cuMemFree(device_gaussian_kernel_)"};
};

class HistogramEqualizationCUDAWorkload : public ImageCUDAWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  HistogramEqualizationCUDAWorkload(const WorkloadOptions* options, const char* image_asset);
  ~HistogramEqualizationCUDAWorkload() override;

  int workload_id() const override { return kWorkloadHistogramEqualization; }
  // Tunes the four per-pixel kernels; the two table kernels keep one block of
  // 256 threads. Always true.
  bool optimize_local_sizes() override;
  void setup_kernel(const std::string& name) override;
  // The input, then the histogram cleared.
  uint64_t upload() override;
  uint64_t download() override;
  // color_histogram_equalize() of the RGB input against the RGB result,
  // tolerance 4 on 98 %.
  bool validate() override;

  const Image<unsigned char>& result() const { return dst_; }

 private:
  Image<unsigned char> src_;  // RGBA
  Image<unsigned char> dst_;  // RGBA
  std::vector<unsigned char> host_src_;
  std::vector<unsigned char> host_dst_;
  int32_t pixels_ = 0;
  CUDADeviceMemory device_src_{"cuMemFree(device_src_)"};
  CUDADeviceMemory device_gray_{"cuMemFree(device_gray_)"};
  CUDADeviceMemory device_histogram_{"cuMemFree(device_histogram_)"};
  CUDADeviceMemory device_dst_{"cuMemFree(device_dst_)"};
};

class RawCUDAWorkload : public ImageCUDAWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // A mosaic that is not one channel of even width and height (at least 2)
  // throws std::runtime_error.
  RawCUDAWorkload(const WorkloadOptions* options, const std::string& image_asset);
  ~RawCUDAWorkload() override;

  int workload_id() const override { return kWorkloadRaw; }
  void setup_kernel(const std::string& name) override;
  uint64_t upload() override;
  uint64_t download() override;
  // process_raw() of the mosaic against the output, tolerance 10 on 98 %.
  bool validate() override;

 private:
  Image<unsigned short> raw_;
  Image<unsigned char> dst_;  // RGBA
  std::vector<unsigned short> host_raw_16_;
  std::vector<unsigned char> host_rgb_8_;
  CUDADeviceMemory device_src_u16_{"cuMemFree(device_src_u16_)"};
  CUDADeviceMemory device_tmp_u8_{"cuMemFree(device_tmp_u8_)"};
  CUDADeviceMemory device_dst_u8_{"cuMemFree(device_dst_u8_)"};
};

class LensBlurCUDAWorkload : public ImageCUDAWorkload {
 public:
  static constexpr int kFocus = 128;
  static constexpr int kStrength = 31;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Throws std::runtime_error when the depth picture's size differs from the
  // colour picture's.
  explicit LensBlurCUDAWorkload(const WorkloadOptions* options,
                                const std::string& colour_asset = kDepthWorkloadColourAsset,
                                const std::string& depth_asset = kDepthWorkloadDepthAsset);
  ~LensBlurCUDAWorkload() override;

  int workload_id() const override { return kWorkloadLensBlur; }
  void setup_kernel(const std::string& name) override;
  // Two pitched copies, then both texture references bound anew.
  uint64_t upload() override;
  uint64_t download() override;
  // lens_blur_image() of the RGB inputs against the RGB output, tolerance 10 on
  // 98 %.
  bool validate() override;

 private:
  Image<unsigned char> src_;    // RGBA colour
  Image<unsigned char> depth_;  // RGBA depth
  Image<unsigned char> dst_;    // RGBA
  std::vector<unsigned char> host_src_;
  std::vector<unsigned char> host_depth_;
  std::vector<unsigned char> host_dst_;
  int64_t lens_width_ = 0;  // the kernel's 64-bit width and height
  int64_t lens_height_ = 0;
  int32_t focus_ = kFocus;
  int32_t strength_ = kStrength;
  size_t src_pitch_ = 0;
  size_t depth_pitch_ = 0;
  CUtexref device_src_tex_ = nullptr;
  CUtexref device_depth_tex_ = nullptr;
  CUDADeviceMemory device_src_{"cuMemFree(device_src_)"};
  CUDADeviceMemory device_depth_{"cuMemFree(device_depth_)"};
  CUDADeviceMemory device_dst_{"cuMemFree(device_dst_)"};
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_CUDA_IMAGE_CUDA_WORKLOADS_H_
