// Forward complex FFT of independent power-of-two blocks of n values (negative
// exponent, no scaling), in three steps: "reorder" copies every block into the
// work buffer in bit-reversed order, "fft8" does the butterflies of spans 2, 4
// and 8 in local memory (four values per work-item, two work-items per 8-point
// group, so the work-group width must be even), and each "fft" dispatch does
// the butterflies of one span over all blocks with the n / 2 twiddles.
#pragma OPENCL FP_CONTRACT OFF

// The index bits of j below n (a power of two) in reverse order.
uint reverse_bits(uint j, uint n) {
  uint r = 0;
  for (uint bit = n >> 1; bit != 0; bit >>= 1) {
    r = (r << 1) | (j & 1u);
    j >>= 1;
  }
  return r;
}

__kernel void reorder(__global const float2* input, __global float2* work, int count, int n) {
  const uint i = get_global_id(0);
  if (i >= (uint)count) return;
  const uint block = i & ~((uint)n - 1u);
  const uint j = i - block;
  work[block + reverse_bits(j, (uint)n)] = input[i];
}

float2 times_minus_i(float2 v) { return (float2)(v.y, -v.x); }

float2 times(float2 a, float2 b) { return (float2)(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x); }

__kernel void fft8(__global float2* work, __local float2* tile, int quarters) {
  const uint g = get_global_id(0);
  const uint l = get_local_id(0);
  const bool active = g < (uint)quarters;
  float2 v0 = (float2)(0.0f, 0.0f), v1 = v0, v2 = v0, v3 = v0;
  if (active) {
    v0 = work[4 * g];
    v1 = work[4 * g + 1];
    v2 = work[4 * g + 2];
    v3 = work[4 * g + 3];
  }
  // Span 2.
  float2 a0 = v0 + v1, a1 = v0 - v1, a2 = v2 + v3, a3 = v2 - v3;
  // Span 4: twiddles 1 and -i.
  const float2 t3 = times_minus_i(a3);
  tile[4 * l] = a0 + a2;
  tile[4 * l + 2] = a0 - a2;
  tile[4 * l + 1] = a1 + t3;
  tile[4 * l + 3] = a1 - t3;
  barrier(CLK_LOCAL_MEM_FENCE);
  // Span 8: the even work-item of a pair takes butterflies 0 and 1, the odd one 2 and 3.
  const uint base = 4 * (l & ~1u);
  const uint m = 2 * (l & 1u);
  const float h = 0.70710677f;
  const float2 w[4] = {(float2)(1.0f, 0.0f), (float2)(h, -h), (float2)(0.0f, -1.0f),
                       (float2)(-h, -h)};
  const float2 x0 = tile[base + m], y0 = times(w[m], tile[base + m + 4]);
  const float2 x1 = tile[base + m + 1], y1 = times(w[m + 1], tile[base + m + 5]);
  barrier(CLK_LOCAL_MEM_FENCE);
  tile[base + m] = x0 + y0;
  tile[base + m + 4] = x0 - y0;
  tile[base + m + 1] = x1 + y1;
  tile[base + m + 5] = x1 - y1;
  barrier(CLK_LOCAL_MEM_FENCE);
  if (active) {
    work[4 * g] = tile[4 * l];
    work[4 * g + 1] = tile[4 * l + 1];
    work[4 * g + 2] = tile[4 * l + 2];
    work[4 * g + 3] = tile[4 * l + 3];
  }
}

// One butterfly of span `span` per work-item: it joins two transforms of span / 2
// values into one of span values.
__kernel void fft(int count, int span, int n, __global const float2* twiddles,
                  __global float2* work) {
  const uint i = get_global_id(0);
  if (i >= (uint)count / 2) return;
  const uint half_span = (uint)span / 2;
  const uint group = i / half_span;
  const uint m = i - group * half_span;
  const uint a = group * (uint)span + m;
  const uint b = a + half_span;
  const float2 t = times(twiddles[m * ((uint)n / (uint)span)], work[b]);
  const float2 x = work[a];
  work[a] = x + t;
  work[b] = x - t;
}
