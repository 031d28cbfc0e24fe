// The sizing table of the memory workloads.
#include "quillmark/workload/memory/memory_sizing.h"

#include "quillmark/workload/memory/memory_copy_trace.h"

namespace quillmark {

namespace {

constexpr uint64_t kGiB = 1073741824ull;
constexpr size_t kMiB = 1048576;

}  // namespace

MemoryCopySizing memory_copy_sizing(uint64_t memory_bytes) {
  // 25 MiB worth of trace spans, rounded up to a multiple of 4.
  size_t blocks = (25 * kMiB) / memory_copy_size();
  // This rounds up to a multiple of 4: 13 becomes 16, and 12 stays 12.
  blocks = (blocks + 3) & ~size_t{3};
  if (memory_bytes >= 4 * kGiB) return {4 * blocks, 8};
  // Above 2 GiB - 1 means at least 2 GiB. Across the three rows, blocks x passes stays at 32 times
  // the base block count.
  if (memory_bytes > 2 * kGiB - 1) return {2 * blocks, 16};
  return {blocks, 32};
}

MemoryLatencySizing memory_latency_sizing(uint64_t memory_bytes) {
  // bytes x steps is the same in every row: 200 x 2000000 = 100 x 4000000 = 50 x 8000000
  // MiB-steps.
  if (memory_bytes > 2 * kGiB - 1) return {200 * kMiB, 2000000};
  if (memory_bytes > kGiB - 1) return {100 * kMiB, 4000000};
  return {50 * kMiB, 8000000};
}

MemoryBandwidthSizing memory_bandwidth_sizing(uint64_t memory_bytes) {
  // 20971520 floats is 80 MiB per array, and floats x passes is 167772160 in both rows.
  if (memory_bytes >= kGiB) return {20971520, 8};
  return {10485760, 16};
}

void calculate_latency_size_iterations(unsigned long long megabytes, size_t* bytes, int* steps) {
  // 2048 MiB and 1024 MiB are the 2 GiB and 1 GiB thresholds of memory_latency_sizing, and they
  // give the same sizes.
  if (megabytes >= 2048) {
    *bytes = 200 * kMiB;
    *steps = 2000000;
  } else if (megabytes >= 1024) {
    *bytes = 100 * kMiB;
    *steps = 4000000;
  } else {
    *bytes = 50 * kMiB;
    *steps = 8000000;
  }
}

}  // namespace quillmark
