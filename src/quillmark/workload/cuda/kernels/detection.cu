// Face Detection over a fixed list of candidate windows. "square_image" writes
// the square of every sample into the second plane; "sum_horizontal" and
// "sum_vertical" turn a width x height plane in place into running sums along
// its rows and down its columns (modulo 2^32), one block per row or column, so
// that after both the plane is its inclusive integral table; "detect" runs the
// flattened cascade over candidate window i and writes 1 into output[i] when it
// passes every stage, 0 otherwise. The window arithmetic follows the CPU
// cascade: integer table differences, single-precision geometry and sums in the
// same order, strict stage thresholds.
#ifndef QM_KERNEL
#define QM_KERNEL extern "C" __global__
#endif
#ifndef QM_DYNAMIC_SHARED
#define QM_DYNAMIC_SHARED(type, name) extern __shared__ type name[]
#endif

struct Rect {
  int x1;
  int y1;
  int x2;
  int y2;
};

QM_KERNEL void square_image(const unsigned int* table, unsigned int* squared, int pixels) {
  const int stride = blockDim.x * gridDim.x;
  for (int i = blockIdx.x * blockDim.x + threadIdx.x; i < pixels; i += stride) {
    squared[i] = table[i] * table[i];
  }
}

// The inclusive running sum of `count` values of `line`, with the block's
// `threads` threads (thread `t` here): every thread scans one contiguous run,
// thread 0 the run totals, then every run adds the total of the runs before
// it. Every thread reaches every barrier.
__device__ void scan_line(unsigned int* line, unsigned int* totals, int count, int t, int threads) {
  const int run_length = (count + threads - 1) / threads;
  const int begin = t * run_length;
  const int end = begin + run_length < count ? begin + run_length : count;
  unsigned int running = 0;
  for (int i = begin; i < end; ++i) {
    running += line[i];
    line[i] = running;
  }
  if (begin < count) totals[t] = running;
  __syncthreads();
  if (t == 0) {
    const int runs = (count + run_length - 1) / run_length;
    for (int p = 1; p < runs; ++p) totals[p] += totals[p - 1];
  }
  __syncthreads();
  if (t > 0) {
    for (int i = begin; i < end; ++i) line[i] += totals[t - 1];
  }
  __syncthreads();
}

// One block per row (blockIdx.y), its threads along x; shared memory holds the
// row and the run totals, 2 x width values.
QM_KERNEL void sum_horizontal(unsigned int* table, int width, int height) {
  QM_DYNAMIC_SHARED(unsigned int, shared);
  const int row = blockIdx.y;
  if (row >= height) return;  // the whole block leaves: no barrier is split
  const int threads = blockDim.x;
  const int t = threadIdx.x;
  unsigned int* line = shared;
  unsigned int* totals = shared + width;
  unsigned int* p = table + (size_t)row * width;
  for (int i = t; i < width; i += threads) line[i] = p[i];
  __syncthreads();
  scan_line(line, totals, width, t, threads);
  for (int i = t; i < width; i += threads) p[i] = line[i];
}

// One block per column (blockIdx.x), its threads along y; shared memory holds
// the column and the run totals, 2 x height values.
QM_KERNEL void sum_vertical(unsigned int* table, int width, int height) {
  QM_DYNAMIC_SHARED(unsigned int, shared);
  const int column = blockIdx.x;
  if (column >= width) return;
  const int threads = blockDim.y;
  const int t = threadIdx.y;
  unsigned int* line = shared;
  unsigned int* totals = shared + height;
  for (int i = t; i < height; i += threads) line[i] = table[(size_t)i * width + column];
  __syncthreads();
  scan_line(line, totals, height, t, threads);
  for (int i = t; i < height; i += threads) table[(size_t)i * width + column] = line[i];
}

// Entry (r, c) of the exclusive table (the sum over rows below r and columns
// below c) read from the inclusive one; row 0 and column 0 are zero.
__device__ __forceinline__ unsigned int table_at(const unsigned int* table, int width, int r,
                                                 int c) {
  return (r == 0 || c == 0) ? 0u : table[(size_t)(r - 1) * width + (c - 1)];
}

// The sum over columns x1 .. x2 - 1 and rows y1 .. y2 - 1, modulo 2^32, read
// as a signed value.
__device__ __forceinline__ int box_sum(const unsigned int* table, int width, int x1, int y1, int x2,
                                       int y2) {
  return (int)(table_at(table, width, y2, x2) + table_at(table, width, y1, x1) -
               table_at(table, width, y2, x1) - table_at(table, width, y1, x2));
}

// A feature coordinate of the base window placed in a window scaled by `scale`.
__device__ __forceinline__ int placed(int v, float scale) {
  return scale == 1.0f ? v : (int)__fmul_rn((float)v, scale);
}

QM_KERNEL void detect(const unsigned int* sum, const unsigned int* squared, int width, int height,
                      int stage_count, const unsigned int* stage_sizes,
                      const float* stage_thresholds, unsigned int candidate_count,
                      const Rect* candidate_rects, int window_width, int window_height,
                      int rects_per_classifier, const Rect* rects, const float* rect_weights,
                      const float* classifier_thresholds, const float* classifier_weights,
                      unsigned char* output) {
  (void)height;
  (void)window_height;
  const unsigned int i = blockIdx.x * blockDim.x + threadIdx.x;
  if (i >= candidate_count) return;
  const Rect win = candidate_rects[i];
  const int ww = win.x2 - win.x1;
  const int wh = win.y2 - win.y1;
  const float area = (float)((long long)ww * wh);
  const float scale = __fdiv_rn((float)ww, (float)window_width);
  const float s = (float)box_sum(sum, width, win.x1, win.y1, win.x2, win.y2);
  const float q = (float)box_sum(squared, width, win.x1, win.y1, win.x2, win.y2);
  const float v = __fsub_rn(__fmul_rn(q, area), __fmul_rn(s, s));
  const float root = sqrtf(v);
  const float norm = root > 0.0f ? __fdiv_rn(1.0f, root) : 1.0f;

  int classifier = 0;
  unsigned char accepted = 1;
  for (int stage = 0; stage < stage_count && accepted; ++stage) {
    float total = 0.0f;
    const int end = classifier + (int)stage_sizes[stage];
    for (; classifier < end; ++classifier) {
      float f = 0.0f;
      for (int r = 0; r < rects_per_classifier; ++r) {
        const int index = classifier * rects_per_classifier + r;
        // A padding rectangle (all zero, weight 0) adds 0.
        const Rect rect = rects[index];
        const float value = (float)box_sum(
            sum, width, win.x1 + placed(rect.x1, scale), win.y1 + placed(rect.y1, scale),
            win.x1 + placed(rect.x2, scale), win.y1 + placed(rect.y2, scale));
        f = __fadd_rn(f, __fmul_rn(__fmul_rn(rect_weights[index], norm), value));
      }
      total = __fadd_rn(total, f >= classifier_thresholds[classifier]
                                   ? classifier_weights[2 * classifier + 1]
                                   : classifier_weights[2 * classifier]);
    }
    if (!(total > stage_thresholds[stage])) accepted = 0;
  }
  output[i] = accepted;
}
