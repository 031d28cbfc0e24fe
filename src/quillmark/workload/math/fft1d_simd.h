// The SIMD members of the FFT family. Each class lives in the translation unit of
// its instruction set (sse2/, sse3/, avx/, avx2/, avx512/ beside this header), which
// alone is compiled for it; FFT1D<float>::factory creates one only after the
// processor probes said it can run. They compute the portable class's butterflies
// on the same twiddle values in the same stage order: SSE3, AVX and AVX-512 round
// exactly like the portable code, AVX2 fuses its complex products (last-bit
// differences). Declarations only: no code here is compiled for a wider set than the
// caller's.
#ifndef QUILLMARK_WORKLOAD_MATH_FFT1D_SIMD_H_
#define QUILLMARK_WORKLOAD_MATH_FFT1D_SIMD_H_

#include <cstddef>

#include "quillmark/workload/math/fft1d.h"

namespace quillmark {

// count floats aligned to 64 bytes for a twiddle table (free with base::free), or
// null. Compiled for the baseline: the SIMD units call it instead of instantiating
// the allocator's inline templates with their own flags.
float* alloc_fft_table(size_t count);

template <typename T>
class FFT1DSSE2;

// Common base of the SIMD classes (never created on its own): a table-driven bit
// reversal and, for sizes above 2048, per-stage twiddle tables ("level tables")
// that line up with interleaved re, im lanes, so stages of up to 2048 points read
// contiguous aligned memory instead of the twiddle table at a large stride.
template <>
class FFT1DSSE2<float> : public FFT1D<float> {
 public:
  static constexpr int kLevelLimit = 2048;  // largest stage served by a level table
  static constexpr int kLevels = 12;        // levels 0 .. log2(kLevelLimit)

  FFT1DSSE2(size_t size, FFT1DType type);
  ~FFT1DSSE2() override;

  void fft1d(Complex<float>* out, const Complex<float>* in) const override;
  // Multiplies every re and im of data[0 .. n - 1] by 1.0f / n.
  virtual void divide_by_size(Complex<float>* data, size_t n) const;

  // Whether every level table exists (only for sizes above kLevelLimit).
  bool has_level_tables() const { return level_tables_ready_; }
  // Level L holds the 2^(L-1) twiddles of a 2^L-point stage, each twice in a row.
  const float* level_re(int level) const { return level_re_[level]; }
  const float* level_im(int level) const { return level_im_[level]; }

 private:
  bool level_tables_ready_ = false;
  float* level_re_[kLevels] = {};
  float* level_im_[kLevels] = {};
};

// SSE3: the 8-point base case in registers, stages above it two butterflies at a
// time with the add-subtract instruction.
class FFT1DFloatSSE3 : public FFT1DSSE2<float> {
 public:
  FFT1DFloatSSE3(size_t size, FFT1DType type);
  ~FFT1DFloatSSE3() override;

  void fft1d_recursive(Complex<float>* data, size_t offset, size_t n, size_t stride) const override;
  void fft1d_recursive8(Complex<float>* data, size_t offset, size_t n,
                        size_t stride) const override;
  // Builds the 8-point twiddle table; false when it could not be allocated (the
  // 8-point kernel then reads the twiddle table directly).
  virtual bool prep_recursive8();

 private:
  float* table8_ = nullptr;  // 8 vectors of 4 floats
  bool table8_ready_ = false;
};

// AVX: the 8-point base case in two registers, stages above it four butterflies at
// a time. Its kernels need their 8-point table: construction throws std::bad_alloc
// when it cannot be allocated.
class FFT1DFloatAVX : public FFT1DSSE2<float> {
 public:
  FFT1DFloatAVX(size_t size, FFT1DType type);
  ~FFT1DFloatAVX() override;

  void fft1d_recursive(Complex<float>* data, size_t offset, size_t n, size_t stride) const override;
  void fft1d_recursive8(Complex<float>* data, size_t offset, size_t n,
                        size_t stride) const override;
  void divide_by_size(Complex<float>* data, size_t n) const override;
  virtual bool prep_recursive8();

 protected:
  // 6 vectors of 8 floats in a 256-byte block (the last 64 bytes unused).
  const float* table8() const { return table8_; }

 private:
  float* table8_ = nullptr;
};

// AVX2: as AVX with fused multiply-add-subtract complex products.
class FFT1DFloatAVX2 : public FFT1DFloatAVX {
 public:
  FFT1DFloatAVX2(size_t size, FFT1DType type);
  ~FFT1DFloatAVX2() override;

  void fft1d_recursive(Complex<float>* data, size_t offset, size_t n, size_t stride) const override;
  void fft1d_recursive8(Complex<float>* data, size_t offset, size_t n,
                        size_t stride) const override;
};

// AVX-512: the 16-point base case in two registers, stages of 32 points and more
// eight butterflies at a time, rounding like the portable code. n = 8 (only a
// whole 8-point transform) uses the AVX2 kernel. Construction throws
// std::bad_alloc when the 16-point table cannot be allocated.
class FFT1DFloatAVX512 : public FFT1DFloatAVX2 {
 public:
  FFT1DFloatAVX512(size_t size, FFT1DType type);
  ~FFT1DFloatAVX512() override;

  void fft1d_recursive(Complex<float>* data, size_t offset, size_t n, size_t stride) const override;
  void divide_by_size(Complex<float>* data, size_t n) const override;
  virtual bool prep_recursive16();
  // The 16-point transform of data[offset .. offset + 15] (n is 16; stride unused:
  // the table holds its twiddles).
  void fft1d_recursive16(Complex<float>* data, size_t offset, size_t n, size_t stride) const;

 private:
  float* table16_ = nullptr;  // 8 vectors of 16 floats
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_MATH_FFT1D_SIMD_H_
