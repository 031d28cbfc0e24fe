// The Memory Bandwidth workload.
#include "quillmark/workload/memory/memory_bandwidth_workload.h"

#include <algorithm>
#include <new>

#include "base/cpu_features.h"
#include "base/gadget/linux_system.h"
#include "base/logging.h"
#include "quillmark/workload/memory/memory_sizing.h"
#include "quillmark/workload/memory/stream.h"

namespace quillmark {

MemoryBandwidthWorkload::MemoryBandwidthWorkload(SectionType section,
                                                 const WorkloadOptions* options, size_t floats,
                                                 size_t passes)
    : CPUWorkload(section, options, CPUWorkload::memory_governor),
      floats_(floats),
      passes_(passes),
      scalar_(3.0f),
      sources_(workers()),
      destinations_(workers()) {
  // stream_avx_scale checks that the length is a multiple of 32.
  QM_CHECK(floats % 32 == 0);
}

MemoryBandwidthWorkload::~MemoryBandwidthWorkload() = default;

std::unique_ptr<Workload> MemoryBandwidthWorkload::factory(SectionType section,
                                                           const WorkloadOptions* options) {
  // The array length and pass count depend on the machine's memory size.
  const MemoryBandwidthSizing sizing = memory_bandwidth_sizing(gadget::memory_size());
  return std::unique_ptr<Workload>(
      new MemoryBandwidthWorkload(section, options, sizing.floats, sizing.passes));
}

int MemoryBandwidthWorkload::workload_id() const { return kWorkloadMemoryBandwidth; }

WorkloadUnit MemoryBandwidthWorkload::units() const { return kUnitBytesSecond; }

void MemoryBandwidthWorkload::initialize(int tid) {
  // Uses 32-byte alignment, which stream_avx_scale requires of both arrays.
  sources_[tid].reset(base::alloc<float>(floats_, 32));
  destinations_[tid].reset(base::alloc<float>(floats_, 32));
  // If either allocation fails, a bad_alloc is thrown, and any buffer that did succeed stays owned
  // by its slot.
  if (!sources_[tid] || !destinations_[tid]) throw std::bad_alloc();
  float* a = sources_[tid].get();
  for (size_t i = 0; i < floats_; ++i) a[i] = 1.0f;
  // Touched here so the first timed pass does not also fault its pages in.
  std::fill_n(destinations_[tid].get(), floats_, 0.0f);
}

// Nothing to restore, because a never changes and every pass overwrites all of c.
void MemoryBandwidthWorkload::reset(int /*tid*/) {}

void MemoryBandwidthWorkload::worker(int tid) {
  const float* a = sources_[tid].get();
  float* c = destinations_[tid].get();
  for (size_t pass = 0; pass < passes_; ++pass) {
    // The features are tested on every pass: the AVX kernel is tried first, then the SSE2 kernel
    // when SSE is available, then the portable kernel.
    if (base::is_avx_available()) {
      stream_avx_scale(a, c, scalar_, floats_);
    } else if (base::is_sse_available()) {
      stream_sse2_scale(a, c, scalar_, floats_);
    } else {
      stream_scale(a, c, scalar_, floats_);
    }
  }
}

uint64_t MemoryBandwidthWorkload::compute_work() const {
  // Each pass reads 4 bytes and writes 4 bytes per float; 2^25 floats, 4 passes and 2 workers give
  // 2 x 33554432 x 4 x 8 = 2147483648 bytes.
  return static_cast<uint64_t>(workers()) * floats_ * passes_ * 8;
}

}  // namespace quillmark
