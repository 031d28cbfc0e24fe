// The CUDA image-filter workloads. Every transfer is followed by one
// synchronisation before the method returns, so the host memory it reads or
// writes is settled.
#include "quillmark/workload/cuda/image_cuda_workloads.h"

#include <stdexcept>
#include <string>

#include "base/jpeg_codec.h"
#include "base/logging.h"
#include "base/png_codec.h"
#include "ferrite/cuda/cuda_library.h"
#include "quillmark/workload/image/convolution.h"
#include "quillmark/workload/image/raw_pipeline.h"
#include "quillmark/workload/image/sobel.h"

namespace quillmark {

namespace {

// Row alignment given to the decoder and to dst_ by Sobel, Grayscale, Histogram Equalization and
// Depth of Field; Gaussian Blur and RAW use 1.
constexpr int kRowAlignment = 32;
constexpr int kPixelGrid = 128;       // blocks of the per-pixel fixed-grid kernels
constexpr int kHistogramGrid = 2048;  // blocks of the histogram kernel
constexpr int kTableThreads = 256;    // one thread per histogram bin

// Byte size of a vector's contents, used by RAW for its allocations, copies and returned byte
// counts.
template <typename T>
size_t vector_size_in_bytes(const std::vector<T>& v) {
  return v.size() * sizeof(T);
}

}  // namespace

// ImageCUDAWorkload

ImageCUDAWorkload::ImageCUDAWorkload(const WorkloadOptions* options) : CUDAWorkload(options) {}

// Empty: nothing is kept per thread, and the inputs live in device memory that upload() fills.
void ImageCUDAWorkload::reset(int /*tid*/) {}

// Pixels per run, width times height: a 1920 x 1080 picture counts 2073600.
uint64_t ImageCUDAWorkload::compute_work() const {
  return static_cast<uint32_t>(width_) * static_cast<uint32_t>(height_);
}

// Only the grid is set, that many blocks along x; the block size is left to the config's default
// or to a later setting by the caller, as Grayscale and the histogram table kernels do.
CUDAKernelConfig ImageCUDAWorkload::fixed_grid(int dimensions, int grid) const {
  CUDAKernelConfig config;
  config.dimensions = dimensions;
  config.grid_size = {grid, 1, 1};
  return config;
}

// Gives the total threads per axis instead of a grid, with z fixed at 1, and lets the config
// derive the grid from it.
CUDAKernelConfig ImageCUDAWorkload::global(int dimensions, int x, int y) const {
  CUDAKernelConfig config;
  config.dimensions = dimensions;
  config.global_size = {x, y, 1};
  config.calculate_grid = true;
  // Launchable before the tuner: one thread per block along the global size.
  config.calculate_grid_size();
  return config;
}

// Sobel

std::unique_ptr<Workload> SobelCUDAWorkload::factory(SectionType /*section*/,
                                                     const WorkloadOptions* options) {
  // The section is ignored; each image workload's factory passes its default asset.
  return std::unique_ptr<Workload>(new SobelCUDAWorkload(options, kImageWorkloadAsset));
}

SobelCUDAWorkload::SobelCUDAWorkload(const WorkloadOptions* options, const std::string& image_asset)
    : ImageCUDAWorkload(options) {
  // Decoded with 32-byte row alignment, then widened to four channels, which the flat host_src_
  // copy carries to the device.
  src_ = JPEGCodec::decompress(image_asset, kRowAlignment).convert_rgba();
  module_ = cuda_module("workload/cuda/sobel");
  width_ = src_.width();
  height_ = src_.height();
  // Product of the two sizes as int; grayscale receives it as its element count.
  pixels_ = width_ * height_;
  // One-channel result image; download() fills it from host_dst_, one byte per pixel.
  dst_.reset(width_, height_, 1, kRowAlignment);
  host_dst_.resize(static_cast<size_t>(pixels_));
  convert_image_to_vector(&src_, &host_src_);
  device_src_.allocate(host_src_.size(), "cuMemAlloc(&device_src_, host_src_.size())");
  device_gray_.allocate(host_src_.size(), "cuMemAlloc(&device_gray_, host_src_.size())");
  device_dst_.allocate(host_dst_.size(), "cuMemAlloc(&device_dst_, host_dst_.size())");
  add_kernel("grayscale");
  add_kernel("sobel");
}

SobelCUDAWorkload::~SobelCUDAWorkload() {
  CUDADeviceMemory::release_in_order({&device_src_, &device_gray_, &device_dst_});
}

void SobelCUDAWorkload::setup_kernel(const std::string& name) {
  if (name == "grayscale") {
    // grayscale reads device_src_ and writes device_gray_, the input sobel then takes; 128 blocks
    // whatever the picture size.
    CUDAKernelConfig config = fixed_grid(1, kPixelGrid);
    void* arguments[] = {device_src_.handle_address(), device_gray_.handle_address(), &pixels_};
    config.add_arguments(arguments, 3);
    kernel_configs_[name] = config;
  } else if (name == "sobel") {
    // One thread per pixel in two dimensions, e.g. a 1920 x 1080 global size.
    CUDAKernelConfig config = global(2, width_, height_);
    void* arguments[] = {device_gray_.handle_address(), device_dst_.handle_address(), &width_,
                         &height_};
    config.add_arguments(arguments, 4);
    kernel_configs_[name] = config;
  }
}

// A synchronisation after each launch, so sobel starts only once grayscale is done and both finish
// inside the iteration.
void SobelCUDAWorkload::worker(int /*tid*/) {
  run_kernel("grayscale");
  QM_CUDA_CALL(cuCtxSynchronize());
  run_kernel("sobel");
  QM_CUDA_CALL(cuCtxSynchronize());
}

// Only the source goes up; device_gray_ and device_dst_ are written by the kernels.
uint64_t SobelCUDAWorkload::upload() {
  QM_CUDA_CALL(cuMemcpyHtoD(device_src_, host_src_.data(), host_src_.size()));
  QM_CUDA_CALL(cuCtxSynchronize());
  return host_src_.size();
}

uint64_t SobelCUDAWorkload::download() {
  QM_CUDA_CALL(cuMemcpyDtoH(host_dst_.data(), device_dst_, host_dst_.size()));
  QM_CUDA_CALL(cuCtxSynchronize());
  // Unpacks the flat bytes into dst_, whose rows use the 32-byte alignment chosen in the
  // constructor.
  convert_vector_to_image(&host_dst_, width_, height_, 1, &dst_);
  return host_dst_.size();
}

bool SobelCUDAWorkload::validate() {
  // The CPU Sobel takes an RGB copy of the same source, so the reference and the device start from
  // the same pixels.
  const Image<unsigned char> rgb = src_.convert_rgb();
  Image<unsigned char> reference;
  sobel(&rgb, &reference);
  return Image<unsigned char>::similar(reference, dst_, 4, 1.0f);
}

// Grayscale

std::unique_ptr<Workload> GrayscaleCUDAWorkload::factory(SectionType /*section*/,
                                                         const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new GrayscaleCUDAWorkload(options));
}

GrayscaleCUDAWorkload::GrayscaleCUDAWorkload(const WorkloadOptions* options,
                                             const std::string& image_asset)
    : ImageCUDAWorkload(options) {
  src_ = JPEGCodec::decompress(image_asset, kRowAlignment).convert_rgba();
  module_ = cuda_module("workload/cuda/grayscale");
  width_ = src_.width();
  height_ = src_.height();
  pixels_ = width_ * height_;
  dst_.reset(width_, height_, 1, kRowAlignment);
  host_dst_.resize(static_cast<size_t>(pixels_));
  convert_image_to_vector(&src_, &host_src_);
  device_src_.allocate(host_src_.size(), "cuMemAlloc(&device_src_, host_src_.size())");
  device_dst_.allocate(host_dst_.size(), "cuMemAlloc(&device_dst_, host_dst_.size())");
  add_kernel("grayscale");
}

GrayscaleCUDAWorkload::~GrayscaleCUDAWorkload() {
  CUDADeviceMemory::release_in_order({&device_src_, &device_dst_});
}

void GrayscaleCUDAWorkload::setup_kernel(const std::string& name) {
  // An unknown name is logged and gets no configuration entry.
  if (name != "grayscale") {
    QM_LOG(kError) << "unkown kernel name!";
    return;
  }
  int block_size = 0;
  // Blocks as wide as the device allows along x: on a device reporting 1024, 128 blocks of 1024
  // threads give 131072 threads for the pixels_ elements.
  QM_CUDA_CALL(cuDeviceGetAttribute(&block_size, CU_DEVICE_ATTRIBUTE_MAX_BLOCK_DIM_X, device_));
  CUDAKernelConfig config = fixed_grid(1, kPixelGrid);
  config.block_size = {block_size, 1, 1};
  void* arguments[] = {device_src_.handle_address(), device_dst_.handle_address(), &pixels_};
  config.add_arguments(arguments, 3);
  kernel_configs_[name] = config;
}

uint64_t GrayscaleCUDAWorkload::upload() {
  QM_CUDA_CALL(cuMemcpyHtoD(device_src_, host_src_.data(), host_src_.size()));
  QM_CUDA_CALL(cuCtxSynchronize());
  return host_src_.size();
}

uint64_t GrayscaleCUDAWorkload::download() {
  QM_CUDA_CALL(cuMemcpyDtoH(host_dst_.data(), device_dst_, host_dst_.size()));
  QM_CUDA_CALL(cuCtxSynchronize());
  convert_vector_to_image(&host_dst_, width_, height_, 1, &dst_);
  return host_dst_.size();
}

bool GrayscaleCUDAWorkload::validate() {
  // The reference is the CPU grayscale of the same RGBA source.
  return Image<unsigned char>::similar(src_.convert_grayscale(), dst_, 4, 1.0f);
}

// Gaussian Blur

std::unique_ptr<Workload> GaussianBlurCUDAWorkload::factory(SectionType /*section*/,
                                                            const WorkloadOptions* options) {
  // Sigma 1.0 for the benchmark; validate() blurs the CPU reference with the same sigma_.
  return std::unique_ptr<Workload>(
      new GaussianBlurCUDAWorkload(options, 1.0f, kImageWorkloadAsset));
}

GaussianBlurCUDAWorkload::GaussianBlurCUDAWorkload(const WorkloadOptions* options, float sigma,
                                                   const std::string& image_asset)
    : ImageCUDAWorkload(options), sigma_(sigma) {
  // Alignment 1: rows of exactly width x 4 bytes, as the kernels index them.
  src_ = JPEGCodec::decompress(image_asset, 1).convert_rgba();
  module_ = cuda_module("workload/cuda/gaussian_blur");
  width_ = src_.width();
  height_ = src_.height();
  // The weights are built once from sigma_; n_ is their count, passed to both convolution kernels.
  gaussian_kernel_ = gaussian_kernel(sigma_);
  n_ = static_cast<int32_t>(gaussian_kernel_.size());
  // Same size, channels and alignment as src_, so dst_.bytes() equals the device_img_ size that
  // download() copies.
  dst_.reset(width_, height_, src_.channels(), src_.alignment());
  device_img_.allocate(src_.bytes(), "cuMemAlloc(&device_img_, src_.bytes())");
  // device_tmp_ holds the horizontal pass's output for the vertical pass.
  device_tmp_.allocate(src_.bytes(), "cuMemAlloc(&device_tmp_, src_.bytes())");
  device_gaussian_kernel_.allocate(
      sizeof(float) * gaussian_kernel_.size(),
      "cuMemAlloc(&device_gaussian_kernel_, sizeof(float) * gaussian_kernel_.size())");
  add_kernel("convolve_1d_horizontal");
  add_kernel("convolve_1d_vertical");
}

GaussianBlurCUDAWorkload::~GaussianBlurCUDAWorkload() {
  CUDADeviceMemory::release_in_order({&device_img_, &device_tmp_, &device_gaussian_kernel_});
}

void GaussianBlurCUDAWorkload::setup_kernel(const std::string& name) {
  CUdeviceptr* from = nullptr;
  CUdeviceptr* to = nullptr;
  // Horizontal reads device_img_ into device_tmp_, vertical reads device_tmp_ back into
  // device_img_, so the result lands where download() reads it, over the uploaded source; each run
  // therefore needs a fresh upload().
  if (name == "convolve_1d_horizontal") {
    from = device_img_.handle_address();
    to = device_tmp_.handle_address();
  } else if (name == "convolve_1d_vertical") {
    from = device_tmp_.handle_address();
    to = device_img_.handle_address();
  } else {
    return;
  }
  CUDAKernelConfig config = global(2, width_, height_);
  // Both passes get the same six arguments; only the source and destination differ.
  void* arguments[] = {from, to, &width_, &height_, device_gaussian_kernel_.handle_address(), &n_};
  config.add_arguments(arguments, 6);
  kernel_configs_[name] = config;
}

uint64_t GaussianBlurCUDAWorkload::upload() {
  // The whole source picture, then the weights, both sent again on every upload.
  QM_CUDA_CALL(cuMemcpyHtoD(device_img_, src_.data(), src_.bytes()));
  QM_CUDA_CALL(cuMemcpyHtoD(device_gaussian_kernel_, gaussian_kernel_.data(),
                            sizeof(float) * gaussian_kernel_.size()));
  QM_CUDA_CALL(cuCtxSynchronize());
  // Picture bytes plus 4 bytes per weight.
  return src_.bytes() + sizeof(float) * gaussian_kernel_.size();
}

uint64_t GaussianBlurCUDAWorkload::download() {
  QM_CUDA_CALL(cuMemcpyDtoH(dst_.data(), device_img_, dst_.bytes()));
  QM_CUDA_CALL(cuCtxSynchronize());
  return dst_.bytes();
}

bool GaussianBlurCUDAWorkload::validate() {
  // Both sides go through convert_rgb(), so the alpha channel is left out of the comparison.
  const Image<unsigned char> reference = gaussian_blur_image(src_.convert_rgb(), sigma_);
  return Image<unsigned char>::similar(reference, dst_.convert_rgb(), 4, 0.98f);
}

// Histogram Equalization

std::unique_ptr<Workload> HistogramEqualizationCUDAWorkload::factory(
    SectionType /*section*/, const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(
      new HistogramEqualizationCUDAWorkload(options, kImageWorkloadAsset));
}

HistogramEqualizationCUDAWorkload::HistogramEqualizationCUDAWorkload(const WorkloadOptions* options,
                                                                     const char* image_asset)
    : ImageCUDAWorkload(options) {
  src_ = JPEGCodec::decompress(image_asset, kRowAlignment).convert_rgba();
  module_ = cuda_module("workload/cuda/histogram_equalization");
  width_ = src_.width();
  height_ = src_.height();
  pixels_ = width_ * height_;
  dst_.reset(width_, height_, src_.channels(), kRowAlignment);
  // Four bytes per pixel for the colour result; device_gray_ below has one.
  host_dst_.resize(static_cast<size_t>(pixels_) * 4);
  convert_image_to_vector(&src_, &host_src_);
  device_src_.allocate(host_src_.size(), "cuMemAlloc(&device_src_, host_src_.size())");
  device_gray_.allocate(static_cast<size_t>(src_.width()) * src_.height(),
                        "cuMemAlloc(&device_gray_, src_.width() * src_.height())");
  // 256 bins of unsigned int, 1024 bytes; cuMemsetD32 in upload() clears exactly these 256 words.
  device_histogram_.allocate(256 * sizeof(unsigned int),
                             "cuMemAlloc(&device_histogram_, 256 * sizeof(unsigned int))");
  device_dst_.allocate(host_dst_.size(), "cuMemAlloc(&device_dst_, host_dst_.size())");
  // Six kernels registered; setup_kernel gives each its configuration and ignores any other name.
  for (const char* name : {"grayscale", "histogram", "histogram_to_cdf", "normalize_cdf",
                           "histogram_equalize", "color_histogram_equalize"}) {
    add_kernel(name);
  }
}

HistogramEqualizationCUDAWorkload::~HistogramEqualizationCUDAWorkload() {
  CUDADeviceMemory::release_in_order(
      {&device_src_, &device_gray_, &device_histogram_, &device_dst_});
}

void HistogramEqualizationCUDAWorkload::setup_kernel(const std::string& name) {
  CUDAKernelConfig config;
  if (name == "grayscale") {
    // grayscale turns device_src_ into the one-byte-per-pixel device_gray_ that histogram and both
    // equalize kernels read.
    config = fixed_grid(1, kPixelGrid);
    void* arguments[] = {device_src_.handle_address(), device_gray_.handle_address(), &pixels_};
    config.add_arguments(arguments, 3);
  } else if (name == "histogram") {
    // 2048 blocks over the gray plane, writing into the 256-bin table.
    config = fixed_grid(1, kHistogramGrid);
    void* arguments[] = {device_gray_.handle_address(), device_histogram_.handle_address(),
                         &pixels_};
    config.add_arguments(arguments, 3);
  } else if (name == "histogram_to_cdf" || name == "normalize_cdf") {
    // One block of 256 threads, one per bin; these kernels take only the bin buffer and so rework
    // it in place.
    config = fixed_grid(1, 1);
    config.block_size = {kTableThreads, 1, 1};
    void* arguments[] = {device_histogram_.handle_address()};
    config.add_arguments(arguments, 1);
  } else if (name == "histogram_equalize") {
    config = fixed_grid(1, kPixelGrid);
    void* arguments[] = {device_gray_.handle_address(), device_histogram_.handle_address(),
                         &pixels_};
    config.add_arguments(arguments, 3);
  } else if (name == "color_histogram_equalize") {
    // The only kernel writing device_dst_, the buffer download() reads; it takes both the colour
    // source and the gray plane.
    config = fixed_grid(1, kPixelGrid);
    void* arguments[] = {device_src_.handle_address(), device_gray_.handle_address(),
                         device_dst_.handle_address(), &pixels_};
    config.add_arguments(arguments, 4);
  } else {
    return;
  }
  kernel_configs_[name] = config;
}

// Tunes four kernels; histogram_to_cdf and normalize_cdf are left out and keep the single
// 256-thread block set in setup_kernel.
bool HistogramEqualizationCUDAWorkload::optimize_local_sizes() {
  for (const char* name :
       {"grayscale", "histogram", "histogram_equalize", "color_histogram_equalize"}) {
    optimize_local_size(name);
  }
  return true;
}

uint64_t HistogramEqualizationCUDAWorkload::upload() {
  QM_CUDA_CALL(cuMemcpyHtoD(device_src_, host_src_.data(), host_src_.size()));
  // Clears the 256 bins on every upload, since the table kernels rework this buffer in place and
  // the source copy alone would not reset it.
  QM_CUDA_CALL(cuMemsetD32(device_histogram_, 0, 256));
  QM_CUDA_CALL(cuCtxSynchronize());
  return host_src_.size();
}

uint64_t HistogramEqualizationCUDAWorkload::download() {
  QM_CUDA_CALL(cuMemcpyDtoH(host_dst_.data(), device_dst_, host_dst_.size()));
  QM_CUDA_CALL(cuCtxSynchronize());
  // Unpacks as four channels into dst_.
  convert_vector_to_image(&host_dst_, width_, height_, 4, &dst_);
  return host_dst_.size();
}

bool HistogramEqualizationCUDAWorkload::validate() {
  // CPU colour equalization of the RGB source; only RGB is compared.
  const Image<unsigned char> reference = src_.convert_rgb().color_histogram_equalize();
  return Image<unsigned char>::similar(reference, dst_.convert_rgb(), 4, 0.98f);
}

// RAW

std::unique_ptr<Workload> RawCUDAWorkload::factory(SectionType /*section*/,
                                                   const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new RawCUDAWorkload(options, kRawWorkloadAsset));
}

RawCUDAWorkload::RawCUDAWorkload(const WorkloadOptions* options, const std::string& image_asset)
    : ImageCUDAWorkload(options) {
  // PNG decoded with alignment 1, so rows carry no padding.
  const Image<unsigned char> mosaic = PNGCodec::decompress(image_asset, 1);
  // The kernels read whole 2 x 2 quads: refuse a mosaic without them instead of
  // reading past its last row or column.
  if (mosaic.channels() != 1 || mosaic.width() < 2 || mosaic.height() < 2 ||
      mosaic.width() % 2 != 0 || mosaic.height() % 2 != 0) {
    throw std::runtime_error(
        "RAW input \"" + image_asset + "\" is " + std::to_string(mosaic.width()) + "x" +
        std::to_string(mosaic.height()) + " with " + std::to_string(mosaic.channels()) +
        " channel(s); it must be a 1-channel mosaic of even width and height");
  }
  // 16-bit samples for the device and for the process_raw reference in validate().
  raw_ = mosaic.convert_16bit();
  module_ = cuda_module("workload/cuda/raw");
  width_ = raw_.width();
  height_ = raw_.height();
  // Four channels with alignment 1, so dst_ holds exactly the width x height x 4 bytes of
  // host_rgb_8_.
  dst_.reset(width_, height_, 4, 1);
  convert_image_to_vector(&raw_, &host_raw_16_);
  host_rgb_8_.resize(static_cast<size_t>(width_) * height_ * 4);
  // The 16-bit input gets its own buffer; device_tmp_u8_ and device_dst_u8_ are both sized to the
  // eight-bit RGBA result.
  device_src_u16_.allocate(vector_size_in_bytes(host_raw_16_),
                           "cuMemAlloc(&device_src_u16_, vector_size_in_bytes(host_raw_16_))");
  device_tmp_u8_.allocate(vector_size_in_bytes(host_rgb_8_),
                          "cuMemAlloc(&device_tmp_u8_, vector_size_in_bytes(host_rgb_8_))");
  device_dst_u8_.allocate(vector_size_in_bytes(host_rgb_8_),
                          "cuMemAlloc(&device_dst_u8_, vector_size_in_bytes(host_rgb_8_))");
  add_kernel("raw_process");
  add_kernel("raw_quantize");
}

RawCUDAWorkload::~RawCUDAWorkload() {
  CUDADeviceMemory::release_in_order({&device_src_u16_, &device_tmp_u8_, &device_dst_u8_});
}

void RawCUDAWorkload::setup_kernel(const std::string& name) {
  CUDAKernelConfig config;
  CUdeviceptr* from = nullptr;
  CUdeviceptr* to = nullptr;
  if (name == "raw_process") {
    // One thread per 2 x 2 sensor quad.
    const unsigned w = static_cast<unsigned>(width_);
    const unsigned h = static_cast<unsigned>(height_);
    // Half the width and height: a 4000 x 3000 mosaic gives a 2000 x 1500 global size, exact
    // because the constructor requires even sizes.
    config = global(2, static_cast<int>(w >> 1), static_cast<int>(h >> 1));
    from = device_src_u16_.handle_address();
    to = device_tmp_u8_.handle_address();
  } else if (name == "raw_quantize") {
    // One thread per output pixel, reading raw_process's buffer.
    config = global(2, width_, height_);
    from = device_tmp_u8_.handle_address();
    to = device_dst_u8_.handle_address();
  } else {
    return;
  }
  // Both kernels get the full-size width and height, not the halved quad counts.
  void* arguments[] = {from, to, &width_, &height_};
  config.add_arguments(arguments, 4);
  kernel_configs_[name] = config;
}

uint64_t RawCUDAWorkload::upload() {
  // Only the mosaic goes up; the other two buffers are written by the kernels.
  QM_CUDA_CALL(
      cuMemcpyHtoD(device_src_u16_, host_raw_16_.data(), vector_size_in_bytes(host_raw_16_)));
  QM_CUDA_CALL(cuCtxSynchronize());
  return vector_size_in_bytes(host_raw_16_);
}

uint64_t RawCUDAWorkload::download() {
  QM_CUDA_CALL(cuMemcpyDtoH(host_rgb_8_.data(), device_dst_u8_, vector_size_in_bytes(host_rgb_8_)));
  QM_CUDA_CALL(cuCtxSynchronize());
  convert_vector_to_image(&host_rgb_8_, width_, height_, 4, &dst_);
  return vector_size_in_bytes(host_rgb_8_);
}

bool RawCUDAWorkload::validate() {
  // Compared with the CPU pipeline's output on the same 16-bit data.
  return Image<unsigned char>::similar(process_raw(raw_), dst_, 10, 0.98f);
}

// Depth of Field

std::unique_ptr<Workload> LensBlurCUDAWorkload::factory(SectionType /*section*/,
                                                        const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new LensBlurCUDAWorkload(options));
}

LensBlurCUDAWorkload::LensBlurCUDAWorkload(const WorkloadOptions* options,
                                           const std::string& colour_asset,
                                           const std::string& depth_asset)
    : ImageCUDAWorkload(options) {
  src_ = JPEGCodec::decompress(colour_asset, kRowAlignment).convert_rgba();
  // The depth picture is also widened to four channels, like the colour one.
  depth_ = JPEGCodec::decompress(depth_asset, kRowAlignment).convert_rgba();
  // The kernel receives only the colour's size and reads the depth with it.
  if (depth_.width() != src_.width() || depth_.height() != src_.height()) {
    throw std::runtime_error("Depth picture \"" + depth_asset + "\" is " +
                             std::to_string(depth_.width()) + "x" +
                             std::to_string(depth_.height()) + ", its colour picture " +
                             std::to_string(src_.width()) + "x" + std::to_string(src_.height()));
  }
  module_ = cuda_module("workload/cuda/lens_blur");
  // Texture references named src and depth in the loaded module, so they can only be fetched after
  // cuda_module; the kernel reads both pictures through them, which upload() binds.
  QM_CUDA_CALL(cuModuleGetTexRef(&device_src_tex_, module_, "src"));
  QM_CUDA_CALL(cuModuleGetTexRef(&device_depth_tex_, module_, "depth"));
  width_ = src_.width();
  height_ = src_.height();
  // Separate copies of the size, handed to the kernel as its own arguments.
  lens_width_ = width_;
  lens_height_ = height_;
  dst_.reset(width_, height_, src_.channels(), kRowAlignment);
  convert_image_to_vector(&src_, &host_src_);
  convert_image_to_vector(&depth_, &host_depth_);
  host_dst_.resize(static_cast<size_t>(width_) * height_ * 4);
  // Pitched allocations take the row length in bytes, width x channels, e.g. 2560 bytes for a
  // 640-wide RGBA picture; the driver may return a larger pitch, stored in src_pitch_ and
  // depth_pitch_.
  const unsigned int element_size_bytes = 4;
  device_src_.allocate_pitch(&src_pitch_, src_.width() * src_.channels(), src_.height(),
                             element_size_bytes,
                             "cuMemAllocPitch(&device_src_, &src_pitch_, src_.width() * "
                             "src_.channels(), src_.height(), element_size_bytes)");
  device_depth_.allocate_pitch(&depth_pitch_, depth_.width() * depth_.channels(), depth_.height(),
                               element_size_bytes,
                               "cuMemAllocPitch(&device_depth_, &depth_pitch_, depth_.width() * "
                               "depth_.channels(), depth_.height(), element_size_bytes)");
  // The output is a plain linear buffer of width x height x 4 bytes.
  device_dst_.allocate(host_dst_.size(), "cuMemAlloc(&device_dst_, host_dst_.size())");
  add_kernel("lens_blur");
}

LensBlurCUDAWorkload::~LensBlurCUDAWorkload() {
  CUDADeviceMemory::release_in_order({&device_src_, &device_depth_, &device_dst_});
}

void LensBlurCUDAWorkload::setup_kernel(const std::string& name) {
  if (name != "lens_blur") return;
  CUDAKernelConfig config = global(2, width_, height_);
  // The pictures are not among the arguments; the kernel gets only the output buffer, the size,
  // focus_ and strength_.
  void* arguments[] = {device_dst_.handle_address(), &lens_width_, &lens_height_, &focus_,
                       &strength_};
  config.add_arguments(arguments, 5);
  kernel_configs_[name] = config;
}

uint64_t LensBlurCUDAWorkload::upload() {
  // Copies packed host rows into the pitched device rows; the same descriptor is then reused for
  // the depth with its own sizes and pitch.
  CUDA_MEMCPY2D copy = {};
  copy.srcMemoryType = CU_MEMORYTYPE_HOST;
  copy.srcHost = host_src_.data();
  // Source rows of width x 4 bytes, so host_src_ is read as rows with no padding.
  copy.srcPitch = static_cast<size_t>(width_) * 4;
  copy.dstMemoryType = CU_MEMORYTYPE_DEVICE;
  copy.dstDevice = device_src_;
  copy.dstPitch = src_pitch_;
  copy.WidthInBytes = static_cast<size_t>(width_) * 4;
  copy.Height = static_cast<size_t>(height_);
  QM_CUDA_CALL(cuMemcpy2D(&copy));
  const size_t depth_row = static_cast<size_t>(depth_.width()) * depth_.channels();
  copy.srcHost = host_depth_.data();
  copy.srcPitch = depth_row;
  copy.dstDevice = device_depth_;
  copy.dstPitch = depth_pitch_;
  copy.WidthInBytes = depth_row;
  copy.Height = static_cast<size_t>(depth_.height());
  QM_CUDA_CALL(cuMemcpy2D(&copy));
  QM_CUDA_CALL(cuCtxSynchronize());

  // Binding comes after the copies, giving each texture its buffer's width, height, eight-bit
  // channel format, channel count and pitch.
  CUDA_ARRAY_DESCRIPTOR array_descriptor = {};
  array_descriptor.Width = static_cast<size_t>(width_);
  array_descriptor.Height = static_cast<size_t>(height_);
  array_descriptor.Format = CU_AD_FORMAT_UNSIGNED_INT8;
  array_descriptor.NumChannels = static_cast<unsigned int>(src_.channels());
  QM_CUDA_CALL(cuTexRefSetAddress2D(device_src_tex_, &array_descriptor, device_src_, src_pitch_));
  // Texture reads return the raw integer byte values rather than normalised floats.
  QM_CUDA_CALL(cuTexRefSetFlags(device_src_tex_, CU_TRSF_READ_AS_INTEGER));
  array_descriptor.Width = static_cast<size_t>(depth_.width());
  array_descriptor.Height = static_cast<size_t>(depth_.height());
  array_descriptor.NumChannels = static_cast<unsigned int>(depth_.channels());
  QM_CUDA_CALL(
      cuTexRefSetAddress2D(device_depth_tex_, &array_descriptor, device_depth_, depth_pitch_));
  QM_CUDA_CALL(cuTexRefSetFlags(device_depth_tex_, CU_TRSF_READ_AS_INTEGER));
  return host_src_.size() + host_depth_.size();
}

uint64_t LensBlurCUDAWorkload::download() {
  QM_CUDA_CALL(cuMemcpyDtoH(host_dst_.data(), device_dst_, host_dst_.size()));
  QM_CUDA_CALL(cuCtxSynchronize());
  // Unpacks with dst_'s own channel count, four after the constructor's reset.
  convert_vector_to_image(&host_dst_, width_, height_, dst_.channels(), &dst_);
  return host_dst_.size();
}

bool LensBlurCUDAWorkload::validate() {
  // CPU reference with kFocus and kStrength on the RGB parts of both pictures; only RGB is
  // compared.
  const Image<unsigned char> reference =
      lens_blur_image(src_.convert_rgb(), depth_.convert_rgb(), kFocus, kStrength);
  return Image<unsigned char>::similar(reference, dst_.convert_rgb(), 10, 0.98f);
}

}  // namespace quillmark
