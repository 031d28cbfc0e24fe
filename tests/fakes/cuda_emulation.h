// What a kernel source (.cu) needs to compile as C++ for the fake CUDA driver:
// thread and block indices, block-shared memory, the block barrier, atomics,
// the few device intrinsics our kernels call and texture references. The fake
// driver runs a launch block by block on the calling thread; the threads of a
// block run one after another, or, for kernels registered as using the barrier,
// as cooperatively scheduled fibers that switch at every __syncthreads(). Block-
// shared variables are statics: blocks never overlap, so one copy serves all.
//
// Include this first, then each kernel source inside a namespace of its own.
#ifndef TESTS_FAKES_CUDA_EMULATION_H_
#define TESTS_FAKES_CUDA_EMULATION_H_

#include <math.h>
#include <stddef.h>
#include <stdlib.h>
#include <xmmintrin.h>

#include <cstdint>
#include <utility>

namespace cuda_emulation {

struct Index3 {
  unsigned int x;
  unsigned int y;
  unsigned int z;
};

// The indices of the thread running now; set by the scheduler before it runs or
// resumes a thread.
extern Index3 thread_index;
extern Index3 block_index;
extern Index3 block_dim;
extern Index3 grid_dim;

// The launch's dynamic shared memory (the launch's byte count; null for none).
extern unsigned char* dynamic_shared;

// Suspends the running thread until every thread of its block has reached the
// barrier. Outside a cooperative launch it reports the misuse and stops.
void sync_threads();

// A texture reference as the driver binds it: 2-D pitched memory of width x
// height elements of `element_size` bytes. An unbound reference reads zero
// texels; a bound one read with another element size, or not as integers,
// marks the launch failed and yields zero bytes.
struct TextureReference {
  const unsigned char* data = nullptr;
  size_t pitch = 0;
  size_t width = 0;
  size_t height = 0;
  unsigned int element_size = 0;
  unsigned int flags = 0;
  int format = 0;
  unsigned int channels = 0;
};

// The bytes of texel (x, y), coordinates clamped to the bound size; null (read
// as zero) when the reference is unbound or the read fails.
const unsigned char* texel(const TextureReference& texture, float x, float y,
                           unsigned int element_size);

// An emulated kernel: its name, the adapter that unpacks the driver's argument
// array, and whether it uses the barrier (its threads then run as fibers).
struct Kernel {
  const char* name;
  void (*invoke)(void** arguments);
  bool cooperative;
};

struct Texture {
  const char* name;
  TextureReference* reference;
};

// One PTX module's emulation: matched to a loaded module by its kernel names.
struct Module {
  const char* name;
  const Kernel* kernels;
  int kernel_count;
  const Texture* textures;
  int texture_count;
};

// Every module of our kernel sources (fake_cuda_kernels.cc).
const Module* modules(int* count);

template <auto F, typename... A, size_t... I>
void invoke_unpacked(void** arguments, std::index_sequence<I...>) {
  F(*static_cast<A*>(arguments[I])...);
}

template <auto F, typename... A>
void invoke_as(void** arguments, void (*)(A...)) {
  invoke_unpacked<F, A...>(arguments, std::index_sequence_for<A...>{});
}

// Calls kernel F with the values the driver's argument array points at.
template <auto F>
void invoke(void** arguments) {
  invoke_as<F>(arguments, F);
}

}  // namespace cuda_emulation

// The CUDA source vocabulary.
#define QM_KERNEL static
#define __global__
#define __device__
#define __forceinline__ inline
#define __shared__ static
#define threadIdx (::cuda_emulation::thread_index)
#define blockIdx (::cuda_emulation::block_index)
#define blockDim (::cuda_emulation::block_dim)
#define gridDim (::cuda_emulation::grid_dim)
#define __syncthreads() ::cuda_emulation::sync_threads()
// `extern __shared__ type name[]`: the launch's dynamic shared memory.
#define QM_DYNAMIC_SHARED(type, name) \
  type* name = reinterpret_cast<type*>(::cuda_emulation::dynamic_shared)

struct uchar4 {
  unsigned char x;
  unsigned char y;
  unsigned char z;
  unsigned char w;
};

enum cudaTextureReadMode { cudaReadModeElementType = 0 };

template <typename T, int Dimensions, int ReadMode>
struct texture : cuda_emulation::TextureReference {};

template <typename T, int ReadMode>
T tex2D(const texture<T, 2, ReadMode>& reference, float x, float y) {
  T value = {};
  const unsigned char* bytes = cuda_emulation::texel(reference, x, y, sizeof(T));
  if (bytes != nullptr) value = *reinterpret_cast<const T*>(bytes);
  return value;
}

// Single precision with one rounding per operation (the emulation is compiled
// without contraction, so these are the plain operations).
inline float __fmul_rn(float a, float b) { return a * b; }
inline float __fadd_rn(float a, float b) { return a + b; }
inline float __fsub_rn(float a, float b) { return a - b; }
inline float __fdiv_rn(float a, float b) { return a / b; }
// The processor's reciprocal-square-root estimate, as the CPU references use.
inline float rsqrtf(float x) { return _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(x))); }

// The threads of a launch run one at a time, so a plain update is atomic.
inline unsigned int atomicAdd(unsigned int* address, unsigned int value) {
  const unsigned int old = *address;
  *address = old + value;
  return old;
}
inline int atomicAdd(int* address, int value) {
  const int old = *address;
  *address = old + value;
  return old;
}
inline float atomicAdd(float* address, float value) {
  const float old = *address;
  *address = old + value;
  return old;
}

#endif  // TESTS_FAKES_CUDA_EMULATION_H_
