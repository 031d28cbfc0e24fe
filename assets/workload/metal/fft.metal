// Forward complex FFT of independent power-of-two blocks of n values (negative
// exponent, no scaling), in three steps: "reorder" copies every block into the
// output buffer in bit-reversed order, "fft8" does the butterflies of spans 2,
// 4 and 8 in place with threadgroup memory (four values per thread, two threads
// per 8-point group, so the threadgroup width must be even), and each "fft"
// dispatch does the butterflies of one span over all blocks with the n / 2
// twiddles.
{{>workload/metal/prelude.metal}}
{{>workload/metal/upload.metal}}
{{#opencl}}
#pragma OPENCL FP_CONTRACT OFF
{{/}}

// The index bits of j below n (a power of two) in reverse order.
uint reversed_index(uint j, uint n) {
  uint r = 0;
  for (uint bit = n >> 1; bit != 0; bit >>= 1) {
    r = (r << 1) | (j & 1u);
    j >>= 1;
  }
  return r;
}

float2 times_minus_i(float2 v) { return MAKE(float2, v.y, -v.x); }

float2 times(float2 a, float2 b) {
  return MAKE(float2, a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x);
}

kernel void reorder(device const float2* input {{buffer(0)}}, BYTES(uint) n {{buffer(1)}},
                    BYTES(uint) count {{buffer(2)}}, device float2* output {{buffer(3)}}{{gid1}}) {
  {{gid1_init}}
  if (gid >= count) return;
  const uint block = gid & ~(n - 1u);
  output[block + reversed_index(gid - block, n)] = input[gid];
}

kernel void fft8(device float2* work {{buffer(0)}}, BYTES(uint) quarters {{buffer(1)}},
                 threadgroup float2* tile {{threadgroup(0)}}{{gid1}}{{lid1}}) {
  {{gid1_init}}
  {{lid1_init}}
  const bool active = gid < quarters;
  float2 v0 = MAKE(float2, 0.0f, 0.0f);
  float2 v1 = v0;
  float2 v2 = v0;
  float2 v3 = v0;
  if (active) {
    v0 = work[4 * gid];
    v1 = work[4 * gid + 1];
    v2 = work[4 * gid + 2];
    v3 = work[4 * gid + 3];
  }
  // Span 2.
  const float2 a0 = v0 + v1;
  const float2 a1 = v0 - v1;
  const float2 a2 = v2 + v3;
  const float2 a3 = v2 - v3;
  // Span 4: twiddles 1 and -i.
  const float2 t3 = times_minus_i(a3);
  tile[4 * lid] = a0 + a2;
  tile[4 * lid + 2] = a0 - a2;
  tile[4 * lid + 1] = a1 + t3;
  tile[4 * lid + 3] = a1 - t3;
  BARRIER();
  // Span 8: the even thread of a pair takes butterflies 0 and 1, the odd one 2 and 3.
  const uint base = 4 * (lid & ~1u);
  const uint m = 2 * (lid & 1u);
  const float h = 0.70710677f;
  const float2 w[4] = {MAKE(float2, 1.0f, 0.0f), MAKE(float2, h, -h), MAKE(float2, 0.0f, -1.0f),
                       MAKE(float2, -h, -h)};
  const float2 x0 = tile[base + m];
  const float2 y0 = times(w[m], tile[base + m + 4]);
  const float2 x1 = tile[base + m + 1];
  const float2 y1 = times(w[m + 1], tile[base + m + 5]);
  BARRIER();
  tile[base + m] = x0 + y0;
  tile[base + m + 4] = x0 - y0;
  tile[base + m + 1] = x1 + y1;
  tile[base + m + 5] = x1 - y1;
  BARRIER();
  if (active) {
    work[4 * gid] = tile[4 * lid];
    work[4 * gid + 1] = tile[4 * lid + 1];
    work[4 * gid + 2] = tile[4 * lid + 2];
    work[4 * gid + 3] = tile[4 * lid + 3];
  }
}

// One butterfly of span `span` per thread: it joins two transforms of span / 2
// values into one of span values.
kernel void fft(BYTES(uint) count {{buffer(0)}}, BYTES(uint) span {{buffer(1)}},
                BYTES(uint) n {{buffer(2)}}, device const float2* twiddles {{buffer(3)}},
                device float2* work {{buffer(4)}}{{gid1}}) {
  {{gid1_init}}
  if (gid >= count / 2) return;
  const uint half_span = span / 2;
  const uint group = gid / half_span;
  const uint m = gid - group * half_span;
  const uint a = group * span + m;
  const uint b = a + half_span;
  const float2 t = times(twiddles[m * (n / span)], work[b]);
  const float2 x = work[a];
  work[a] = x + t;
  work[b] = x - t;
}
