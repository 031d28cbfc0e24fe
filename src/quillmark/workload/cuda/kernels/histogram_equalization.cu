// Histogram Equalization: equalises the luma of a packed RGBA picture. The chain
// is grey plane, histogram of the grey values, the histogram turned in place
// into cumulative counts (luma 0 stays out of them, as in the CPU filter) and
// then scaled to 0 .. 255, the equalised grey plane, and finally every pixel
// rebuilt from the equalised luma and its own fixed-point chroma. The per-pixel
// kernels run on fixed grids and stride over the pixels; the two table kernels
// run as one block of 256 threads, one per bin.
#ifndef QM_KERNEL
#define QM_KERNEL extern "C" __global__
#endif

QM_KERNEL void grayscale(const unsigned char* src, unsigned char* gray, int pixels) {
  const int stride = blockDim.x * gridDim.x;
  for (int i = blockIdx.x * blockDim.x + threadIdx.x; i < pixels; i += stride) {
    const unsigned char* p = src + (size_t)i * 4;
    gray[i] = (unsigned char)((9798 * p[0] + 19235 * p[1] + 3735 * p[2]) >> 15);
  }
}

QM_KERNEL void histogram(const unsigned char* gray, unsigned int* histogram, int pixels) {
  const int stride = blockDim.x * gridDim.x;
  for (int i = blockIdx.x * blockDim.x + threadIdx.x; i < pixels; i += stride) {
    atomicAdd(&histogram[gray[i]], 1u);
  }
}

// An inclusive scan over bins 1 .. 255 in shared memory (bin 0 counts as 0),
// doubling the distance each step; every thread reads before any writes.
QM_KERNEL void histogram_to_cdf(unsigned int* histogram) {
  __shared__ unsigned int sums[256];
  const int t = threadIdx.x;
  if (t < 256) sums[t] = t == 0 ? 0u : histogram[t];
  __syncthreads();
  for (int distance = 1; distance < 256; distance *= 2) {
    unsigned int add = 0;
    if (t < 256 && t >= distance) add = sums[t - distance];
    __syncthreads();
    if (t < 256) sums[t] += add;
    __syncthreads();
  }
  if (t < 256) histogram[t] = sums[t];
}

// Scales the cumulative counts so the last becomes 255; all zero stays so.
QM_KERNEL void normalize_cdf(unsigned int* histogram) {
  __shared__ unsigned int total;
  const int t = threadIdx.x;
  if (t == 0) total = histogram[255];
  __syncthreads();
  if (t >= 256 || total == 0) return;
  const float factor = 255.0f / (float)total;
  histogram[t] = (unsigned int)(int)__fmul_rn((float)histogram[t], factor);
}

QM_KERNEL void histogram_equalize(unsigned char* gray, const unsigned int* histogram, int pixels) {
  const int stride = blockDim.x * gridDim.x;
  for (int i = blockIdx.x * blockDim.x + threadIdx.x; i < pixels; i += stride) {
    const unsigned int v = histogram[gray[i]];
    gray[i] = (unsigned char)(v > 255u ? 255u : v);
  }
}

QM_KERNEL void color_histogram_equalize(const unsigned char* src, const unsigned char* gray,
                                        unsigned char* dst, int pixels) {
  const int stride = blockDim.x * gridDim.x;
  for (int i = blockIdx.x * blockDim.x + threadIdx.x; i < pixels; i += stride) {
    const unsigned char* p = src + (size_t)i * 4;
    const int r = p[0];
    const int g = p[1];
    const int b = p[2];
    const int cb = (-5529 * r - 10855 * g + 16384 * b) >> 15;
    const int cr = (16384 * r - 13720 * g - 2664 * b) >> 15;
    const int yy = (int)gray[i] * 32768;
    const int out[3] = {(yy + 45941 * cr) >> 15, (yy - 11277 * cb - 23401 * cr) >> 15,
                        (yy + 58065 * cb) >> 15};
    unsigned char* q = dst + (size_t)i * 4;
    for (int c = 0; c < 3; ++c)
      q[c] = (unsigned char)(out[c] < 0 ? 0 : (out[c] > 255 ? 255 : out[c]));
    q[3] = 255;
  }
}
