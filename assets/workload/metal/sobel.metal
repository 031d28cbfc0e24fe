// Sobel: the grey plane of a packed RGBA picture (one 32-bit word per pixel, red
// in the low byte), then the 3 x 3 Sobel magnitude |a| + |b| saturated to 255,
// with a zero border. Both steps follow the CPU filter's integer arithmetic (its
// grey weights are 9798, 19235 and 3736). Grey and output rows are `stride`
// bytes apart.
{{>workload/metal/prelude.metal}}
{{>workload/metal/upload.metal}}

kernel void grayscale_uint_buffer(device const uint* input {{buffer(0)}},
                                  device uchar* gray {{buffer(1)}},
                                  BYTES(int) width {{buffer(2)}},
                                  BYTES(int) height {{buffer(3)}},
                                  BYTES(int) input_pixels {{buffer(4)}},
                                  BYTES(int) stride {{buffer(5)}}{{gid2}}) {
  {{gid2_init}}
  const int x = (int)gid.x;
  const int y = (int)gid.y;
  if (x >= width || y >= height) return;
  const uint p = input[(size_t)y * input_pixels + x];
  const uint r = p & 0xffu;
  const uint g = (p >> 8) & 0xffu;
  const uint b = (p >> 16) & 0xffu;
  gray[(size_t)y * stride + x] = (uchar)((9798u * r + 19235u * g + 3736u * b) >> 15);
}

kernel void sobel_buffer(device const uchar* gray {{buffer(0)}},
                         device uchar* output {{buffer(1)}},
                         BYTES(int) width {{buffer(2)}},
                         BYTES(int) height {{buffer(3)}},
                         BYTES(int) stride {{buffer(4)}}{{gid2}}) {
  {{gid2_init}}
  const int x = (int)gid.x;
  const int y = (int)gid.y;
  if (x >= width || y >= height) return;
  const size_t i = (size_t)y * stride + x;
  if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
    output[i] = 0;
    return;
  }
  device const uchar* t = gray + i - stride;
  device const uchar* m = gray + i;
  device const uchar* b = gray + i + stride;
  const int a = (t[-1] + 2 * m[-1] + b[-1]) - (t[1] + 2 * m[1] + b[1]);
  const int c = (t[-1] + 2 * t[0] + t[1]) - (b[-1] + 2 * b[0] + b[1]);
  output[i] = (uchar)min((int)(abs(a) + abs(c)), 255);
}
