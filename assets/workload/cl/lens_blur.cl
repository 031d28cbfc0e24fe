// Depth of Field: every output pixel is the truncated integer mean of the colour
// pixels in a square window whose radius grows with the pixel's distance from
// the focal depth (strength x |depth - focus| / 510), shrunk at the borders.
// Alpha is copied from the colour pixel.
__constant sampler_t kPixelSampler =
    CLK_NORMALIZED_COORDS_FALSE | CLK_ADDRESS_CLAMP_TO_EDGE | CLK_FILTER_NEAREST;

__kernel void lens_blur_gpu(__read_only image2d_t colour, __read_only image2d_t depth, int focus,
                            int strength, __write_only image2d_t output, int width, int height) {
  const int x = get_global_id(0);
  const int y = get_global_id(1);
  if (x >= width || y >= height) return;
  const int d = (int)read_imageui(depth, kPixelSampler, (int2)(x, y)).x;
  const int radius = strength * (int)abs(d - focus) / 510;
  const int y0 = max(0, y - radius);
  const int y1 = min(height - 1, y + radius);
  const int x0 = max(0, x - radius);
  const int x1 = min(width - 1, x + radius);
  uint4 sum = (uint4)(0);
  for (int wy = y0; wy <= y1; ++wy) {
    for (int wx = x0; wx <= x1; ++wx) sum += read_imageui(colour, kPixelSampler, (int2)(wx, wy));
  }
  const uint m = (uint)((y1 - y0 + 1) * (x1 - x0 + 1));
  uint4 out = sum / m;
  out.w = read_imageui(colour, kPixelSampler, (int2)(x, y)).w;
  write_imageui(output, (int2)(x, y), out);
}
