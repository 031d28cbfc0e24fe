// Face Detection over a fixed list of candidate windows. "square_image" writes
// the square of every sample into the squares buffer; "sum_horizontal" and
// "sum_vertical" turn a width x height buffer in place into running sums along
// its rows and down its columns (modulo 2^32), one threadgroup per row or
// column, so that after both the buffer is its inclusive integral table;
// "detect" runs the flattened cascade over window k and writes 1 into
// results[k] when it passes every stage, 0 otherwise. The window arithmetic
// follows the CPU cascade: integer table differences, single-precision
// geometry and sums in the same order, strict stage thresholds. Sizes and
// counts come in one-value buffers.
{{>workload/metal/prelude.metal}}
{{>workload/metal/upload.metal}}
{{#opencl}}
#pragma OPENCL FP_CONTRACT OFF
{{/}}

typedef struct {
  int x1;
  int y1;
  int x2;
  int y2;
} Rect;

// The grid is padded to whole threadgroups: threads past the last sample
// write nothing.
kernel void square_image(device const uint* image {{buffer(0)}},
                         device uint* squares {{buffer(1)}},
                         device const int* width_value {{buffer(2)}},
                         device const int* height_value {{buffer(3)}}{{gid1}}) {
  {{gid1_init}}
  if ((size_t)gid >= (size_t)width_value[0] * (size_t)height_value[0]) return;
  squares[gid] = image[gid] * image[gid];
}

// The inclusive running sum of `count` values of `line`, with the
// threadgroup's `threads` threads (thread `t` here): every thread scans one
// contiguous run, thread 0 the run totals, then every run adds the total of the
// runs before it. Every thread reaches every barrier.
void scan_line(threadgroup uint* line, threadgroup uint* totals, int count, int t, int threads) {
  const int run_length = (count + threads - 1) / threads;
  const int begin = t * run_length;
  const int end = min(begin + run_length, count);
  uint running = 0;
  for (int i = begin; i < end; ++i) {
    running += line[i];
    line[i] = running;
  }
  if (begin < count) totals[t] = running;
  BARRIER();
  if (t == 0) {
    const int runs = (count + run_length - 1) / run_length;
    for (int p = 1; p < runs; ++p) totals[p] += totals[p - 1];
  }
  BARRIER();
  if (t > 0) {
    for (int i = begin; i < end; ++i) line[i] += totals[t - 1];
  }
  BARRIER();
}

// One threadgroup per row (its position in y), its threads along x.
kernel void sum_horizontal(device uint* table {{buffer(0)}},
                           device const int* width_value {{buffer(1)}},
                           device const int* height_value {{buffer(2)}},
                           threadgroup uint* line {{threadgroup(0)}},
                           threadgroup uint* totals {{threadgroup(1)}}{{lid2}}{{tgid2}}{{tsize2}}) {
  {{lid2_init}}
  {{tgid2_init}}
  {{tsize2_init}}
  const int width = width_value[0];
  const int row = (int)tgid.y;
  if (row >= height_value[0]) return;  // the whole threadgroup leaves together
  const int threads = (int)tsize.x;
  const int t = (int)lid.x;
  device uint* p = table + (size_t)row * width;
  for (int i = t; i < width; i += threads) line[i] = p[i];
  BARRIER();
  scan_line(line, totals, width, t, threads);
  for (int i = t; i < width; i += threads) p[i] = line[i];
}

// One threadgroup per column (its position in x), its threads along y.
kernel void sum_vertical(device uint* table {{buffer(0)}},
                         device const int* width_value {{buffer(1)}},
                         device const int* height_value {{buffer(2)}},
                         threadgroup uint* line {{threadgroup(0)}},
                         threadgroup uint* totals {{threadgroup(1)}}{{lid2}}{{tgid2}}{{tsize2}}) {
  {{lid2_init}}
  {{tgid2_init}}
  {{tsize2_init}}
  const int width = width_value[0];
  const int height = height_value[0];
  const int column = (int)tgid.x;
  if (column >= width) return;
  const int threads = (int)tsize.y;
  const int t = (int)lid.y;
  for (int i = t; i < height; i += threads) line[i] = table[(size_t)i * width + column];
  BARRIER();
  scan_line(line, totals, height, t, threads);
  for (int i = t; i < height; i += threads) table[(size_t)i * width + column] = line[i];
}

// Entry (r, c) of the exclusive table (the sum over rows below r and columns
// below c) read from the inclusive one; row 0 and column 0 are zero.
uint table_at(device const uint* table, int width, int r, int c) {
  return (r == 0 || c == 0) ? 0u : table[(size_t)(r - 1) * width + (c - 1)];
}

// The sum over columns x1 .. x2 - 1 and rows y1 .. y2 - 1, modulo 2^32, read
// as a signed value.
int box_sum(device const uint* table, int width, int x1, int y1, int x2, int y2) {
  return (int)(table_at(table, width, y2, x2) + table_at(table, width, y1, x1) -
               table_at(table, width, y2, x1) - table_at(table, width, y1, x2));
}

// A feature coordinate of the base window placed in a window scaled by `scale`.
int placed(int v, float scale) { return scale == 1.0f ? v : (int)((float)v * scale); }

kernel void detect(device const uint* sum {{buffer(0)}},
                   device const uint* squared {{buffer(1)}},
                   device const int* width_value {{buffer(2)}},
                   device const int* height_value {{buffer(3)}},
                   device const uint* stage_count_value {{buffer(4)}},
                   device const uint* stage_sizes {{buffer(5)}},
                   device const float* stage_thresholds {{buffer(6)}},
                   device const int* window_count_value {{buffer(7)}},
                   device const Rect* windows {{buffer(8)}},
                   device const int* window_width_value {{buffer(9)}},
                   device const int* window_height_value {{buffer(10)}},
                   device const uint* rects_per_feature_value {{buffer(11)}},
                   device const Rect* rects {{buffer(12)}},
                   device const float* weights {{buffer(13)}},
                   device const float* node_thresholds {{buffer(14)}},
                   device const float2* leaves {{buffer(15)}},
                   device uchar* results {{buffer(16)}}{{gid1}}) {
  {{gid1_init}}
  if ((int)gid >= window_count_value[0]) return;
  const int width = width_value[0];
  const int stage_count = (int)stage_count_value[0];
  const int rects_per_feature = (int)rects_per_feature_value[0];
  const Rect win = windows[gid];
  const int ww = win.x2 - win.x1;
  const int wh = win.y2 - win.y1;
  // Both factors are exact in single precision, so the product rounds once,
  // as the CPU's conversion of the integer product does.
  const float area = (float)ww * (float)wh;
  const float scale = (float)ww / (float)window_width_value[0];
  const float s = (float)box_sum(sum, width, win.x1, win.y1, win.x2, win.y2);
  const float q = (float)box_sum(squared, width, win.x1, win.y1, win.x2, win.y2);
  const float v = q * area - s * s;
  const float root = sqrt(v);
  const float norm = root > 0.0f ? 1.0f / root : 1.0f;

  int classifier = 0;
  uchar accepted = 1;
  for (int stage = 0; stage < stage_count && accepted != 0; ++stage) {
    float total = 0.0f;
    const int end = classifier + (int)stage_sizes[stage];
    for (; classifier < end; ++classifier) {
      float f = 0.0f;
      for (int r = 0; r < rects_per_feature; ++r) {
        const int index = classifier * rects_per_feature + r;
        // A padding rectangle (all zero, weight 0) adds 0.
        const Rect rect = rects[index];
        const float value = (float)box_sum(
            sum, width, win.x1 + placed(rect.x1, scale), win.y1 + placed(rect.y1, scale),
            win.x1 + placed(rect.x2, scale), win.y1 + placed(rect.y2, scale));
        f = f + (weights[index] * norm) * value;
      }
      const float2 leaf = leaves[classifier];
      total = total + (f >= node_thresholds[classifier] ? leaf.y : leaf.x);
    }
    if (!(total > stage_thresholds[stage])) accepted = 0;
  }
  results[gid] = accepted;
}
