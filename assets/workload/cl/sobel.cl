// Sobel: the grey plane of a packed RGBA picture, then the 3 x 3 Sobel magnitude
// |a| + |b| saturated to 255, with a zero border. Both steps follow the CPU
// filter's integer arithmetic (its grey weights are 9798, 19235 and 3736).
__kernel void grayscale(__global const uchar* input, __global uchar* gray, int width, int height) {
  const int x = get_global_id(0);
  const int y = get_global_id(1);
  if (x >= width || y >= height) return;
  const size_t i = (size_t)y * width + x;
  __global const uchar* p = input + i * 4;
  gray[i] = (uchar)((9798 * p[0] + 19235 * p[1] + 3736 * p[2]) >> 15);
}

__kernel void sobel_grayscale(__global const uchar* gray, __global uchar* output, int width,
                              int height) {
  const int x = get_global_id(0);
  const int y = get_global_id(1);
  if (x >= width || y >= height) return;
  const size_t i = (size_t)y * width + x;
  if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
    output[i] = 0;
    return;
  }
  __global const uchar* t = gray + i - width;
  __global const uchar* m = gray + i;
  __global const uchar* b = gray + i + width;
  const int a = (t[-1] + 2 * m[-1] + b[-1]) - (t[1] + 2 * m[1] + b[1]);
  const int c = (t[-1] + 2 * t[0] + t[1]) - (b[-1] + 2 * b[0] + b[1]);
  output[i] = (uchar)min(abs(a) + abs(c), 255u);
}
