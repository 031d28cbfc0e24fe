// The RAW workload. The mosaic is decoded on each worker's thread in initialize,
// outside the timing, and checked there: the PNG's geometry is outside input and
// decides how far process_raw reads.
#include "quillmark/workload/image/raw_workload.h"

#include <stdexcept>
#include <string>

#include "base/png_codec.h"
#include "quillmark/workload/image/raw_pipeline.h"

namespace quillmark {

// Each worker decodes the archive's PNG mosaic in initialize, checks its geometry and keeps a
// 16-bit copy in its own inputs_ slot. worker then runs process_raw on that slot into the matching
// outputs_ slot, so initialize must have run for a tid before worker does. compute_work counts
// pixels from worker 0's output times the worker count.
const char kRawWorkloadAsset[] = "workload/raw-workload.png";

std::unique_ptr<Workload> RawWorkload::factory(SectionType section,
                                               const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new RawWorkload(section, options));
}

RawWorkload::RawWorkload(SectionType section, const WorkloadOptions* options,
                         const std::string& asset)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      asset_(asset),
      inputs_(workers()),
      outputs_(workers()) {}

void RawWorkload::initialize(int tid) {
  Image<unsigned char> mosaic = PNGCodec::decompress(asset_, 1);
  // Rejecting an odd or too-small mosaic here makes the error name the asset and its size during
  // setup, before process_raw's own check would throw in the timed loop.
  if (mosaic.channels() != 1 || mosaic.width() < 2 || mosaic.height() < 2 ||
      mosaic.width() % 2 != 0 || mosaic.height() % 2 != 0) {
    throw std::runtime_error("RAW input \"" + asset_ + "\" is " + std::to_string(mosaic.width()) +
                             "x" + std::to_string(mosaic.height()) + " with " +
                             std::to_string(mosaic.channels()) +
                             " channel(s); it must be a 1-channel mosaic of even width and height");
  }
  inputs_[tid] = mosaic.convert_16bit();
}

void RawWorkload::worker(int tid) { outputs_[tid] = process_raw(inputs_[tid]); }

uint64_t RawWorkload::compute_work() const {
  // Every worker develops the same asset, so worker 0's size stands for all: a 4000 x 3000 output
  // with 8 workers gives 96,000,000 pixels.
  const Image<unsigned char>& out = outputs_[0];
  return static_cast<uint64_t>(out.width()) * static_cast<uint64_t>(out.height()) *
         static_cast<uint64_t>(workers());
}

}  // namespace quillmark
