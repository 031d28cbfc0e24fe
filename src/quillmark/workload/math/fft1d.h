// One-dimensional complex FFT of a power-of-two size in single precision. FFT1D<float>
// is the portable radix-2 decimation-in-time transform: the SFFT workload's fallback
// and the reference the GPU SFFT workloads compare with, so its twiddle table, its
// butterfly order and its scaling are fixed. The SIMD classes (fft1d_simd.h) derive
// from it and compute the same butterflies several at a time; FFT1D<float>::factory
// picks the widest one the processor runs.
#ifndef QUILLMARK_WORKLOAD_MATH_FFT1D_H_
#define QUILLMARK_WORKLOAD_MATH_FFT1D_H_

#include <cstddef>
#include <memory>

namespace quillmark {

// An interleaved complex value; arrays of them are re, im, re, im ...
template <typename T>
struct Complex {
  T re;
  T im;
};

// Direction of a transform. The forward one uses the exponent sign minus and no
// scaling; the inverse one the sign plus and divides by the size. Any other value
// gets the plus sign and no scaling.
enum FFT1DType : int {
  kFFT1DForward = 0,
  kFFT1DInverse = 1,
};

template <typename T>
class FFT1D;

// The portable transform. Immutable after construction: one object serves any
// number of threads at once as long as each passes its own output array.
template <>
class FFT1D<float> {
 public:
  // A new transform of the widest class this processor runs (AVX-512, AVX2, AVX,
  // SSE3, else this portable class). The caller owns it.
  static std::unique_ptr<FFT1D<float>> factory(size_t size, FFT1DType type);

  // `size` must be a power of two that fits a positive int; anything else is a
  // programming error that stops the process.
  FFT1D(size_t size, FFT1DType type);
  virtual ~FFT1D();

  FFT1D(const FFT1D&) = delete;
  FFT1D& operator=(const FFT1D&) = delete;

  // Transforms the size() values at `in` into `out` (natural order in and out).
  // `out` must be a different array of size() values.
  virtual void fft1d(Complex<float>* out, const Complex<float>* in) const;

  // In-place transform of the n bit-reversed values data[offset .. offset + n - 1]
  // with the twiddles w[k * stride]; always called with n * stride == size().
  virtual void fft1d_recursive(Complex<float>* data, size_t offset, size_t n, size_t stride) const;
  // The fixed-size steps of fft1d_recursive: one butterfly with w[0], and the 4-
  // and 8-point transforms (n is 4 or 8 respectively).
  virtual void fft1d_recursive2(Complex<float>* data, size_t offset) const;
  virtual void fft1d_recursive4(Complex<float>* data, size_t offset, size_t n, size_t stride) const;
  virtual void fft1d_recursive8(Complex<float>* data, size_t offset, size_t n, size_t stride) const;

  size_t size() const { return size_; }
  FFT1DType type() const { return type_; }
  // The size() twiddles e^(-+2 pi i k / size()), k = 0 .. size() - 1.
  const Complex<float>* twiddles() const { return w_.get(); }

 protected:
  // Fills the twiddle table; the constructor calls it.
  virtual void precompute_w_factors();

  // log2 of size().
  int log2_size() const { return log2_size_; }

 private:
  size_t size_;
  FFT1DType type_;
  int log2_size_;
  std::unique_ptr<Complex<float>[]> w_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_MATH_FFT1D_H_
