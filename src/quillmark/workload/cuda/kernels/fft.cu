// SFFT: forward complex transforms (negative exponent, no scaling) of every
// consecutive block of fft_size values, radix-2 decimation in time. Complex
// values are interleaved float pairs, real part first. "reorder" copies the
// input into bit-reversed order within each block, "fft8" does the butterflies
// of spans 2, 4 and 8 in shared memory (four values per thread, two threads per
// group of eight), and each "fft" launch does the butterflies of one span with
// the twiddle table w[k] = e^(-2 pi i k / fft_size), k < fft_size / 2.
#ifndef QM_KERNEL
#define QM_KERNEL extern "C" __global__
#endif
#ifndef QM_DYNAMIC_SHARED
#define QM_DYNAMIC_SHARED(type, name) extern __shared__ type name[]
#endif

QM_KERNEL void reorder(const float* src, unsigned long long fft_size, unsigned long long total,
                       float* dst) {
  const unsigned long long i = (unsigned long long)blockIdx.x * blockDim.x + threadIdx.x;
  if (i >= total) return;
  const unsigned long long j = i % fft_size;
  unsigned long long reversed = 0;
  for (unsigned long long bit = 1; bit < fft_size; bit <<= 1) {
    reversed = (reversed << 1) | ((j & bit) != 0 ? 1u : 0u);
  }
  const unsigned long long to = i - j + reversed;
  dst[2 * to] = src[2 * i];
  dst[2 * to + 1] = src[2 * i + 1];
}

// data[a] += w * data[b] and data[b] = data[a] - w * data[b], in place.
__device__ __forceinline__ void butterfly(float* data, unsigned int a, unsigned int b, float w_re,
                                          float w_im) {
  const float t_re = __fsub_rn(__fmul_rn(w_re, data[2 * b]), __fmul_rn(w_im, data[2 * b + 1]));
  const float t_im = __fadd_rn(__fmul_rn(w_re, data[2 * b + 1]), __fmul_rn(w_im, data[2 * b]));
  const float u_re = data[2 * a];
  const float u_im = data[2 * a + 1];
  data[2 * a] = __fadd_rn(u_re, t_re);
  data[2 * a + 1] = __fadd_rn(u_im, t_im);
  data[2 * b] = __fsub_rn(u_re, t_re);
  data[2 * b + 1] = __fsub_rn(u_im, t_im);
}

// Block sizes are even (multiples of the warp), and `quarter` is even because
// the total is a multiple of a transform size of at least 16, so both threads of
// a group of eight are in the same block. Threads past the end still reach
// every barrier.
QM_KERNEL void fft8(float* data, unsigned long long quarter) {
  QM_DYNAMIC_SHARED(float, values);
  const unsigned long long t = (unsigned long long)blockIdx.x * blockDim.x + threadIdx.x;
  const bool active = t < quarter;
  float* mine = values + 8 * threadIdx.x;
  if (active) {
    for (int k = 0; k < 8; ++k) mine[k] = data[8 * t + k];
    // Spans 2 and 4 stay within this thread's four values.
    butterfly(mine, 0, 1, 1.0f, 0.0f);
    butterfly(mine, 2, 3, 1.0f, 0.0f);
    butterfly(mine, 0, 2, 1.0f, 0.0f);
    butterfly(mine, 1, 3, 0.0f, -1.0f);
  }
  __syncthreads();
  if (active) {
    // Span 8: the even thread of a pair takes k = 0, 1, the odd one k = 2, 3.
    const float h = 0.70710678118654752f;
    float* group = values + 8 * (threadIdx.x & ~1u);
    if ((threadIdx.x & 1u) == 0) {
      butterfly(group, 0, 4, 1.0f, 0.0f);
      butterfly(group, 1, 5, h, -h);
    } else {
      butterfly(group, 2, 6, 0.0f, -1.0f);
      butterfly(group, 3, 7, -h, -h);
    }
  }
  __syncthreads();
  if (active) {
    for (int k = 0; k < 8; ++k) data[8 * t + k] = mine[k];
  }
}

QM_KERNEL void fft(unsigned long long total, int chunk_size, unsigned long long fft_size,
                   const float* w, float* data) {
  const unsigned long long t = (unsigned long long)blockIdx.x * blockDim.x + threadIdx.x;
  if (t >= total / 2) return;
  const unsigned long long half = (unsigned long long)chunk_size / 2;
  const unsigned long long k = t % half;
  const unsigned long long a = (t / half) * (unsigned long long)chunk_size + k;
  const unsigned long long twiddle = k * (fft_size / (unsigned long long)chunk_size);
  butterfly(data + 2 * a, 0, (unsigned int)half, w[2 * twiddle], w[2 * twiddle + 1]);
}
