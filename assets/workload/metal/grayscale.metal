// Grayscale: the luma of an RGBA picture, (9798 R + 19235 G + 3735 B) >> 15 as the
// CPU conversion computes it, written back as grey RGB with opaque alpha. Both
// textures hold normalised 8-bit channels.
{{>workload/metal/prelude.metal}}
{{>workload/metal/upload.metal}}

kernel void grayscale1x8(TEXTURE_R(float) input {{texture(0)}},
                         TEXTURE_W(float) output {{texture(1)}}{{gid2}}) {
  {{gid2_init}}
  const int x = (int)gid.x;
  const int y = (int)gid.y;
  if (x >= TEX_WIDTH(output) || y >= TEX_HEIGHT(output)) return;
  const float4 p = READ(float, input, x, y);
  const uint r = (uint)rint(p.x * 255.0f);
  const uint g = (uint)rint(p.y * 255.0f);
  const uint b = (uint)rint(p.z * 255.0f);
  const float luma = (float)((9798u * r + 19235u * g + 3735u * b) >> 15) / 255.0f;
  WRITE(float, output, x, y, MAKE(float4, luma, luma, luma, 1.0f));
}
