// Depth of Field: every output pixel is the truncated integer mean of the colour
// pixels in a square window whose radius grows with the pixel's distance from
// the focal depth (strength x |depth - focus| / 510), shrunk at the borders.
// Alpha is copied from the colour pixel. Colour and depth are read through the
// texture references "src" and "depth", bound to pitched memory and read as
// integers; the kernel clamps its own coordinates.
#ifndef QM_KERNEL
#define QM_KERNEL extern "C" __global__
#endif

texture<uchar4, 2, cudaReadModeElementType> src;
texture<uchar4, 2, cudaReadModeElementType> depth;

QM_KERNEL void lens_blur(unsigned char* dst, long long width, long long height, int focus,
                         int strength) {
  const int x = blockIdx.x * blockDim.x + threadIdx.x;
  const int y = blockIdx.y * blockDim.y + threadIdx.y;
  if (x >= width || y >= height) return;
  const int w = (int)width;
  const int h = (int)height;
  const int d = tex2D(depth, x, y).x;
  const int distance = d > focus ? d - focus : focus - d;
  const int radius = strength * distance / 510;
  const int y0 = y - radius < 0 ? 0 : y - radius;
  const int y1 = y + radius > h - 1 ? h - 1 : y + radius;
  const int x0 = x - radius < 0 ? 0 : x - radius;
  const int x1 = x + radius > w - 1 ? w - 1 : x + radius;
  unsigned int sum[3] = {0, 0, 0};
  for (int wy = y0; wy <= y1; ++wy) {
    for (int wx = x0; wx <= x1; ++wx) {
      const uchar4 p = tex2D(src, wx, wy);
      sum[0] += p.x;
      sum[1] += p.y;
      sum[2] += p.z;
    }
  }
  const unsigned int m = (unsigned int)((y1 - y0 + 1) * (x1 - x0 + 1));
  unsigned char* out = dst + ((size_t)y * w + x) * 4;
  out[0] = (unsigned char)(sum[0] / m);
  out[1] = (unsigned char)(sum[1] / m);
  out[2] = (unsigned char)(sum[2] / m);
  out[3] = tex2D(src, x, y).w;
}
