// Grayscale: the luma of a packed RGBA picture with the weights of the CPU
// conversion, (9798 R + 19235 G + 3735 B) >> 15. The grid is fixed, so every
// thread strides over the pixels.
#ifndef QM_KERNEL
#define QM_KERNEL extern "C" __global__
#endif

QM_KERNEL void grayscale(const unsigned char* src, unsigned char* dst, int pixels) {
  const int stride = blockDim.x * gridDim.x;
  for (int i = blockIdx.x * blockDim.x + threadIdx.x; i < pixels; i += stride) {
    const unsigned char* p = src + (size_t)i * 4;
    dst[i] = (unsigned char)((9798 * p[0] + 19235 * p[1] + 3735 * p[2]) >> 15);
  }
}
