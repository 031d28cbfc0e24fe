// Histogram Equalization: equalises the luma of an RGBA picture. The chain is
// grey plane, histogram of the grey values, cumulative counts (luma 0 stays out
// of them, as in the CPU filter), their maximum, the counts scaled to 0 .. 255,
// the equalised grey plane, and finally every pixel rebuilt from the equalised
// luma and its own fixed-point chroma.
__constant sampler_t kPixelSampler =
    CLK_NORMALIZED_COORDS_FALSE | CLK_ADDRESS_CLAMP_TO_EDGE | CLK_FILTER_NEAREST;

__kernel void rgbtogray(__read_only image2d_t input, __global uchar* gray, int width, int height) {
  const int x = get_global_id(0);
  const int y = get_global_id(1);
  if (x >= width || y >= height) return;
  const uint4 p = read_imageui(input, kPixelSampler, (int2)(x, y));
  gray[(size_t)y * width + x] = (uchar)((9798 * p.x + 19235 * p.y + 3735 * p.z) >> 15);
}

// One work-item per column; each work-group counts into local memory first.
// Work-items past the last column still take part in the barriers.
__kernel void histogram(__global const uchar* gray, __global uint* histogram, int width,
                        int height) {
  __local uint counts[256];
  const int x = get_global_id(0);
  const int lid = get_local_id(0);
  const int group_size = get_local_size(0);
  for (int i = lid; i < 256; i += group_size) counts[i] = 0;
  barrier(CLK_LOCAL_MEM_FENCE);
  if (x < width) {
    for (int y = 0; y < height; ++y) atomic_inc(&counts[gray[(size_t)y * width + x]]);
  }
  barrier(CLK_LOCAL_MEM_FENCE);
  for (int i = lid; i < 256; i += group_size) {
    if (counts[i] != 0) atomic_add(&histogram[i], counts[i]);
  }
}

__kernel void histogram_to_cdf(__global const uint* histogram, __global uint* cdf) {
  const int i = get_global_id(0);
  if (i >= 256) return;
  uint sum = 0;
  for (int j = 1; j <= i; ++j) sum += histogram[j];
  cdf[i] = sum;
}

__kernel void getmax(__global const uint* cdf, __global uint* maximum) {
  const int i = get_global_id(0);
  if (i >= 256) return;
  atomic_max(maximum, cdf[i]);
}

__kernel void normalize_cdf(__global uint* cdf, __global const uint* maximum) {
  const int i = get_global_id(0);
  if (i >= 256) return;
  const uint m = maximum[0];
  if (m == 0) return;  // every pixel has luma 0: nothing to scale
  const float factor = 255.0f / (float)m;
  cdf[i] = (uint)((float)cdf[i] * factor);
}

__kernel void histogram_equalize(__global uchar* gray, __global const uint* cdf, int width,
                                 int height) {
  const int x = get_global_id(0);
  const int y = get_global_id(1);
  if (x >= width || y >= height) return;
  const size_t i = (size_t)y * width + x;
  gray[i] = (uchar)min(cdf[gray[i]], 255u);
}

__kernel void color_histogram_equalize(__read_only image2d_t input, __global const uchar* gray,
                                       __write_only image2d_t output, int width, int height) {
  const int x = get_global_id(0);
  const int y = get_global_id(1);
  if (x >= width || y >= height) return;
  const int4 p = convert_int4(read_imageui(input, kPixelSampler, (int2)(x, y)));
  const int cb = (-5529 * p.x - 10855 * p.y + 16384 * p.z) >> 15;
  const int cr = (16384 * p.x - 13720 * p.y - 2664 * p.z) >> 15;
  const int yy = (int)gray[(size_t)y * width + x] * 32768;
  const uint4 out = (uint4)((uint)clamp((yy + 45941 * cr) >> 15, 0, 255),
                            (uint)clamp((yy - 11277 * cb - 23401 * cr) >> 15, 0, 255),
                            (uint)clamp((yy + 58065 * cb) >> 15, 0, 255), 255u);
  write_imageui(output, (int2)(x, y), out);
}
