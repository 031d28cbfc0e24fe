// Histogram Equalization: equalises the luma of an RGBA picture held in 8-bit
// integer textures. The chain is the grey plane, the histogram of the grey
// values, the cumulative counts (luma 0 stays out of them, as in the CPU
// filter), their maximum, the counts scaled to 0 .. 255, the equalised grey
// plane, and finally every pixel rebuilt from the equalised luma and its own
// fixed-point chroma. Width and height come in one-value buffers.
{{>workload/metal/prelude.metal}}
{{>workload/metal/upload.metal}}

kernel void rgbtogray(TEXTURE_R(uint) input {{texture(0)}},
                      device uchar* gray {{buffer(0)}}{{gid2}}) {
  {{gid2_init}}
  const int x = (int)gid.x;
  const int y = (int)gid.y;
  const int width = (int)TEX_WIDTH(input);
  if (x >= width || y >= (int)TEX_HEIGHT(input)) return;
  const uint4 p = READ(uint, input, x, y);
  gray[(size_t)y * width + x] = (uchar)((9798u * p.x + 19235u * p.y + 3735u * p.z) >> 15);
}

// One thread per column; each threadgroup counts into threadgroup memory first.
// Threads past the last column still take part in the barriers.
kernel void histogram(device const uchar* gray {{buffer(0)}},
                      device uint* histogram {{buffer(1)}},
                      device const int* width_value {{buffer(2)}},
                      device const int* height_value {{buffer(3)}}{{gid1}}{{lid1}}{{tsize1}}) {
  {{gid1_init}}
  {{lid1_init}}
  {{tsize1_init}}
  threadgroup LOCAL_ATOMIC_UINT counts[256];
  const int width = width_value[0];
  const int height = height_value[0];
  for (uint i = lid; i < 256u; i += tsize) LOCAL_ATOMIC_STORE(&counts[i], 0u);
  BARRIER();
  if ((int)gid < width) {
    for (int y = 0; y < height; ++y) LOCAL_ATOMIC_INC(&counts[gray[(size_t)y * width + gid]]);
  }
  BARRIER();
  for (uint i = lid; i < 256u; i += tsize) {
    const uint n = LOCAL_ATOMIC_LOAD(&counts[i]);
    if (n != 0u) GLOBAL_ATOMIC_ADD(&histogram[i], n);
  }
}

kernel void histogram_to_cdf(device const uint* histogram {{buffer(0)}},
                             device uint* cdf {{buffer(1)}}{{gid1}}) {
  {{gid1_init}}
  if (gid >= 256u) return;
  uint sum = 0;
  for (uint j = 1; j <= gid; ++j) sum += histogram[j];
  cdf[gid] = sum;
}

kernel void getmax(device const uint* cdf {{buffer(0)}}, device uint* maximum {{buffer(1)}}{{gid1}}) {
  {{gid1_init}}
  if (gid >= 256u) return;
  GLOBAL_ATOMIC_MAX(&maximum[0], cdf[gid]);
}

kernel void normalize_cdf(device uint* cdf {{buffer(0)}},
                          device const uint* maximum {{buffer(1)}}{{gid1}}) {
  {{gid1_init}}
  if (gid >= 256u) return;
  const uint m = maximum[0];
  if (m == 0u) return;  // every pixel has luma 0: nothing to scale
  const float factor = 255.0f / (float)m;
  cdf[gid] = (uint)((float)cdf[gid] * factor);
}

kernel void histogram_equalize(device uchar* gray {{buffer(0)}},
                               device const uint* cdf {{buffer(1)}},
                               device const int* width_value {{buffer(2)}},
                               device const int* height_value {{buffer(3)}}{{gid2}}) {
  {{gid2_init}}
  const int width = width_value[0];
  if ((int)gid.x >= width || (int)gid.y >= height_value[0]) return;
  const size_t i = (size_t)gid.y * width + gid.x;
  gray[i] = (uchar)min(cdf[gray[i]], 255u);
}

kernel void color_histogram_equalize(TEXTURE_R(uint) input {{texture(0)}},
                                     device const uchar* gray {{buffer(0)}},
                                     TEXTURE_W(uint) output {{texture(1)}}{{gid2}}) {
  {{gid2_init}}
  const int x = (int)gid.x;
  const int y = (int)gid.y;
  const int width = (int)TEX_WIDTH(input);
  if (x >= width || y >= (int)TEX_HEIGHT(input)) return;
  const int4 p = CONVERT(int4, READ(uint, input, x, y));
  const int cb = (-5529 * p.x - 10855 * p.y + 16384 * p.z) >> 15;
  const int cr = (16384 * p.x - 13720 * p.y - 2664 * p.z) >> 15;
  const int yy = (int)gray[(size_t)y * width + x] * 32768;
  const uint4 out = MAKE(uint4, (uint)clamp((yy + 45941 * cr) >> 15, 0, 255),
                         (uint)clamp((yy - 11277 * cb - 23401 * cr) >> 15, 0, 255),
                         (uint)clamp((yy + 58065 * cb) >> 15, 0, 255), 255u);
  WRITE(uint, output, x, y, out);
}
