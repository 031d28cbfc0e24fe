// How the three memory workloads size their buffers from the machine's physical
// memory: larger machines get larger buffers and fewer passes, so that every size
// stays far beyond the caches without exhausting a small machine.
#ifndef QUILLMARK_WORKLOAD_MEMORY_MEMORY_SIZING_H_
#define QUILLMARK_WORKLOAD_MEMORY_MEMORY_SIZING_H_

#include <cstddef>
#include <cstdint>

namespace quillmark {

struct MemoryCopySizing {
  size_t blocks;  // trace spans per buffer
  int passes;     // replays of every block per iteration
};

struct MemoryLatencySizing {
  size_t bytes;  // buffer per worker
  int steps;     // dependent loads per iteration
};

struct MemoryBandwidthSizing {
  size_t floats;  // floats per array
  size_t passes;  // scale kernel calls per iteration
};

// memory_bytes is the installed physical memory (0 when unknown: the smallest sizes).
MemoryCopySizing memory_copy_sizing(uint64_t memory_bytes);
MemoryLatencySizing memory_latency_sizing(uint64_t memory_bytes);
MemoryBandwidthSizing memory_bandwidth_sizing(uint64_t memory_bytes);

// The latency table for a memory size in MiB (thresholds 1024 and 2048).
void calculate_latency_size_iterations(unsigned long long megabytes, size_t* bytes, int* steps);

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_MEMORY_MEMORY_SIZING_H_
