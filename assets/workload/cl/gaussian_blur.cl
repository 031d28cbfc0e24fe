// Gaussian Blur: the separable blur of an RGBA picture in two passes over
// images, with edges replicated by the sampler. Each pass sums its taps in order
// in single precision, as the CPU blur does; the horizontal pass stores rounded
// bytes in the intermediate image, the vertical one truncates like the CPU.
#pragma OPENCL FP_CONTRACT OFF

__constant sampler_t kEdgeSampler =
    CLK_NORMALIZED_COORDS_FALSE | CLK_ADDRESS_CLAMP_TO_EDGE | CLK_FILTER_NEAREST;

__kernel void convolve_1d_horizontal(__read_only image2d_t input, __write_only image2d_t output,
                                     __global const float* weights, int taps) {
  const int x = get_global_id(0);
  const int y = get_global_id(1);
  if (x >= get_image_width(output) || y >= get_image_height(output)) return;
  const int r = taps / 2;
  float4 sum = (float4)(0.0f);
  for (int t = 0; t < taps; ++t) {
    const float4 v = convert_float4(read_imageui(input, kEdgeSampler, (int2)(x + t - r, y)));
    sum += weights[t] * v;
  }
  uint4 out = convert_uint4_sat_rte(sum);
  out.w = 255;
  write_imageui(output, (int2)(x, y), out);
}

__kernel void convolve_1d_vertical(__read_only image2d_t input, __write_only image2d_t output,
                                   __global const float* weights, int taps) {
  const int x = get_global_id(0);
  const int y = get_global_id(1);
  if (x >= get_image_width(output) || y >= get_image_height(output)) return;
  const int r = taps / 2;
  float4 sum = (float4)(0.0f);
  for (int t = 0; t < taps; ++t) {
    const float4 v = convert_float4(read_imageui(input, kEdgeSampler, (int2)(x, y + t - r)));
    sum += weights[t] * v;
  }
  uint4 out = convert_uint4_sat_rtz(sum);
  out.w = 255;
  write_imageui(output, (int2)(x, y), out);
}
