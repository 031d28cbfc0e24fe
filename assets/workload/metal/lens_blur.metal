// Depth of Field: every output pixel is the truncated integer mean of the colour
// pixels in a square window whose radius grows with the pixel's distance from
// the focal depth (STRENGTH x |depth - FOCUS| / 510), shrunk at the borders.
// Alpha is copied from the colour pixel. All textures hold 8-bit integers.
{{>workload/metal/prelude.metal}}
{{>workload/metal/upload.metal}}

#define FOCUS 128
#define STRENGTH 31

kernel void lens_blur(TEXTURE_R(uint) colour {{texture(0)}},
                      TEXTURE_W(uint) output {{texture(1)}},
                      TEXTURE_R(uint) depth {{texture(2)}}{{gid2}}) {
  {{gid2_init}}
  const int x = (int)gid.x;
  const int y = (int)gid.y;
  const int width = (int)TEX_WIDTH(output);
  const int height = (int)TEX_HEIGHT(output);
  if (x >= width || y >= height) return;
  const int d = (int)READ(uint, depth, x, y).x;
  const int radius = STRENGTH * abs(d - FOCUS) / 510;
  const int y0 = max(0, y - radius);
  const int y1 = min(height - 1, y + radius);
  const int x0 = max(0, x - radius);
  const int x1 = min(width - 1, x + radius);
  uint4 sum = MAKE(uint4, 0u);
  for (int wy = y0; wy <= y1; ++wy) {
    for (int wx = x0; wx <= x1; ++wx) sum += READ(uint, colour, wx, wy);
  }
  const uint m = (uint)((y1 - y0 + 1) * (x1 - x0 + 1));
  uint4 out = sum / m;
  out.w = READ(uint, colour, x, y).w;
  WRITE(uint, output, x, y, out);
}
