// Gaussian Blur: the separable blur of an RGBA picture in two passes over 8-bit
// integer textures, with edges replicated by the sampler (clamp to edge). Each
// pass sums its taps in order in single precision, as the CPU blur does; the
// horizontal pass stores rounded values in the intermediate texture, the
// vertical one truncates like the CPU. Alpha is opaque.
{{>workload/metal/prelude.metal}}
{{>workload/metal/upload.metal}}
{{#opencl}}
#pragma OPENCL FP_CONTRACT OFF
{{/}}

kernel void convolve_1d_horizontal(TEXTURE_S(uint) input {{texture(0)}},
                                   TEXTURE_W(uint) output {{texture(1)}},
                                   device const float* weights {{buffer(0)}},
                                   device const int* count {{buffer(1)}},
                                   SAMPLER edge {{sampler(0)}}{{gid2}}) {
  {{gid2_init}}
  const int x = (int)gid.x;
  const int y = (int)gid.y;
  if (x >= TEX_WIDTH(output) || y >= TEX_HEIGHT(output)) return;
  const int taps = count[0];
  const int r = taps / 2;
  float4 sum = MAKE(float4, 0.0f);
  for (int t = 0; t < taps; ++t) {
    sum += weights[t] * CONVERT(float4, SAMPLE(uint, input, edge, x + t - r, y));
  }
  uint4 out = CONVERT(uint4, clamp(rint(sum), 0.0f, 255.0f));
  out.w = 255;
  WRITE(uint, output, x, y, out);
}

kernel void convolve_1d_vertical(TEXTURE_S(uint) input {{texture(0)}},
                                 TEXTURE_W(uint) output {{texture(1)}},
                                 device const float* weights {{buffer(0)}},
                                 device const int* count {{buffer(1)}},
                                 SAMPLER edge {{sampler(0)}}{{gid2}}) {
  {{gid2_init}}
  const int x = (int)gid.x;
  const int y = (int)gid.y;
  if (x >= TEX_WIDTH(output) || y >= TEX_HEIGHT(output)) return;
  const int taps = count[0];
  const int r = taps / 2;
  float4 sum = MAKE(float4, 0.0f);
  for (int t = 0; t < taps; ++t) {
    sum += weights[t] * CONVERT(float4, SAMPLE(uint, input, edge, x, y + t - r));
  }
  uint4 out = CONVERT(uint4, clamp(trunc(sum), 0.0f, 255.0f));
  out.w = 255;
  WRITE(uint, output, x, y, out);
}
