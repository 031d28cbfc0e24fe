// DeviceMemoryTally: what a piece of code asks the compute runtime for in device
// memory (OpenCL buffers and images, and the Metal-style layer's buffers and
// textures on its OpenCL backing), counted while it runs on one thread.
//
// A runtime that runs on the processor (pocl) keeps every buffer's storage in
// this process: it maps a block of the buffer's size when the buffer is created
// from host data, and otherwise only when a command first uses it. Under an
// address-space limit (ulimit -v) that late mapping can fail deep inside the
// runtime, which then ends the process instead of reporting an error; so the
// compute runner counts what a workload created before any of its commands run,
// and refuses a workload whose deferred mappings cannot fit.
//
// Tallies nest: the innermost live tally of the creating thread counts, and an
// outer one receives its counts when it goes. Creations on a thread without a
// tally are not counted.
#ifndef FERRITE_DEVICE_MEMORY_TALLY_H_
#define FERRITE_DEVICE_MEMORY_TALLY_H_

#include <cstdint>

namespace ferrite {

class DeviceMemoryTally {
 public:
  // Starts counting the creations of this thread.
  DeviceMemoryTally();
  // Stops counting; an enclosing tally takes over what this one counted.
  ~DeviceMemoryTally();

  DeviceMemoryTally(const DeviceMemoryTally&) = delete;
  DeviceMemoryTally& operator=(const DeviceMemoryTally&) = delete;

  // Called by every creation of device memory: `bytes` of storage, `filled`
  // when the object was created from host data (a processor runtime maps it at
  // once) rather than left for the runtime to map when it is first used.
  static void count(uint64_t bytes, bool filled);

  // Bytes of every object created under this tally.
  uint64_t bytes() const { return filled_ + deferred_; }
  // Bytes of the objects created without host data.
  uint64_t deferred_bytes() const { return deferred_; }
  // How many objects were created.
  uint64_t objects() const { return objects_; }

 private:
  uint64_t filled_ = 0;
  uint64_t deferred_ = 0;
  uint64_t objects_ = 0;
  DeviceMemoryTally* outer_;
};

}  // namespace ferrite

#endif  // FERRITE_DEVICE_MEMORY_TALLY_H_
