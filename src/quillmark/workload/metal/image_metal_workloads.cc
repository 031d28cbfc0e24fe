// The Metal image-filter workloads. Every upload writes the processor's copy
// (buffer contents with a modified-range notice, or a texture's whole region),
// then names the written resources in one-thread upload kernels on one command
// buffer, committed and waited for; every download synchronises the result
// before copying it out.
#include "quillmark/workload/metal/image_metal_workloads.h"

#include <cstring>
#include <stdexcept>

#include "base/jpeg_codec.h"
#include "base/png_codec.h"
#include "quillmark/workload/image/convolution.h"
#include "quillmark/workload/image/raw_pipeline.h"
#include "quillmark/workload/image/sobel.h"

namespace quillmark {

namespace {

using metal_layer::kMTLPixelFormatR16Unorm;
using metal_layer::kMTLPixelFormatRGBA8Uint;
using metal_layer::kMTLPixelFormatRGBA8Unorm;
using metal_layer::kMTLTextureUsageShaderRead;
using metal_layer::kMTLTextureUsageShaderWrite;
using metal_layer::kMTLTextureUsageUnknown;
using metal_layer::MTLRegionMake2D;

// Multiplied in 64 bits so a large image's pixel count does not overflow int.
uint64_t pixels(int width, int height) {
  return static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
}

// The whole of an image's rows into a texture of its size.
template <typename T>
void write_texture(metal_layer::MTLTexture& texture, const Image<T>& image) {
  // stride counts elements, so sizeof(T) turns it into bytes: a 16-bit mosaic with stride 1024 has
  // 2048-byte rows. The region is the texture's full size, so the image and the texture must have
  // the same dimensions.
  const uint64_t row = static_cast<uint64_t>(image.stride()) * sizeof(T);
  texture.replace_region(MTLRegionMake2D(0, 0, texture.width(), texture.height()), 0, 0,
                         image.data(), row, row * texture.height());
}

// Binds the value inline at the argument index as a 4-byte constant, with no buffer behind it.
void set_int(metal_layer::MTLComputeCommandEncoder& encoder, int32_t value, uint32_t index) {
  encoder.set_bytes(&value, sizeof value, index);
}

// Every library in this file is built with fast math.
metal_layer::MTLCompileOptions fast_math() {
  metal_layer::MTLCompileOptions options;
  options.fast_math_enabled = true;
  return options;
}

}  // namespace

// ImageMetalWorkload

ImageMetalWorkload::ImageMetalWorkload(const WorkloadOptions* options) : MetalWorkload(options) {}

uint64_t ImageMetalWorkload::compute_work() const {
  // One unit of work per pixel: 1920 × 1080 gives 2,073,600.
  return static_cast<uint64_t>(static_cast<uint32_t>(width_ * height_));
}

void ImageMetalWorkload::build_and_register(const std::string& path,
                                            const std::vector<std::string>& names,
                                            const std::vector<std::string>& one_dimensional) {
  // library_ is set before add_function registers the names against it.
  library_ = build_library(path, fast_math());
  for (const std::string& name : names) {
    bool linear = false;
    // Names listed in one_dimensional get 1 as add_function's third argument and the rest get 2;
    // with none listed, every function gets 2.
    for (const std::string& other : one_dimensional) linear = linear || other == name;
    add_function(name, true, linear ? 1 : 2, {1, 1, 1});
  }
}

MTLSize ImageMetalWorkload::set_threads(const std::string& name, bool use_size, MTLSize size,
                                        MTLSize total) {
  MetalFunction& record = get_config(name);
  // Without use_size the stored size is reused; either way it is stored again, the threadgroups
  // are recomputed over total, and the size used is returned.
  const MTLSize t = use_size ? size : record.threads_per_threadgroup;
  record.threads_per_threadgroup = t;
  record.threadgroups = generate_global_size(total, t, true);
  return t;
}

void ImageMetalWorkload::read_texture(const std::shared_ptr<metal_layer::MTLTexture>& texture) {
  // Synchronizes before reading; output_.stride() is used directly as the row length in bytes, and
  // the region is the texture's full size.
  synchronize(texture);
  texture->get_bytes(output_.data(), static_cast<uint64_t>(output_.stride()),
                     static_cast<uint64_t>(output_.stride()) * output_.height(),
                     MTLRegionMake2D(0, 0, texture->width(), texture->height()), 0, 0);
}

// Sobel

std::unique_ptr<Workload> SobelMetalWorkload::factory(SectionType /*section*/,
                                                      const WorkloadOptions* options) {
  // Built from the default image asset.
  return std::unique_ptr<Workload>(new SobelMetalWorkload(options, kImageWorkloadAsset));
}

SobelMetalWorkload::SobelMetalWorkload(const WorkloadOptions* options,
                                       const std::string& image_asset)
    : ImageMetalWorkload(options) {
  // Neither name is listed as one-dimensional, so both run over 2-D grids of the image size.
  build_and_register("workload/metal/sobel.metal", {"grayscale_uint_buffer", "sobel_buffer"});
  input_ = JPEGCodec::decompress(image_asset, 32).convert_rgba();
  width_ = input_.width();
  height_ = input_.height();
  // One channel, same size as the input.
  output_.reset(width_, height_, 1, 32);
  input_buffer_ = new_buffer(input_.bytes());
  // gray_buffer_ has the single-channel output's size and links the two functions.
  gray_buffer_ = new_buffer(output_.bytes());
  output_buffer_ = new_buffer(output_.bytes());
}

void SobelMetalWorkload::setup_function(const std::string& name, bool use_size, MTLSize size) {
  const MTLSize total{static_cast<uint64_t>(width_), static_cast<uint64_t>(height_), 1};
  metal_layer::MTLComputeCommandEncoder& e = encoder();
  if (name == "grayscale_uint_buffer") {
    set_threads(name, use_size, size, total);
    e.set_buffer(input_buffer_, 0, 0);
    e.set_buffer(gray_buffer_, 0, 1);
    // Index 4 takes the input row length in pixels: a stride of 4096 over 4 channels gives 1024.
    // Index 5 takes the output stride directly, which with one channel is already per pixel.
    set_int(e, width_, 2);
    set_int(e, height_, 3);
    set_int(e, input_.stride() / input_.channels(), 4);
    set_int(e, output_.stride(), 5);
  } else if (name == "sobel_buffer") {
    set_threads(name, use_size, size, total);
    // gray_buffer_ goes in at index 0 here and at index 1 for grayscale_uint_buffer, so the two
    // functions are chained through it.
    e.set_buffer(gray_buffer_, 0, 0);
    e.set_buffer(output_buffer_, 0, 1);
    set_int(e, width_, 2);
    set_int(e, height_, 3);
    set_int(e, output_.stride(), 4);
  }
}

uint64_t SobelMetalWorkload::upload() {
  std::memcpy(input_buffer_->contents(), input_.data(), input_.bytes());
  // Marks the written range so the device copy is refreshed before the upload kernel names the
  // buffer.
  input_buffer_->did_modify_range(0, input_.bytes());
  auto buffer = queue().command_buffer();
  metal_upload_resource(this, *buffer, input_buffer_, "upload_uchar4_buffer");
  commit_and_wait(*buffer, "upload");
  // Returns the RGBA input's byte count.
  return input_.bytes();
}

uint64_t SobelMetalWorkload::download() {
  synchronize(output_buffer_);
  // synchronize comes before the copy so the CPU sees the GPU's result.
  std::memcpy(output_.data(), output_buffer_->contents(), output_.bytes());
  return output_.bytes();
}

bool SobelMetalWorkload::validate() {
  const Image<unsigned char> rgb = input_.convert_rgb();
  Image<unsigned char> reference;
  // The CPU reference is computed from the RGB form of the input and compared with the
  // single-channel output.
  sobel(&rgb, &reference);
  return Image<unsigned char>::similar(reference, output_, 10, 0.98f);
}

// Grayscale

std::unique_ptr<Workload> GrayscaleMetalWorkload::factory(SectionType /*section*/,
                                                          const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new GrayscaleMetalWorkload(options, kImageWorkloadAsset));
}

GrayscaleMetalWorkload::GrayscaleMetalWorkload(const WorkloadOptions* options,
                                               const std::string& image_asset)
    : ImageMetalWorkload(options) {
  // One function over a 2-D grid.
  build_and_register("workload/metal/grayscale.metal", {"grayscale1x8"});
  input_ = JPEGCodec::decompress(image_asset, 64).convert_rgba();
  width_ = input_.width();
  height_ = input_.height();
  // Four channels, because the output texture is read back as RGBA8.
  output_.reset(width_, height_, 4, 32);
  // One descriptor for both; the function reads one and writes the other.
  input_texture_ = new_texture(kMTLPixelFormatRGBA8Unorm, width_, height_, kMTLTextureUsageUnknown);
  output_texture_ =
      new_texture(kMTLPixelFormatRGBA8Unorm, width_, height_, kMTLTextureUsageUnknown);
}

void GrayscaleMetalWorkload::setup_function(const std::string& name, bool use_size, MTLSize size) {
  if (name != "grayscale1x8") return;
  // The grid is the texture's size, which equals the image's.
  set_threads(name, use_size, size, {input_texture_->width(), input_texture_->height(), 1});
  encoder().set_texture(input_texture_, 0);
  encoder().set_texture(output_texture_, 1);
}

uint64_t GrayscaleMetalWorkload::upload() {
  // The texture's whole region is written; no upload kernel is encoded here, and the count
  // returned is width × height rather than bytes.
  write_texture(*input_texture_, input_);
  return input_texture_->width() * input_texture_->height();
}

uint64_t GrayscaleMetalWorkload::download() {
  read_texture(output_texture_);
  return output_texture_->width() * output_texture_->height();
}

bool GrayscaleMetalWorkload::validate() {
  // The grayscale reference is turned back into RGBA to match the four-channel output.
  const Image<unsigned char> reference = input_.convert_grayscale().convert_rgba();
  return Image<unsigned char>::similar(reference, output_, 4, 1.0f);
}

// Gaussian Blur

std::unique_ptr<Workload> GaussianBlurMetalWorkload::factory(SectionType /*section*/,
                                                             const WorkloadOptions* options) {
  // Sigma 1.0 with the default image.
  return std::unique_ptr<Workload>(
      new GaussianBlurMetalWorkload(options, 1.0f, kImageWorkloadAsset));
}

GaussianBlurMetalWorkload::GaussianBlurMetalWorkload(const WorkloadOptions* options, float sigma,
                                                     const std::string& image_asset)
    : ImageMetalWorkload(options), sigma_(sigma) {
  // The weights first: a sigma without a kernel fails before any device work.
  const std::vector<float> weights = gaussian_kernel(sigma_);
  // Held as int32_t so the count buffer below is 4 bytes.
  const int32_t count = static_cast<int32_t>(weights.size());
  build_and_register("workload/metal/gaussian_blur.metal",
                     {"convolve_1d_horizontal", "convolve_1d_vertical"});
  input_ = JPEGCodec::decompress(image_asset, 64).convert_rgba();
  width_ = input_.width();
  height_ = input_.height();
  output_.reset(width_, height_, 4, 64);
  // The input is only read, the intermediate is written by one pass and read by the other, and the
  // output is only written; all three are RGBA8Uint of the image's size.
  input_texture_ =
      new_texture(kMTLPixelFormatRGBA8Uint, width_, height_, kMTLTextureUsageShaderRead);
  intermediate_texture_ = new_texture(kMTLPixelFormatRGBA8Uint, width_, height_,
                                      kMTLTextureUsageShaderRead | kMTLTextureUsageShaderWrite);
  output_texture_ =
      new_texture(kMTLPixelFormatRGBA8Uint, width_, height_, kMTLTextureUsageShaderWrite);
  weights_buffer_ = new_buffer(weights.data(), weights.size() * sizeof(float));
  count_buffer_ = new_buffer(&count, sizeof count);
  sampler_ = new_edge_sampler();
}

void GaussianBlurMetalWorkload::setup_function(const std::string& name, bool use_size,
                                               MTLSize size) {
  metal_layer::MTLComputeCommandEncoder& e = encoder();
  if (name == "convolve_1d_horizontal") {
    // The horizontal pass writes intermediate_texture_ and the vertical pass reads it, so the
    // horizontal pass must run first.
    e.set_texture(input_texture_, 0);
    e.set_texture(intermediate_texture_, 1);
  } else if (name == "convolve_1d_vertical") {
    e.set_texture(intermediate_texture_, 0);
    e.set_texture(output_texture_, 1);
  } else {
    return;
  }
  // Both passes share the same weights, count and edge sampler; only the textures differ.
  set_threads(name, use_size, size, {input_texture_->width(), input_texture_->height(), 1});
  e.set_buffer(weights_buffer_, 0, 0);
  e.set_buffer(count_buffer_, 0, 1);
  e.set_sampler_state(sampler_, 0);
}

uint64_t GaussianBlurMetalWorkload::upload() {
  write_texture(*input_texture_, input_);
  auto buffer = queue().command_buffer();
  // The input texture is named in an upload kernel on its own command buffer, which is waited for
  // before returning.
  metal_upload_resource(this, *buffer, input_texture_, "upload_uint_texture");
  commit_and_wait(*buffer, "upload");
  return input_.bytes();
}

uint64_t GaussianBlurMetalWorkload::download() {
  read_texture(output_texture_);
  return output_.bytes();
}

bool GaussianBlurMetalWorkload::validate() {
  const Image<unsigned char> reference = gaussian_blur_image(input_.convert_rgb(), sigma_);
  // Both sides are compared as RGB, so alpha does not count.
  return Image<unsigned char>::similar(reference, output_.convert_rgb(), 10, 0.98f);
}

// Histogram Equalization

std::unique_ptr<Workload> HistogramEqualizationMetalWorkload::factory(
    SectionType /*section*/, const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(
      new HistogramEqualizationMetalWorkload(options, kImageWorkloadAsset));
}

HistogramEqualizationMetalWorkload::HistogramEqualizationMetalWorkload(
    const WorkloadOptions* options, const char* image_asset)
    : ImageMetalWorkload(options) {
  // Seven functions; the four in the second list run over 1-D grids and the other three over 2-D
  // grids.
  build_and_register("workload/metal/histogram_equalization.metal",
                     {"rgbtogray", "histogram", "histogram_to_cdf", "getmax", "normalize_cdf",
                      "histogram_equalize", "color_histogram_equalize"},
                     {"histogram", "histogram_to_cdf", "getmax", "normalize_cdf"});
  input_ = JPEGCodec::decompress(image_asset, 32).convert_rgba();
  width_ = input_.width();
  height_ = input_.height();
  output_.reset(width_, height_, 4, 32);
  input_texture_ =
      new_texture(kMTLPixelFormatRGBA8Uint, width_, height_, kMTLTextureUsageShaderRead);
  output_texture_ =
      new_texture(kMTLPixelFormatRGBA8Uint, width_, height_, kMTLTextureUsageShaderWrite);
  // width_ and height_ are copied into their buffers at construction only.
  width_buffer_ = new_buffer(&width_, sizeof width_);
  height_buffer_ = new_buffer(&height_, sizeof height_);
  // 1024 bytes gives 4 bytes to each of the 256 bins the bins grid below covers; max_buffer_ holds
  // one 4-byte value and gray_buffer_ one byte per pixel.
  histogram_buffer_ = new_buffer(1024);
  cdf_buffer_ = new_buffer(1024);
  max_buffer_ = new_buffer(4);
  gray_buffer_ = new_buffer(pixels(width_, height_));
}

void HistogramEqualizationMetalWorkload::setup_function(const std::string& name, bool use_size,
                                                        MTLSize size) {
  const MTLSize plane{static_cast<uint64_t>(width_), static_cast<uint64_t>(height_), 1};
  // Per-pixel functions use the image plane; the histogram, CDF and max functions use one thread
  // per bin.
  const MTLSize bins{256, 1, 1};
  metal_layer::MTLComputeCommandEncoder& e = encoder();
  // The bindings chain the seven functions through shared buffers: gray_buffer_ from rgbtogray to
  // histogram and both equalize steps, histogram_buffer_ into histogram_to_cdf, cdf_buffer_
  // through getmax, normalize_cdf and histogram_equalize, and max_buffer_ between getmax and
  // normalize_cdf.
  if (name == "rgbtogray") {
    set_threads(name, use_size, size, plane);
    e.set_texture(input_texture_, 0);
    e.set_buffer(gray_buffer_, 0, 0);
  } else if (name == "histogram") {
    // One thread per column over a single row; width and height go in as buffers.
    set_threads(name, use_size, size, {static_cast<uint64_t>(width_), 1, 1});
    e.set_buffer(gray_buffer_, 0, 0);
    e.set_buffer(histogram_buffer_, 0, 1);
    e.set_buffer(width_buffer_, 0, 2);
    e.set_buffer(height_buffer_, 0, 3);
  } else if (name == "histogram_to_cdf") {
    set_threads(name, use_size, size, bins);
    e.set_buffer(histogram_buffer_, 0, 0);
    e.set_buffer(cdf_buffer_, 0, 1);
  } else if (name == "getmax") {
    set_threads(name, use_size, size, bins);
    e.set_buffer(cdf_buffer_, 0, 0);
    e.set_buffer(max_buffer_, 0, 1);
  } else if (name == "normalize_cdf") {
    set_threads(name, use_size, size, bins);
    e.set_buffer(cdf_buffer_, 0, 0);
    e.set_buffer(max_buffer_, 0, 1);
  } else if (name == "histogram_equalize") {
    set_threads(name, use_size, size, plane);
    e.set_buffer(gray_buffer_, 0, 0);
    e.set_buffer(cdf_buffer_, 0, 1);
    e.set_buffer(width_buffer_, 0, 2);
    e.set_buffer(height_buffer_, 0, 3);
  } else if (name == "color_histogram_equalize") {
    set_threads(name, use_size, size, plane);
    e.set_texture(input_texture_, 0);
    e.set_buffer(gray_buffer_, 0, 0);
    // The input texture, the gray buffer and the output texture are all bound; the output is the
    // only texture created with write usage.
    e.set_texture(output_texture_, 1);
  }
}

uint64_t HistogramEqualizationMetalWorkload::upload() {
  for (const auto& buffer : {histogram_buffer_, cdf_buffer_, max_buffer_}) {
    // The histogram, CDF and max buffers are zeroed on every upload, so each run starts from zero
    // instead of the last run's values.
    std::memset(buffer->contents(), 0, buffer->length());
    buffer->did_modify_range(0, buffer->length());
  }
  write_texture(*input_texture_, input_);
  auto buffer = queue().command_buffer();
  metal_upload_resource(this, *buffer, histogram_buffer_, "upload_uint_buffer");
  metal_upload_resource(this, *buffer, cdf_buffer_, "upload_uint_buffer");
  metal_upload_resource(this, *buffer, max_buffer_, "upload_uint_buffer");
  // All four resources go into one command buffer, which is committed and waited for once.
  metal_upload_resource(this, *buffer, input_texture_, "upload_uint_texture");
  commit_and_wait(*buffer, "upload");
  // 2052 is the three zeroed buffers: 1024 + 1024 + 4.
  return input_.bytes() + 2052;
}

uint64_t HistogramEqualizationMetalWorkload::download() {
  read_texture(output_texture_);
  return output_.bytes();
}

bool HistogramEqualizationMetalWorkload::validate() {
  // The CPU equalizes the RGB form of the input, and the output is compared as RGB.
  const Image<unsigned char> reference = input_.convert_rgb().color_histogram_equalize();
  return Image<unsigned char>::similar(reference, output_.convert_rgb(), 4, 0.98f);
}

// RAW

std::unique_ptr<Workload> RawMetalWorkload::factory(SectionType /*section*/,
                                                    const WorkloadOptions* options) {
  // Uses the asset given by the declaration's default.
  return std::unique_ptr<Workload>(new RawMetalWorkload(options));
}

RawMetalWorkload::RawMetalWorkload(const WorkloadOptions* options, const std::string& asset)
    : ImageMetalWorkload(options) {
  build_and_register("workload/metal/raw.metal", {"raw_process", "raw_quantize"});
  // A one-channel 4000 × 3000 mosaic passes; a 4001-wide or three-channel one throws, with its
  // sizes in the message.
  const Image<unsigned char> mosaic = PNGCodec::decompress(asset, 32);
  // The mosaic's geometry decides how far the functions read: refuse what has no
  // whole 2 x 2 quads, as the CPU pipeline does.
  if (mosaic.channels() != 1 || mosaic.width() < 2 || mosaic.height() < 2 ||
      mosaic.width() % 2 != 0 || mosaic.height() % 2 != 0) {
    throw std::runtime_error("RAW input \"" + asset + "\" is " + std::to_string(mosaic.width()) +
                             "x" + std::to_string(mosaic.height()) + " with " +
                             std::to_string(mosaic.channels()) +
                             " channel(s); it must be a 1-channel mosaic of even width and height");
  }
  // Widened to 16 bits to fill the R16Unorm input texture.
  input_ = mosaic.convert_16bit();
  width_ = input_.width();
  height_ = input_.height();
  output_.reset(width_, height_, 4, 32);
  input_texture_ =
      new_texture(kMTLPixelFormatR16Unorm, width_, height_, kMTLTextureUsageShaderRead);
  // The intermediate is written by raw_process and read by raw_quantize, so it needs both usages.
  intermediate_texture_ = new_texture(kMTLPixelFormatRGBA8Unorm, width_, height_,
                                      kMTLTextureUsageShaderRead | kMTLTextureUsageShaderWrite);
  output_texture_ =
      new_texture(kMTLPixelFormatRGBA8Unorm, width_, height_, kMTLTextureUsageShaderWrite);
  sampler_ = new_edge_sampler();
}

void RawMetalWorkload::setup_function(const std::string& name, bool use_size, MTLSize size) {
  const MTLSize total{input_texture_->width(), input_texture_->height(), 1};
  metal_layer::MTLComputeCommandEncoder& e = encoder();
  if (name == "raw_process") {
    MetalFunction& record = get_config(name);
    const MTLSize t = use_size ? size : record.threads_per_threadgroup;
    record.threads_per_threadgroup = t;
    // The grid is computed as if each threadgroup covered 2·t.width × 2·t.height pixels, one
    // thread per 2 × 2 quad; with t = 8 × 8, a 4000 × 3000 image is counted in 16 × 16 blocks.
    record.threadgroups = generate_global_size(total, {2 * t.width, 2 * t.height, t.depth}, true);
    e.set_texture(input_texture_, 0);
    e.set_texture(intermediate_texture_, 1);
  } else if (name == "raw_quantize") {
    // raw_quantize uses one thread per pixel.
    set_threads(name, use_size, size, total);
    e.set_texture(intermediate_texture_, 0);
    e.set_texture(output_texture_, 1);
  } else {
    return;
  }
  // Both functions share the edge sampler at index 0.
  e.set_sampler_state(sampler_, 0);
}

uint64_t RawMetalWorkload::upload() {
  write_texture(*input_texture_, input_);
  auto buffer = queue().command_buffer();
  metal_upload_resource(this, *buffer, input_texture_, "upload_float_texture");
  commit_and_wait(*buffer, "upload");
  // Two bytes per 16-bit sample: a stride of 4000 over 3000 rows gives 24,000,000 bytes.
  return static_cast<uint64_t>(input_.stride()) * input_.height() * 2;
}

uint64_t RawMetalWorkload::download() {
  read_texture(output_texture_);
  return output_.bytes();
}

bool RawMetalWorkload::validate() {
  // The CPU pipeline processes the same 16-bit input to give the reference.
  return Image<unsigned char>::similar(process_raw(input_), output_, 10, 0.98f);
}

// Depth of Field

std::unique_ptr<Workload> LensBlurMetalWorkload::factory(SectionType /*section*/,
                                                         const WorkloadOptions* options) {
  // Uses the colour and depth assets given by the declaration's defaults.
  return std::unique_ptr<Workload>(new LensBlurMetalWorkload(options));
}

LensBlurMetalWorkload::LensBlurMetalWorkload(const WorkloadOptions* options,
                                             const std::string& colour_asset,
                                             const std::string& depth_asset)
    : ImageMetalWorkload(options) {
  build_and_register("workload/metal/lens_blur.metal", {"lens_blur"});
  colour_ = JPEGCodec::decompress(colour_asset, 64).convert_rgba();
  depth_ = JPEGCodec::decompress(depth_asset, 64).convert_rgba();
  // Both pictures are bound over one grid, so they must have the same size; otherwise the error
  // names both sizes.
  if (depth_.width() != colour_.width() || depth_.height() != colour_.height()) {
    throw std::runtime_error(
        "Depth picture \"" + depth_asset + "\" is " + std::to_string(depth_.width()) + "x" +
        std::to_string(depth_.height()) + ", its colour picture " +
        std::to_string(colour_.width()) + "x" + std::to_string(colour_.height()));
  }
  width_ = colour_.width();
  height_ = colour_.height();
  output_.reset(width_, height_, 4, 64);
  colour_texture_ =
      new_texture(kMTLPixelFormatRGBA8Uint, width_, height_, kMTLTextureUsageShaderRead);
  depth_texture_ =
      new_texture(kMTLPixelFormatRGBA8Uint, width_, height_, kMTLTextureUsageShaderRead);
  output_texture_ =
      new_texture(kMTLPixelFormatRGBA8Uint, width_, height_, kMTLTextureUsageShaderWrite);
}

void LensBlurMetalWorkload::setup_function(const std::string& name, bool use_size, MTLSize size) {
  if (name != "lens_blur") return;
  // The grid follows the colour texture; the bindings are colour at 0, output at 1 and depth at 2.
  set_threads(name, use_size, size, {colour_texture_->width(), colour_texture_->height(), 1});
  encoder().set_texture(colour_texture_, 0);
  encoder().set_texture(output_texture_, 1);
  encoder().set_texture(depth_texture_, 2);
}

uint64_t LensBlurMetalWorkload::upload() {
  write_texture(*colour_texture_, colour_);
  // Both pictures are written, then both are named in upload kernels on one command buffer.
  write_texture(*depth_texture_, depth_);
  auto buffer = queue().command_buffer();
  metal_upload_resource(this, *buffer, colour_texture_, "upload_uint_texture");
  metal_upload_resource(this, *buffer, depth_texture_, "upload_uint_texture");
  commit_and_wait(*buffer, "upload");
  // Returns both images' byte counts.
  return colour_.bytes() + depth_.bytes();
}

uint64_t LensBlurMetalWorkload::download() {
  read_texture(output_texture_);
  // Returns width × height, not a byte count.
  return output_texture_->width() * output_texture_->height();
}

bool LensBlurMetalWorkload::validate() {
  // The CPU reference uses kFocus and kStrength on the RGB forms, and the output is compared as
  // RGB.
  const Image<unsigned char> reference =
      lens_blur_image(colour_.convert_rgb(), depth_.convert_rgb(), kFocus, kStrength);
  return Image<unsigned char>::similar(reference, output_.convert_rgb(), 10, 0.98f);
}

}  // namespace quillmark
