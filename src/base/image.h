// Image<T>: the interleaved pixel buffer shared by the codecs, the CPU image
// workloads and the GPU workloads (8-bit, 16-bit and float samples). Rows are
// padded to a multiple of the image's alignment and the block comes from the
// aligned allocator. The 8-bit operations declared below the class (resampling,
// histograms, equalisation, blending, conversions) are the CPU references that
// GPU results are compared against, so their integer weights, truncation and
// clamping are fixed and must not be "improved"; they live in image.cc.
#ifndef BASE_IMAGE_H_
#define BASE_IMAGE_H_

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/alloc.h"

namespace image_internal {

// n rounded up to a multiple of a (a > 0).
inline int64_t round_up(int64_t n, int64_t a) { return n + a - 1 - ((n + a - 1) % a); }

// Sample conversions behind Image<T>::convert<U>().
inline float convert_sample(unsigned char v, float*) { return v * 0.003921569f; }
inline unsigned char convert_sample(unsigned short v, unsigned char*) {
  return static_cast<unsigned char>(v >> 8);
}
inline unsigned char convert_sample(float v, unsigned char*) {
  // Inputs are meant to lie in 0..1; anything else (NaN included) is clamped so
  // the conversion to a byte stays defined.
  const float scaled = v * 255;
  if (scaled >= 255) return 255;
  if (scaled > 0) return static_cast<unsigned char>(static_cast<int>(scaled));
  return 0;
}
template <typename T>
inline T convert_sample(T v, T*) {
  return v;
}

}  // namespace image_internal

template <typename T>
class Image {
 public:
  // An empty image: no samples, all fields 0.
  Image() = default;

  // A width x height image of the given channel count; stride is width x
  // channels rounded up to alignment (samples), and the block starts on an
  // alignment-byte boundary. Pixel samples are uninitialised, row padding is
  // zeroed. Throws std::bad_alloc when memory is exhausted and
  // std::length_error for a geometry whose sizes do not fit.
  Image(int width, int height, int channels, int alignment) {
    reset(width, height, channels, alignment);
  }

  ~Image() { release(); }

  // Copies are deep: the copy owns its own block with the same geometry.
  Image(const Image& other) { copy_from(other); }
  Image& operator=(const Image& other) {
    if (this != &other) {
      release();
      copy_from(other);
    }
    return *this;
  }

  Image(Image&& other) noexcept { take(other); }
  Image& operator=(Image&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }

  // Frees the current block and gives the image a new geometry and a fresh
  // block (see the constructor). Used by callers that re-shape an output image.
  void reset(int width, int height, int channels, int alignment) {
    if (width < 0 || height < 0 || channels < 0 || alignment <= 0) {
      throw std::invalid_argument("Image: invalid geometry");
    }
    const int64_t stride = image_internal::round_up(int64_t{width} * channels, alignment);
    if (stride > INT_MAX) throw std::length_error("Image: row too long");
    const uint64_t samples = static_cast<uint64_t>(stride) * static_cast<uint64_t>(height);
    if (samples > SIZE_MAX / sizeof(T)) throw std::length_error("Image: too large");
    T* data = reinterpret_cast<T*>(base::detail::alloc(samples * sizeof(T), alignment));
    if (data == nullptr) throw std::bad_alloc();
    release();
    width_ = width;
    height_ = height;
    channels_ = channels;
    alignment_ = alignment;
    stride_ = static_cast<int>(stride);
    data_ = data;
    const int row = width * channels;
    if (stride_ > row) {
      for (int y = 0; y < height_; ++y) {
        std::memset(data_ + static_cast<size_t>(y) * stride_ + row, 0,
                    static_cast<size_t>(stride_ - row) * sizeof(T));
      }
    }
  }

  // Frees the block and resets every field to 0.
  void release() {
    base::free(data_);
    data_ = nullptr;
    width_ = height_ = channels_ = alignment_ = stride_ = 0;
  }

  int width() const { return width_; }
  int height() const { return height_; }
  int channels() const { return channels_; }
  int alignment() const { return alignment_; }
  // Samples (not bytes) from the start of one row to the next.
  int stride() const { return stride_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  // Size of the block: stride x height x the sample size.
  size_t bytes() const { return static_cast<size_t>(stride_) * height_ * sizeof(T); }
  // First sample of row y.
  T* row(int y) { return data_ + static_cast<size_t>(y) * stride_; }
  const T* row(int y) const { return data_ + static_cast<size_t>(y) * stride_; }

  // The largest sample value: 255, 65535 or 1.0.
  static T maximum();

  // A copy with samples of type U and the same geometry and alignment:
  // unsigned char -> float multiplies by 0.003921569; float -> unsigned char is
  // truncate(v x 255) (clamped to 0..255); unsigned short -> unsigned char keeps
  // the high byte.
  template <typename U>
  Image<U> convert() const {
    Image<U> result(width_, height_, channels_, alignment_);
    const int samples = width_ * channels_;
    for (int y = 0; y < height_; ++y) {
      const T* src = row(y);
      U* dst = result.row(y);
      for (int i = 0; i < samples; ++i) {
        dst[i] = image_internal::convert_sample(src[i], static_cast<U*>(nullptr));
      }
    }
    return result;
  }

  // --- 8-bit operations (Image<unsigned char> only; defined in image.cc) ---

  // Resampled copies of the given size, same channels and alignment.
  Image bilinear(int width, int height) const;
  Image bicubic(int width, int height) const;
  // 256 bins: sample values of a 1-channel image, luma (3735 blue weight) of a
  // 3- or 4-channel one. Any other channel count stops the process.
  std::vector<int> histogram() const;
  // The 1-channel grey image with its histogram equalised.
  Image histogram_equalize() const;
  // A 3-channel image whose luma is equalised; luma-0 pixels stay out of the
  // cumulative counts.
  Image color_histogram_equalize() const;
  // Whether a and b have the same geometry and at least fraction of their
  // samples differ by no more than tolerance.
  static bool similar(const Image& a, const Image& b, int tolerance, float fraction);
  // Alpha-blends a 4-channel `other` into this image over the common area.
  void composite(const Image& other);
  // Stretches each channel of a 3-channel image from [low, high] to [0, 255].
  // Another channel count throws std::invalid_argument and leaves the image as
  // it was.
  void contrast(std::array<float, 3> low, std::array<float, 3> high);
  // A 1-channel image widened to 16 bits (v x 257), alignment 32.
  Image<unsigned short> convert_16bit() const;
  // 1-channel luma copy (3735 blue weight).
  Image convert_grayscale() const;
  // 4-channel (alpha 255) and 3-channel copies.
  Image convert_rgba() const;
  Image convert_rgb() const;

 private:
  template <typename U>
  friend class Image;

  void copy_from(const Image& other) {
    if (other.data_ == nullptr) return;
    reset(other.width_, other.height_, other.channels_, other.alignment_);
    std::memcpy(data_, other.data_, bytes());
  }

  void take(Image& other) {
    width_ = other.width_;
    height_ = other.height_;
    channels_ = other.channels_;
    alignment_ = other.alignment_;
    stride_ = other.stride_;
    data_ = other.data_;
    other.data_ = nullptr;
    other.width_ = other.height_ = other.channels_ = other.alignment_ = other.stride_ = 0;
  }

  int width_ = 0;      // pixels per row
  int height_ = 0;     // rows
  int channels_ = 0;   // samples per pixel: 1 grey, 3 RGB, 4 RGBA (2 grey + alpha)
  int alignment_ = 0;  // row alignment in samples, block alignment in bytes
  int stride_ = 0;     // samples from one row to the next
  T* data_ = nullptr;  // height x stride samples from base::detail::alloc
};

template <>
inline unsigned char Image<unsigned char>::maximum() {
  return 255;
}
template <>
inline unsigned short Image<unsigned short>::maximum() {
  return 65535;
}
template <>
inline float Image<float>::maximum() {
  return 1.0f;
}

template <>
Image<unsigned char> Image<unsigned char>::bilinear(int width, int height) const;
template <>
Image<unsigned char> Image<unsigned char>::bicubic(int width, int height) const;
template <>
std::vector<int> Image<unsigned char>::histogram() const;
template <>
Image<unsigned char> Image<unsigned char>::histogram_equalize() const;
template <>
Image<unsigned char> Image<unsigned char>::color_histogram_equalize() const;
template <>
bool Image<unsigned char>::similar(const Image<unsigned char>& a, const Image<unsigned char>& b,
                                   int tolerance, float fraction);
template <>
void Image<unsigned char>::composite(const Image<unsigned char>& other);
template <>
void Image<unsigned char>::contrast(std::array<float, 3> low, std::array<float, 3> high);
template <>
Image<unsigned short> Image<unsigned char>::convert_16bit() const;
template <>
Image<unsigned char> Image<unsigned char>::convert_grayscale() const;
template <>
Image<unsigned char> Image<unsigned char>::convert_rgba() const;
template <>
Image<unsigned char> Image<unsigned char>::convert_rgb() const;

// Packs the image's pixels into out (width x height x channels samples, rows
// back to back without their padding).
template <typename T, typename U>
void convert_image_to_vector(const Image<T>* image, std::vector<U>* out) {
  const size_t row = static_cast<size_t>(image->width()) * image->channels();
  out->resize(row * image->height());
  for (int y = 0; y < image->height(); ++y) {
    const T* src = image->row(y);
    U* dst = out->data() + row * y;
    for (size_t i = 0; i < row; ++i) dst[i] = static_cast<U>(src[i]);
  }
}

// Gives image the geometry width x height x channels with alignment 32 and
// copies the packed samples of in into its rows. Throws std::out_of_range,
// leaving image untouched, when in holds fewer than width x height x channels
// samples.
template <typename T, typename U>
void convert_vector_to_image(const std::vector<T>* in, int width, int height, int channels,
                             Image<U>* image) {
  const size_t row = width > 0 && channels > 0 ? static_cast<size_t>(width) * channels : 0;
  const size_t needed = height > 0 ? row * height : 0;
  if (in->size() < needed) {
    throw std::out_of_range("convert_vector_to_image: vector holds fewer samples than the image");
  }
  image->release();
  image->reset(width, height, channels, 32);
  for (int y = 0; y < height; ++y) {
    const T* src = in->data() + row * y;
    U* dst = image->row(y);
    for (size_t i = 0; i < row; ++i) dst[i] = static_cast<U>(src[i]);
  }
}

#endif  // BASE_IMAGE_H_
