// The OpenCL image-filter workloads. Every transfer is enqueued without blocking
// and followed by a finish, so the host memory it reads or writes is settled
// before the call returns.
#include "quillmark/workload/cl/image_cl_workloads.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/jpeg_codec.h"
#include "base/png_codec.h"
#include "ferrite/cl/exception.h"
#include "quillmark/workload/image/convolution.h"
#include "quillmark/workload/image/raw_pipeline.h"
#include "quillmark/workload/image/sobel.h"

namespace quillmark {

namespace {

// Row alignment for decoded JPEG pictures and the Sobel output; the RAW and histogram result
// images use alignment 1.
constexpr int kRowAlignment = 32;
constexpr cl_mem_flags kBufferFlags = CL_MEM_READ_WRITE;

// An RGBA device image of the given size with no host data.
ferrite::DeviceImage rgba_image(ferrite::Context& context, int width, int height,
                                cl_mem_flags flags) {
  // No host pointer and a row pitch of 0: the contents come from enqueue_write in upload, or from
  // the kernels for the output images.
  return ferrite::DeviceImage(context, CL_RGBA, CL_UNSIGNED_INT8, static_cast<size_t>(width),
                              static_cast<size_t>(height), nullptr, 0, flags);
}

void set_int(ferrite::Kernel& kernel, unsigned index, int32_t* value) {
  // Always four bytes read through the pointer, which points at a 32-bit member such as width_.
  kernel.set_argument(index, sizeof(int32_t), value);
}

uint64_t pixels(int width, int height) {
  // Both factors are widened before multiplying, so a large picture cannot overflow int: 50000 x
  // 50000 is 2,500,000,000, beyond the int32 range.
  return static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
}

}  // namespace

// ImageCLWorkload

ImageCLWorkload::ImageCLWorkload(const WorkloadOptions* options) : CLWorkload(options) {}

// Work is counted in input pixels for every image workload.
uint64_t ImageCLWorkload::compute_work() const { return pixels(width_, height_); }

void ImageCLWorkload::build_and_register(const std::string& path,
                                         const std::vector<std::string>& names) {
  program_ = build_program(path, "");
  // pad and optimize are true for every image kernel, so the tuner sets each local size and {1, 1,
  // 1} is never stored.
  for (const std::string& name : names) add_kernel(name, true, true, {1, 1, 1});
}

void ImageCLWorkload::set_global(ferrite::Kernel& kernel, int dimensions, size_t x, size_t y) {
  CLKernelConfig& config = get_kernel_config(kernel);
  // Rewriting the global size on each setup_kernel discards any padding a previous run_kernel
  // stored; the third component is always 1.
  config.dimensions = dimensions;
  config.global_size = {x, y, 1};
}

// Sobel

std::unique_ptr<Workload> SobelCLWorkload::factory(SectionType /*section*/,
                                                   const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new SobelCLWorkload(options));
}

SobelCLWorkload::SobelCLWorkload(const WorkloadOptions* options, const std::string& asset)
    : ImageCLWorkload(options) {
  // Registration order is dispatch order: grayscale must precede sobel_grayscale, whose input is
  // grayscale's output buffer.
  build_and_register("workload/cl/sobel.cl", {"grayscale", "sobel_grayscale"});
  input_ = JPEGCodec::decompress(asset, kRowAlignment).convert_rgba();
  width_ = input_.width();
  height_ = input_.height();
  // One channel, row-aligned like the input; download converts the packed bytes into it.
  output_.reset(width_, height_, 1, kRowAlignment);
  // One byte per pixel with no row padding, the layout of output_buffer_.
  output_bytes_.resize(pixels(width_, height_));
  convert_image_to_vector(&input_, &input_bytes_);
  // Sized from the packed RGBA bytes; the gray and output buffers hold one byte per pixel.
  input_buffer_ = ferrite::DeviceBuffer<unsigned char>(context_, input_bytes_.size(), kBufferFlags);
  gray_buffer_ =
      ferrite::DeviceBuffer<unsigned char>(context_, pixels(width_, height_), kBufferFlags);
  output_buffer_ =
      ferrite::DeviceBuffer<unsigned char>(context_, pixels(width_, height_), kBufferFlags);
}

void SobelCLWorkload::setup_kernel(ferrite::Kernel& kernel) {
  const std::string name = kernel.get_function_name();
  if (name == "grayscale") {
    set_global(kernel, 2, width_, height_);
    kernel.set_argument(0, input_buffer_);
    kernel.set_argument(1, gray_buffer_);
  } else if (name == "sobel_grayscale") {
    set_global(kernel, 2, width_, height_);
    kernel.set_argument(0, gray_buffer_);
    kernel.set_argument(1, output_buffer_);
  } else {
    // Names outside the two kernels return before arguments 2 and 3 are set.
    return;
  }
  set_int(kernel, 2, &width_);
  set_int(kernel, 3, &height_);
}

uint64_t SobelCLWorkload::upload() {
  write_buffer(queue_, input_buffer_, input_bytes_.data(), input_bytes_.size());
  queue_.finish();
  return input_bytes_.size();
}

uint64_t SobelCLWorkload::download() {
  read_buffer(queue_, output_buffer_, output_bytes_.data(), output_bytes_.size());
  queue_.finish();
  // Packed bytes become the 32-aligned image that validate compares.
  convert_vector_to_image(&output_bytes_, width_, height_, 1, &output_);
  return output_bytes_.size();
}

bool SobelCLWorkload::validate() {
  const Image<unsigned char> rgb = input_.convert_rgb();
  Image<unsigned char> reference;
  // The CPU Sobel runs on the RGB form of the same input as the reference.
  sobel(&rgb, &reference);
  return Image<unsigned char>::similar(reference, output_, 10, 0.98f);
}

// Grayscale

std::unique_ptr<Workload> GrayscaleCLWorkload::factory(SectionType /*section*/,
                                                       const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new GrayscaleCLWorkload(options));
}

GrayscaleCLWorkload::GrayscaleCLWorkload(const WorkloadOptions* options, const std::string& asset)
    : ImageCLWorkload(options) {
  build_and_register("workload/cl/grayscale.cl", {"grayscale"});
  input_ = JPEGCodec::decompress(asset, kRowAlignment).convert_rgba();
  width_ = input_.width();
  height_ = input_.height();
  // Packed gray output, one byte per pixel; validate turns it into an image only when checking.
  output_bytes_.resize(pixels(width_, height_));
  convert_image_to_vector(&input_, &input_bytes_);
  input_buffer_ = ferrite::DeviceBuffer<unsigned char>(context_, input_bytes_.size(), kBufferFlags);
  output_buffer_ =
      ferrite::DeviceBuffer<unsigned char>(context_, pixels(width_, height_), kBufferFlags);
}

void GrayscaleCLWorkload::setup_kernel(ferrite::Kernel& kernel) {
  // Only grayscale is set up; other names leave the record and arguments untouched.
  if (kernel.get_function_name() != "grayscale") return;
  set_global(kernel, 2, width_, height_);
  kernel.set_argument(0, input_buffer_);
  kernel.set_argument(1, output_buffer_);
  set_int(kernel, 2, &width_);
  set_int(kernel, 3, &height_);
}

uint64_t GrayscaleCLWorkload::upload() {
  write_buffer(queue_, input_buffer_, input_bytes_.data(), input_bytes_.size());
  queue_.finish();
  return input_bytes_.size();
}

uint64_t GrayscaleCLWorkload::download() {
  read_buffer(queue_, output_buffer_, output_bytes_.data(), output_bytes_.size());
  queue_.finish();
  return output_bytes_.size();
}

bool GrayscaleCLWorkload::validate() {
  Image<unsigned char> output;
  convert_vector_to_image(&output_bytes_, width_, height_, 1, &output);
  // The reference is the CPU grayscale conversion of the same RGBA input.
  return Image<unsigned char>::similar(input_.convert_grayscale(), output, 4, 1.0f);
}

// Gaussian Blur

std::unique_ptr<Workload> GaussianBlurCLWorkload::factory(SectionType /*section*/,
                                                          const WorkloadOptions* options) {
  // The registered workload uses sigma 1.0.
  return std::unique_ptr<Workload>(new GaussianBlurCLWorkload(options, 1.0f));
}

GaussianBlurCLWorkload::GaussianBlurCLWorkload(const WorkloadOptions* options, float sigma,
                                               const std::string& asset)
    : ImageCLWorkload(options), sigma_(sigma) {
  build_and_register("workload/cl/gaussian_blur.cl",
                     {"convolve_1d_horizontal", "convolve_1d_vertical"});
  input_ = JPEGCodec::decompress(asset, kRowAlignment).convert_rgba();
  width_ = input_.width();
  height_ = input_.height();
  weights_ = gaussian_kernel(sigma_);
  // taps_ is the filter length as a 32-bit value, passed to both passes as argument 3.
  taps_ = static_cast<int32_t>(weights_.size());
  // Input is read-only and output write-only for the kernels; the intermediate image is read-write
  // since the horizontal pass writes it and the vertical pass reads it.
  input_image_ = rgba_image(context_, width_, height_, CL_MEM_READ_ONLY);
  intermediate_image_ = rgba_image(context_, width_, height_, CL_MEM_READ_WRITE);
  output_image_ = rgba_image(context_, width_, height_, CL_MEM_WRITE_ONLY);
  weights_buffer_ = ferrite::DeviceBuffer<float>(context_, weights_.size(), kBufferFlags);
}

void GaussianBlurCLWorkload::setup_kernel(ferrite::Kernel& kernel) {
  const std::string name = kernel.get_function_name();
  // The horizontal pass reads the input and writes the intermediate image, the vertical pass reads
  // that and writes the output; argument slots 2 and 3 are shared.
  if (name == "convolve_1d_horizontal") {
    kernel.set_argument(0, input_image_);
    kernel.set_argument(1, intermediate_image_);
  } else if (name == "convolve_1d_vertical") {
    kernel.set_argument(0, intermediate_image_);
    kernel.set_argument(1, output_image_);
  } else {
    return;
  }
  set_global(kernel, 2, width_, height_);
  kernel.set_argument(2, weights_buffer_);
  set_int(kernel, 3, &taps_);
}

uint64_t GaussianBlurCLWorkload::upload() {
  // Both writes are non-blocking; one finish covers them.
  queue_.enqueue_write(input_image_, &input_, false);
  write_buffer(queue_, weights_buffer_, weights_.data(), weights_.size() * sizeof(float));
  queue_.finish();
  // Reported bytes are the image plus the weights, e.g. 9 weights add 36 bytes.
  return input_image_.bytes() + weights_.size() * sizeof(float);
}

uint64_t GaussianBlurCLWorkload::download() {
  queue_.enqueue_read(output_image_, &output_, false);
  queue_.finish();
  return output_image_.bytes();
}

bool GaussianBlurCLWorkload::validate() {
  // The reference is the CPU Gaussian blur of the RGB input at the same sigma_.
  const Image<unsigned char> reference = gaussian_blur_image(input_.convert_rgb(), sigma_);
  return Image<unsigned char>::similar(reference, output_.convert_rgb(), 10, 0.98f);
}

// Histogram Equalization

std::unique_ptr<Workload> HistogramEqualizationCLWorkload::factory(SectionType /*section*/,
                                                                   const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new HistogramEqualizationCLWorkload(options));
}

HistogramEqualizationCLWorkload::HistogramEqualizationCLWorkload(const WorkloadOptions* options,
                                                                 const char* asset)
    : ImageCLWorkload(options) {
  // The pictures come first here: the decoded rows are packed into a zeroed
  // picture of the same geometry before the RGBA conversion.
  FileAsset* file = AssetManager::find_file(asset);
  // Alignment 1: decoded rows are packed, exactly width x channels bytes.
  const Image<unsigned char> decoded = JPEGCodec::decompress(file, 1);
  decoded_.reset(decoded.width(), decoded.height(), decoded.channels(), 1);
  // Zeroing first leaves every byte not covered by a copied row at zero.
  std::memset(decoded_.data(), 0, decoded_.bytes());
  // e.g. 640 pixels of 3 channels copy 1920 bytes per row.
  const size_t row_bytes = static_cast<size_t>(decoded.width()) * decoded.channels();
  for (int y = 0; y < decoded.height(); ++y) {
    std::memcpy(decoded_.row(y), decoded.row(y), row_bytes);
  }
  input_ = decoded_.convert_rgba();
  width_ = input_.width();
  height_ = input_.height();
  // read_ receives the RGBA output image, 4 channels with 32-byte alignment; result_ keeps the
  // decoded picture's channel count, packed.
  read_.reset(width_, height_, 4, kRowAlignment);
  result_.reset(width_, height_, decoded_.channels(), 1);

  // Built after the pictures; the kernels are registered in dispatch order, from rgbtogray to
  // color_histogram_equalize.
  build_and_register("workload/cl/histogram_equalization.cl",
                     {"rgbtogray", "histogram", "histogram_to_cdf", "getmax", "normalize_cdf",
                      "histogram_equalize", "color_histogram_equalize"});
  input_image_ =
      ferrite::DeviceImage(context_, CL_RGBA, CL_UNSIGNED_INT8, &input_, CL_MEM_READ_ONLY);
  output_image_ =
      ferrite::DeviceImage(context_, CL_RGBA, CL_UNSIGNED_INT8, &read_, CL_MEM_WRITE_ONLY);
  gray_buffer_ =
      ferrite::DeviceBuffer<unsigned char>(context_, pixels(width_, height_), kBufferFlags);
  histogram_buffer_ = ferrite::DeviceBuffer<unsigned int>(context_, 256, kBufferFlags);
  cdf_buffer_ = ferrite::DeviceBuffer<unsigned int>(context_, 256, kBufferFlags);
  max_buffer_ = ferrite::DeviceBuffer<unsigned int>(context_, 1, kBufferFlags);
}

void HistogramEqualizationCLWorkload::setup_kernel(ferrite::Kernel& kernel) {
  const std::string name = kernel.get_function_name();
  // Each branch wires one stage to its neighbours' buffers: gray_buffer_ feeds histogram,
  // histogram_buffer_ feeds histogram_to_cdf, cdf_buffer_ feeds getmax and normalize_cdf, and the
  // last two read gray_buffer_; a name outside the list sets nothing.
  if (name == "rgbtogray") {
    set_global(kernel, 2, width_, height_);
    kernel.set_argument(0, input_image_);
    kernel.set_argument(1, gray_buffer_);
    set_int(kernel, 2, &width_);
    set_int(kernel, 3, &height_);
  } else if (name == "histogram") {
    // The histogram pass is one-dimensional over width_ items; height_ goes in as an argument.
    set_global(kernel, 1, width_, 1);
    kernel.set_argument(0, gray_buffer_);
    kernel.set_argument(1, histogram_buffer_);
    set_int(kernel, 2, &width_);
    set_int(kernel, 3, &height_);
  } else if (name == "histogram_to_cdf") {
    set_global(kernel, 1, 256, 1);
    kernel.set_argument(0, histogram_buffer_);
    kernel.set_argument(1, cdf_buffer_);
  } else if (name == "getmax") {
    set_global(kernel, 1, 256, 1);
    kernel.set_argument(0, cdf_buffer_);
    kernel.set_argument(1, max_buffer_);
  } else if (name == "normalize_cdf") {
    set_global(kernel, 1, 256, 1);
    kernel.set_argument(0, cdf_buffer_);
    kernel.set_argument(1, max_buffer_);
  } else if (name == "histogram_equalize") {
    set_global(kernel, 2, width_, height_);
    kernel.set_argument(0, gray_buffer_);
    kernel.set_argument(1, cdf_buffer_);
    set_int(kernel, 2, &width_);
    set_int(kernel, 3, &height_);
  } else if (name == "color_histogram_equalize") {
    set_global(kernel, 2, width_, height_);
    kernel.set_argument(0, input_image_);
    kernel.set_argument(1, gray_buffer_);
    kernel.set_argument(2, output_image_);
    set_int(kernel, 3, &width_);
    set_int(kernel, 4, &height_);
  }
}

uint64_t HistogramEqualizationCLWorkload::upload() {
  queue_.enqueue_write(input_image_, &input_, false);
  queue_.finish();
  // zero and zeros are locals read by non-blocking writes; each finish lets the copy complete
  // while they are still alive.
  const unsigned int zero = 0;
  write_buffer(queue_, max_buffer_, &zero, sizeof zero);
  queue_.finish();
  const std::vector<unsigned int> zeros(256, 0);
  write_buffer(queue_, histogram_buffer_, zeros.data(), zeros.size() * sizeof(unsigned int));
  queue_.finish();
  // 257 = 256 histogram entries plus the one max value; cdf_buffer_ is not written here.
  return input_image_.bytes() + 257 * sizeof(unsigned int);
}

uint64_t HistogramEqualizationCLWorkload::download() {
  queue_.enqueue_read(output_image_, &read_, false);
  queue_.finish();
  // RGBA pixels are narrowed to the decoded channel count: with 3 channels, in[4x..4x+2] go to
  // out[3x..3x+2] and alpha is dropped.
  const int channels = result_.channels();
  for (int y = 0; y < height_; ++y) {
    // Rows are addressed through row(), so the 32-byte stride of read_ and the packed stride of
    // result_ are each respected.
    const unsigned char* in = read_.row(y);
    unsigned char* out = result_.row(y);
    for (int x = 0; x < width_; ++x) {
      for (int c = 0; c < channels; ++c) out[x * channels + c] = in[x * 4 + c];
    }
  }
  return output_image_.bytes();
}

bool HistogramEqualizationCLWorkload::validate() {
  // The CPU colour histogram equalization of the RGB input is the reference.
  const Image<unsigned char> reference = input_.convert_rgb().color_histogram_equalize();
  return Image<unsigned char>::similar(reference, result_, 4, 0.98f);
}

// RAW

std::unique_ptr<Workload> RawCLWorkload::factory(SectionType /*section*/,
                                                 const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new RawCLWorkload(options));
}

RawCLWorkload::RawCLWorkload(const WorkloadOptions* options, const std::string& asset)
    : ImageCLWorkload(options) {
  build_and_register("workload/cl/raw.cl", {"raw_process", "raw_quantize"});
  // Alignment 1: the mosaic rows are packed.
  const Image<unsigned char> mosaic = PNGCodec::decompress(asset, 1);
  // The mosaic's geometry decides how far the kernels read: refuse what has no
  // whole 2 x 2 quads, as the CPU pipeline does.
  if (mosaic.channels() != 1 || mosaic.width() < 2 || mosaic.height() < 2 ||
      mosaic.width() % 2 != 0 || mosaic.height() % 2 != 0) {
    // e.g. a 3 x 4 mosaic is refused for its odd width, which would leave a half quad.
    throw std::runtime_error("RAW input \"" + asset + "\" is " + std::to_string(mosaic.width()) +
                             "x" + std::to_string(mosaic.height()) + " with " +
                             std::to_string(mosaic.channels()) +
                             " channel(s); it must be a 1-channel mosaic of even width and height");
  }
  // The samples are widened to 16 bits, the element type of raw_buffer_.
  input_ = mosaic.convert_16bit();
  width_ = input_.width();
  height_ = input_.height();
  convert_image_to_vector(&input_, &input_samples_);
  // 4 channels packed, 4 bytes per pixel, matching processed_buffer_ and output_buffer_.
  output_.reset(width_, height_, 4, 1);
  raw_buffer_ =
      ferrite::DeviceBuffer<unsigned short>(context_, pixels(width_, height_), kBufferFlags);
  processed_buffer_ =
      ferrite::DeviceBuffer<unsigned char>(context_, pixels(width_, height_) * 4, kBufferFlags);
  output_buffer_ =
      ferrite::DeviceBuffer<unsigned char>(context_, pixels(width_, height_) * 4, kBufferFlags);
}

void RawCLWorkload::setup_kernel(ferrite::Kernel& kernel) {
  const std::string name = kernel.get_function_name();
  if (name == "raw_process") {
    // One work-item per 2 x 2 sensor quad.
    set_global(kernel, 2, width_ / 2, height_ / 2);
    kernel.set_argument(0, raw_buffer_);
    kernel.set_argument(1, processed_buffer_);
  } else if (name == "raw_quantize") {
    // raw_quantize runs one work-item per pixel, e.g. 4000 x 3000 items where raw_process had 2000
    // x 1500.
    set_global(kernel, 2, width_, height_);
    kernel.set_argument(0, processed_buffer_);
    kernel.set_argument(1, output_buffer_);
  } else {
    return;
  }
  set_int(kernel, 2, &width_);
  set_int(kernel, 3, &height_);
}

uint64_t RawCLWorkload::upload() {
  write_buffer(queue_, raw_buffer_, input_samples_.data(),
               input_samples_.size() * sizeof(unsigned short));
  queue_.finish();
  // Two bytes per 16-bit sample.
  return input_samples_.size() * sizeof(unsigned short);
}

uint64_t RawCLWorkload::download() {
  // Alignment 1 and 4 channels: the rows are exactly width x 4 bytes, packed.
  read_buffer(queue_, output_buffer_, output_.data(), output_buffer_.bytes());
  queue_.finish();
  return output_buffer_.bytes();
}

bool RawCLWorkload::validate() {
  // The CPU RAW pipeline over the same 16-bit input is the reference.
  return Image<unsigned char>::similar(process_raw(input_), output_, 10, 0.98f);
}

// Depth of Field

std::unique_ptr<Workload> LensBlurCLWorkload::factory(SectionType /*section*/,
                                                      const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new LensBlurCLWorkload(options));
}

LensBlurCLWorkload::LensBlurCLWorkload(const WorkloadOptions* options,
                                       const std::string& colour_asset,
                                       const std::string& depth_asset)
    : ImageCLWorkload(options) {
  build_and_register("workload/cl/lens_blur.cl", {"lens_blur_gpu"});
  colour_ = JPEGCodec::decompress(colour_asset, kRowAlignment).convert_rgba();
  depth_ = JPEGCodec::decompress(depth_asset, kRowAlignment).convert_rgba();
  // The kernel gets one global size for both images, so they must match in size.
  if (depth_.width() != colour_.width() || depth_.height() != colour_.height()) {
    throw std::runtime_error(
        "Depth picture \"" + depth_asset + "\" is " + std::to_string(depth_.width()) + "x" +
        std::to_string(depth_.height()) + ", its colour picture " +
        std::to_string(colour_.width()) + "x" + std::to_string(colour_.height()));
  }
  width_ = colour_.width();
  height_ = colour_.height();
  colour_image_ = rgba_image(context_, width_, height_, CL_MEM_READ_ONLY);
  depth_image_ = rgba_image(context_, width_, height_, CL_MEM_READ_ONLY);
  // Output is write-only for the kernel; download reads it back.
  output_image_ = rgba_image(context_, width_, height_, CL_MEM_WRITE_ONLY);
}

void LensBlurCLWorkload::setup_kernel(ferrite::Kernel& kernel) {
  if (kernel.get_function_name() != "lens_blur_gpu") return;
  set_global(kernel, 2, width_, height_);
  kernel.set_argument(0, colour_image_);
  kernel.set_argument(1, depth_image_);
  set_int(kernel, 2, &focus_);
  set_int(kernel, 3, &strength_);
  kernel.set_argument(4, output_image_);
  set_int(kernel, 5, &width_);
  set_int(kernel, 6, &height_);
}

uint64_t LensBlurCLWorkload::upload() {
  queue_.enqueue_write(colour_image_, &colour_, false);
  queue_.enqueue_write(depth_image_, &depth_, false);
  // One finish covers both non-blocking writes.
  queue_.finish();
  return colour_image_.bytes() + depth_image_.bytes();
}

uint64_t LensBlurCLWorkload::download() {
  // output_ receives the RGBA result, converted to RGB only for validation.
  queue_.enqueue_read(output_image_, &output_, false);
  queue_.finish();
  return output_image_.bytes();
}

bool LensBlurCLWorkload::validate() {
  const Image<unsigned char> reference =
      lens_blur_image(colour_.convert_rgb(), depth_.convert_rgb(), kFocus, kStrength);
  return Image<unsigned char>::similar(reference, output_.convert_rgb(), 10, 0.98f);
}

}  // namespace quillmark
