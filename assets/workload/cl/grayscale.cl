// Grayscale: the luma of a packed RGBA picture, one work-item per pixel, with
// the weights of the CPU conversion: (9798 R + 19235 G + 3735 B) >> 15.
__kernel void grayscale(__global const uchar* input, __global uchar* output, int width,
                        int height) {
  const int x = get_global_id(0);
  const int y = get_global_id(1);
  if (x >= width || y >= height) return;
  const size_t i = (size_t)y * width + x;
  __global const uchar* p = input + i * 4;
  output[i] = (uchar)((9798 * p[0] + 19235 * p[1] + 3735 * p[2]) >> 15);
}
