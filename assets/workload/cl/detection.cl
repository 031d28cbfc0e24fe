// Face detection over a fixed list of candidate windows. "square_image" squares
// every sample; "sum_horizontal" and "sum_vertical" turn a W x H plane in place
// into its inclusive integral table (running sums along the rows, then along the
// columns, modulo 2^32), one work-group per row or column; "detect" runs the
// flattened cascade over window k and writes 1 into results[k] when it passes
// every stage. The window arithmetic follows the CPU cascade: integer table
// differences, single-precision geometry and sums in the same order, strict
// stage thresholds.
#pragma OPENCL FP_CONTRACT OFF

typedef struct {
  int x1, y1, x2, y2;
} Rect;

__kernel void square_image(__global const uint* samples, __global uint* squares) {
  const size_t i = get_global_id(0);
  squares[i] = samples[i] * samples[i];
}

// The inclusive running sum of `count` values in `line`, using the work-group:
// every work-item scans one contiguous run, one work-item scans the run
// totals, then every run adds the total of the runs before it.
void scan_line(__local uint* line, __local uint* totals, int count) {
  const int items = get_local_size(0) * get_local_size(1);
  const int t = get_local_id(0) + get_local_id(1);  // one of the two is always 0
  const int run_length = (count + items - 1) / items;
  const int begin = t * run_length;
  const int end = min(begin + run_length, count);
  uint running = 0;
  for (int i = begin; i < end; ++i) {
    running += line[i];
    line[i] = running;
  }
  if (begin < count) totals[t] = running;
  barrier(CLK_LOCAL_MEM_FENCE);
  if (t == 0) {
    const int runs = (count + run_length - 1) / run_length;
    for (int p = 1; p < runs; ++p) totals[p] += totals[p - 1];
  }
  barrier(CLK_LOCAL_MEM_FENCE);
  if (t > 0) {
    for (int i = begin; i < end; ++i) line[i] += totals[t - 1];
  }
  barrier(CLK_LOCAL_MEM_FENCE);
}

__kernel void sum_horizontal(__global uint* plane, int width, int height, __local uint* line,
                             __local uint* totals) {
  const size_t row = get_group_id(1);
  const int items = get_local_size(0);
  const int t = get_local_id(0);
  __global uint* p = plane + row * width;
  for (int i = t; i < width; i += items) line[i] = p[i];
  barrier(CLK_LOCAL_MEM_FENCE);
  scan_line(line, totals, width);
  for (int i = t; i < width; i += items) p[i] = line[i];
}

__kernel void sum_vertical(__global uint* plane, int width, int height, __local uint* line,
                           __local uint* totals) {
  const size_t column = get_group_id(0);
  const int items = get_local_size(1);
  const int t = get_local_id(1);
  for (int i = t; i < height; i += items) line[i] = plane[(size_t)i * width + column];
  barrier(CLK_LOCAL_MEM_FENCE);
  scan_line(line, totals, height);
  for (int i = t; i < height; i += items) plane[(size_t)i * width + column] = line[i];
}

// Entry (r, c) of the exclusive table (the sum over rows below r and columns
// below c) read from the inclusive one; row 0 and column 0 are zero.
uint table_at(__global const uint* table, int width, int r, int c) {
  return (r == 0 || c == 0) ? 0u : table[(size_t)(r - 1) * width + (c - 1)];
}

int box_sum(__global const uint* table, int width, int x1, int y1, int x2, int y2) {
  return (int)(table_at(table, width, y2, x2) + table_at(table, width, y1, x1) -
               table_at(table, width, y2, x1) - table_at(table, width, y1, x2));
}

// A feature coordinate of the base window placed in a window scaled by `scale`.
int placed(int v, float scale) { return scale == 1.0f ? v : (int)((float)v * scale); }

__kernel void detect(__global const uint* sum, __global const uint* squared, int width, int height,
                     int stage_count, __global const uint* stage_sizes,
                     __global const float* stage_thresholds, int window_count,
                     __global const Rect* windows, int2 window_size, int rects_per_classifier,
                     __global const Rect* rects, __global const float* weights,
                     __global const float* classifier_thresholds,
                     __global const float2* leaves, __global uchar* results) {
  const int k = get_global_id(0);
  if (k >= window_count) return;
  const Rect win = windows[k];
  const int ww = win.x2 - win.x1;
  const int wh = win.y2 - win.y1;
  const float area = (float)((long)ww * wh);
  const float scale = (float)ww / (float)window_size.x;
  const float s = (float)box_sum(sum, width, win.x1, win.y1, win.x2, win.y2);
  const float q = (float)box_sum(squared, width, win.x1, win.y1, win.x2, win.y2);
  const float v = q * area - s * s;
  const float root = sqrt(v);
  const float norm = root > 0.0f ? 1.0f / root : 1.0f;

  int classifier = 0;
  uchar accepted = 1;
  for (int stage = 0; stage < stage_count && accepted; ++stage) {
    float total = 0.0f;
    const int end = classifier + (int)stage_sizes[stage];
    for (; classifier < end; ++classifier) {
      float f = 0.0f;
      for (int r = 0; r < rects_per_classifier; ++r) {
        const int index = classifier * rects_per_classifier + r;
        // A padding rectangle (all zero, weight 0) adds 0.
        const Rect rect = rects[index];
        const float weight = weights[index];
        const float value = (float)box_sum(
            sum, width, win.x1 + placed(rect.x1, scale), win.y1 + placed(rect.y1, scale),
            win.x1 + placed(rect.x2, scale), win.y1 + placed(rect.y2, scale));
        f = f + (weight * norm) * value;
      }
      const float2 leaf = leaves[classifier];
      total = total + (f >= classifier_thresholds[classifier] ? leaf.y : leaf.x);
    }
    if (!(total > stage_thresholds[stage])) accepted = 0;
  }
  results[k] = accepted;
}
