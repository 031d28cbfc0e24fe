// The Memory Copy workload.
#include "quillmark/workload/memory/memory_copy_workload.h"

#include <cstring>

#include "base/gadget/linux_system.h"
#include "quillmark/workload/memory/memory_copy_trace.h"
#include "quillmark/workload/memory/memory_sizing.h"

namespace quillmark {

// bytes_ is computed from span_, so it relies on span_ being declared, and therefore initialized,
// before bytes_ in the class. The buffer vectors start with one empty pointer per worker until
// initialize fills them.
MemoryCopyWorkload::MemoryCopyWorkload(SectionType section, const WorkloadOptions* options,
                                       size_t blocks, int passes)
    : CPUWorkload(section, options, CPUWorkload::memory_governor),
      blocks_(blocks),
      span_(memory_copy_size()),
      bytes_(span_ * blocks),
      passes_(passes),
      sources_(workers()),
      destinations_(workers()) {
  // The trace is built on first use; here, not inside the first timed iteration.
  memory_copy_parameters();
}

MemoryCopyWorkload::~MemoryCopyWorkload() = default;

std::unique_ptr<Workload> MemoryCopyWorkload::factory(SectionType section,
                                                      const WorkloadOptions* options) {
  const MemoryCopySizing sizing = memory_copy_sizing(gadget::memory_size());
  return std::unique_ptr<Workload>(
      new MemoryCopyWorkload(section, options, sizing.blocks, sizing.passes));
}

int MemoryCopyWorkload::workload_id() const { return kWorkloadMemoryCopy; }

WorkloadUnit MemoryCopyWorkload::units() const { return kUnitBytesSecond; }

void MemoryCopyWorkload::initialize(int tid) {
  // This must run for a tid before reset or worker touches its buffers, because both dereference
  // these pointers.
  sources_[tid].reset(new unsigned char[bytes_]);
  destinations_[tid].reset(new unsigned char[bytes_]);
  std::memset(sources_[tid].get(), 0xAA, bytes_);
  std::memset(destinations_[tid].get(), 0x55, bytes_);
}

// Only the destination is refilled; the source keeps its 0xAA pattern from initialize across
// iterations.
void MemoryCopyWorkload::reset(int tid) { std::memset(destinations_[tid].get(), 0x55, bytes_); }

void MemoryCopyWorkload::worker(int tid) {
  const unsigned char* source = sources_[tid].get();
  unsigned char* destination = destinations_[tid].get();
  for (int pass = 0; pass < passes_; ++pass) {
    for (size_t k = 0; k < blocks_; ++k) {
      // Block k starts at k x span_, so the last block (k = blocks_ - 1) ends exactly at bytes_.
      memory_copy(source + k * span_, destination + k * span_);
    }
  }
}

uint64_t MemoryCopyWorkload::compute_work() const {
  // workers() is widened first so the whole product is 64-bit. For example, 4 workers, 100 MiB
  // buffers and 8 passes give 4 x 100 MiB x 8 x 2 = 6400 MiB.
  return static_cast<uint64_t>(workers()) * bytes_ * static_cast<uint64_t>(passes_) * 2;
}

}  // namespace quillmark
