// Side-by-side figures for the floating-point and memory kernels of the CPU score:
// SGEMM (one thread, n = 1024) beside OpenBLAS and the machine's FMA peak, the
// 4096-point single-precision FFT beside FFTW (FFTW_MEASURE), and the STREAM scale
// kernel and the copy-trace replay beside a plain loop and memcpy over the same
// sizes. Every figure is the best of several timed repetitions.
//
//   kernels_bench
// "Peak" is the FMA throughput measured on this core (16 independent chains of
// the widest FMA the processor has), never a nominal clock: virtual machines
// report a base clock far below the one they run at. OpenBLAS runs with its
// own choice of kernel for this processor: the harness clears the core-type and
// cache-size overrides some environments set (OpenBLAS reads them when it is
// loaded, so the harness starts itself again without them) and prints the core
// type OpenBLAS chose.
// GCC 12's AVX-512 headers initialise their "undefined" vectors from themselves.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <cblas.h>
#include <fftw3.h>
#include <immintrin.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/alloc.h"
#include "base/cpu_features.h"
#include "quillmark/workload/math/fft1d.h"
#include "quillmark/workload/math/fft1d_simd.h"
#include "quillmark/workload/math/gemm.h"
#include "quillmark/workload/memory/memory_copy_trace.h"
#include "quillmark/workload/memory/memory_sizing.h"
#include "quillmark/workload/memory/stream.h"

namespace {

using quillmark::Complex;

double seconds_now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The fastest of `repeats` runs of body, in seconds.
double best_of(int repeats, const std::function<void()>& body) {
  double best = 1e30;
  for (int i = 0; i < repeats; ++i) {
    const double start = seconds_now();
    body();
    best = std::min(best, seconds_now() - start);
  }
  return best;
}

// The fused multiply-adds per second one core sustains, from 16 independent
// accumulator chains (enough to hide the latency on every current core).
__attribute__((target("avx512f"))) double measured_fma_flops_avx512() {
  __m512 acc[16];
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i) acc[i] = _mm512_set1_ps(0.001f * i);
  const __m512 a = _mm512_set1_ps(0.999999f);
  const __m512 b = _mm512_set1_ps(1e-7f);
  const long iterations = 20000000;
  const double start = seconds_now();
  for (long it = 0; it < iterations; ++it) {
#pragma GCC unroll 16
    for (int i = 0; i < 16; ++i) acc[i] = _mm512_fmadd_ps(acc[i], a, b);
  }
  const double elapsed = seconds_now() - start;
  float sink = 0.0f;
  for (int i = 0; i < 16; ++i) sink += _mm512_reduce_add_ps(acc[i]);
  if (sink == 12345.0f) std::puts("");
  return 2.0 * 16 * 16 * iterations / elapsed;
}

__attribute__((target("avx2,fma"))) double measured_fma_flops_avx2() {
  __m256 acc[16];
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i) acc[i] = _mm256_set1_ps(0.001f * i);
  const __m256 a = _mm256_set1_ps(0.999999f);
  const __m256 b = _mm256_set1_ps(1e-7f);
  const long iterations = 20000000;
  const double start = seconds_now();
  for (long it = 0; it < iterations; ++it) {
#pragma GCC unroll 16
    for (int i = 0; i < 16; ++i) acc[i] = _mm256_fmadd_ps(acc[i], a, b);
  }
  const double elapsed = seconds_now() - start;
  float sink = 0.0f;
  float lanes[8];
  for (int i = 0; i < 16; ++i) {
    _mm256_storeu_ps(lanes, acc[i]);
    for (float v : lanes) sink += v;
  }
  if (sink == 12345.0f) std::puts("");
  return 2.0 * 16 * 8 * iterations / elapsed;
}

void bench_sgemm() {
  const int n = 1024;
  const double flops = 2.0 * n * n * n;
  quillmark::GEMMData<float> m(n);
  m.randomize(0);
  std::printf("SGEMM, one thread, n = %d (GFLOP/s, best of 5)\n", n);
  struct Kernel {
    const char* name;
    bool available;
    quillmark::SGEMMKernel kernel;
  };
  const Kernel kernels[] = {
      {"portable", true, quillmark::sgemm_portable},
      {"sse2", base::is_sse2_available(), quillmark::sgemm_sse2},
      {"sse3", base::is_sse3_available(), quillmark::sgemm_sse3},
      {"avx", base::is_avx_available(), quillmark::sgemm_avx},
      {"avx_fma", base::is_avx_available() && base::is_fma_available(), quillmark::sgemm_avx_fma},
      {"avx512", base::is_avx512f_available(), quillmark::sgemm_avx512},
  };
  double best = 0.0;
  for (const Kernel& k : kernels) {
    if (!k.available) continue;
    const int repeats = k.kernel == quillmark::sgemm_portable ? 1 : 5;
    const double t = best_of(repeats, [&] {
      k.kernel(quillmark::kGEMMRowMajor, quillmark::kGEMMNoTranspose, quillmark::kGEMMNoTranspose,
               n, m.A.get(), m.B.get(), m.C.get());
    });
    const double gflops = flops / t / 1e9;
    if (k.kernel == quillmark::sgemm_kernel()) best = gflops;
    std::printf("  %-10s %8.1f%s\n", k.name, gflops,
                k.kernel == quillmark::sgemm_kernel() ? "   <- chosen" : "");
  }
  openblas_set_num_threads(1);
  const double t_blas = best_of(5, [&] {
    cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, n, n, n, 1.0f, m.A.get(), n, m.B.get(),
                n, 1.0f, m.C.get(), n);
  });
  const double blas = flops / t_blas / 1e9;
  const double measured = base::is_avx512f_available() ? measured_fma_flops_avx512() / 1e9
                          : (base::is_avx2_available() && base::is_fma_available())
                              ? measured_fma_flops_avx2() / 1e9
                              : 0.0;
  std::printf("  %-10s %8.1f   (OpenBLAS core type: %s)\n", "OpenBLAS", blas,
              openblas_get_corename());
  std::printf("  measured FMA peak of this core: %.1f GFLOP/s\n", measured);
  std::printf(
      "  ours / OpenBLAS = %.2f   ours / measured peak = %.2f   OpenBLAS / measured peak = "
      "%.2f\n\n",
      best / blas, measured > 0 ? best / measured : 0.0, measured > 0 ? blas / measured : 0.0);
}

constexpr int kFFTPoints = 4096;

void bench_fft() {
  const int n = kFFTPoints;
  const double flop = 5.0 * n * std::log2(static_cast<double>(n));
  const int batch = 2000;
  std::printf(
      "FFT, %d-point complex single precision (mflops = 5 N log2 N / us, best of 5"
      " batches of %d)\n",
      n, batch);
  std::vector<Complex<float>> in(n);
  for (int i = 0; i < n; ++i) {
    in[i] = {std::sin(0.01f * i), std::cos(0.03f * i)};
  }
  std::vector<Complex<float>> out(n);
  struct Variant {
    const char* name;
    bool available;
    std::function<std::unique_ptr<quillmark::FFT1D<float>>()> make;
  };
  using quillmark::kFFT1DForward;
  const Variant variants[] = {
      {"portable", true,
       [] { return std::make_unique<quillmark::FFT1D<float>>(kFFTPoints, kFFT1DForward); }},
      {"sse3", base::is_sse3_available(),
       [] { return std::make_unique<quillmark::FFT1DFloatSSE3>(kFFTPoints, kFFT1DForward); }},
      {"avx", base::is_avx_available(),
       [] { return std::make_unique<quillmark::FFT1DFloatAVX>(kFFTPoints, kFFT1DForward); }},
      {"avx2", base::is_avx2_available() && base::is_fma_available(),
       [] { return std::make_unique<quillmark::FFT1DFloatAVX2>(kFFTPoints, kFFT1DForward); }},
      {"avx512", base::is_avx512f_available(),
       [] { return std::make_unique<quillmark::FFT1DFloatAVX512>(kFFTPoints, kFFT1DForward); }},
  };
  const auto chosen = quillmark::FFT1D<float>::factory(n, kFFT1DForward);
  double best = 0.0;
  for (const Variant& v : variants) {
    if (!v.available) continue;
    const auto fft = v.make();
    const double t = best_of(5, [&] {
      for (int i = 0; i < batch; ++i) fft->fft1d(out.data(), in.data());
    });
    const double mflops = flop / (t / batch * 1e6);
    const bool is_chosen = typeid(*fft) == typeid(*chosen);
    if (is_chosen) best = mflops;
    std::printf("  %-10s %9.0f%s\n", v.name, mflops, is_chosen ? "   <- chosen" : "");
  }
  fftwf_complex* fin = fftwf_alloc_complex(n);
  fftwf_complex* fout = fftwf_alloc_complex(n);
  fftwf_plan plan = fftwf_plan_dft_1d(n, fin, fout, FFTW_FORWARD, FFTW_MEASURE);
  for (int i = 0; i < n; ++i) {
    fin[i][0] = in[i].re;
    fin[i][1] = in[i].im;
  }
  const double t = best_of(5, [&] {
    for (int i = 0; i < batch; ++i) fftwf_execute(plan);
  });
  const double fftw = flop / (t / batch * 1e6);
  std::printf("  %-10s %9.0f\n", "FFTW", fftw);
  std::printf("  ours / FFTW = %.2f\n\n", best / fftw);
  fftwf_destroy_plan(plan);
  fftwf_free(fin);
  fftwf_free(fout);
}

// A scale loop as anyone would write it (vectorised by the compiler for the
// baseline, ordinary stores).
__attribute__((noinline)) void plain_scale(const float* a, float* c, float s, size_t length) {
  for (size_t i = 0; i < length; ++i) c[i] = s * a[i];
}

void bench_memory() {
  // The sizes the factories choose on a machine with at least 4 GiB.
  const quillmark::MemoryBandwidthSizing bw = quillmark::memory_bandwidth_sizing(8ull << 30);
  const quillmark::MemoryCopySizing cp = quillmark::memory_copy_sizing(8ull << 30);
  std::printf("Memory, one thread (GB/s of bytes read + written, best of 5)\n");
  {
    const size_t floats = bw.floats;
    base::AlignedArray<float> a(base::alloc<float>(floats, 32));
    base::AlignedArray<float> c(base::alloc<float>(floats, 32));
    for (size_t i = 0; i < floats; ++i) a[i] = 1.0f;
    std::memset(c.get(), 0, floats * 4);
    const double bytes = 8.0 * floats;
    const double ours = bytes /
                        best_of(5,
                                [&] {
                                  if (base::is_avx_available()) {
                                    quillmark::stream_avx_scale(a.get(), c.get(), 3.0f, floats);
                                  } else {
                                    quillmark::stream_sse2_scale(a.get(), c.get(), 3.0f, floats);
                                  }
                                }) /
                        1e9;
    const double plain =
        bytes / best_of(5, [&] { plain_scale(a.get(), c.get(), 3.0f, floats); }) / 1e9;
    const double copy =
        bytes / best_of(5, [&] { std::memcpy(c.get(), a.get(), floats * 4); }) / 1e9;
    std::printf("  Bandwidth (scale, %zu floats = %zu MiB per array)\n", floats, floats * 4 >> 20);
    std::printf("    stream scale (ours) %6.1f   plain scale loop %6.1f   memcpy %6.1f\n", ours,
                plain, copy);
    std::printf("    ours / plain loop = %.2f   ours / memcpy = %.2f\n", ours / plain, ours / copy);
  }
  {
    const size_t span = quillmark::memory_copy_size();
    const size_t bytes = span * cp.blocks;
    std::unique_ptr<unsigned char[]> src(new unsigned char[bytes]);
    std::unique_ptr<unsigned char[]> dst(new unsigned char[bytes]);
    std::memset(src.get(), 0xAA, bytes);
    std::memset(dst.get(), 0x55, bytes);
    const double moved = 2.0 * bytes;
    const double ours =
        moved /
        best_of(5,
                [&] {
                  for (size_t k = 0; k < cp.blocks; ++k) {
                    quillmark::memory_copy(src.get() + k * span, dst.get() + k * span);
                  }
                }) /
        1e9;
    const double whole =
        moved / best_of(5, [&] { std::memcpy(dst.get(), src.get(), bytes); }) / 1e9;
    std::printf("  Copy (trace replay, %zu blocks = %zu MiB per buffer)\n", cp.blocks, bytes >> 20);
    std::printf("    trace replay (ours) %6.1f   one memcpy of the buffer %6.1f\n", ours, whole);
    std::printf("    ours / memcpy = %.2f\n", ours / whole);
  }
}

}  // namespace

int main(int /*argc*/, char** argv) {
  // OpenBLAS has read these by now; start again without them.
  if (std::getenv("OPENBLAS_CORETYPE") != nullptr || std::getenv("OPENBLAS_L2_SIZE") != nullptr) {
    unsetenv("OPENBLAS_CORETYPE");
    unsetenv("OPENBLAS_L2_SIZE");
    execv("/proc/self/exe", argv);
    std::perror("kernels_bench: cannot restart without the OpenBLAS overrides");
    return 1;
  }
  bench_sgemm();
  bench_fft();
  bench_memory();
  return 0;
}
