// Sobel: the grey plane of a packed RGBA picture, then the 3 x 3 Sobel magnitude
// |a| + |b| saturated to 255, with a zero border. Both steps follow the CPU
// filter's integer arithmetic (its grey weights are 9798, 19235 and 3736).
// "grayscale" runs on a fixed grid and strides over all pixels; "sobel" has one
// thread per pixel and checks its own bounds.
#ifndef QM_KERNEL
#define QM_KERNEL extern "C" __global__
#endif

QM_KERNEL void grayscale(const unsigned char* src, unsigned char* gray, int pixels) {
  const int stride = blockDim.x * gridDim.x;
  for (int i = blockIdx.x * blockDim.x + threadIdx.x; i < pixels; i += stride) {
    const unsigned char* p = src + (size_t)i * 4;
    gray[i] = (unsigned char)((9798 * p[0] + 19235 * p[1] + 3736 * p[2]) >> 15);
  }
}

QM_KERNEL void sobel(const unsigned char* gray, unsigned char* dst, int width, int height) {
  const int x = blockIdx.x * blockDim.x + threadIdx.x;
  const int y = blockIdx.y * blockDim.y + threadIdx.y;
  if (x >= width || y >= height) return;
  const size_t i = (size_t)y * width + x;
  if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
    dst[i] = 0;
    return;
  }
  const unsigned char* t = gray + i - width;
  const unsigned char* m = gray + i;
  const unsigned char* b = gray + i + width;
  const int a = (t[-1] + 2 * m[-1] + b[-1]) - (t[1] + 2 * m[1] + b[1]);
  const int c = (t[-1] + 2 * t[0] + t[1]) - (b[-1] + 2 * b[0] + b[1]);
  const int magnitude = abs(a) + abs(c);
  dst[i] = (unsigned char)(magnitude > 255 ? 255 : magnitude);
}
