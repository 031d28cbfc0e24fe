// Selects the Metal layer's OpenCL backing for a test process, as a user does
// with QUILLMARK_METAL_BACKING=opencl, admitting CPU OpenCL devices too. The
// layer reads the setting once, at its first device query, so every test of a
// suite calls this before anything asks for Metal devices.
#ifndef TESTS_QUILLMARK_WORKLOAD_METAL_METAL_TEST_SUPPORT_H_
#define TESTS_QUILLMARK_WORKLOAD_METAL_METAL_TEST_SUPPORT_H_

#include <stdlib.h>

#include "ferrite/compute_device.h"
#include "ferrite/metal/metal_layer.h"
#include "quillmark/options.h"

namespace test_support {

// True when a Metal device exists; the options then name the first one.
inline bool use_opencl_backing(quillmark::WorkloadOptions* options) {
  setenv(metal_layer::kBackingVariable, metal_layer::kOpenCLBacking, 1);
  setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 0);
  if (metal_layer::MTLCopyAllDevices().empty()) return false;
  options->compute_device = ComputeDevice{kComputeAPIMetal, 0, 0};
  return true;
}

}  // namespace test_support

#endif  // TESTS_QUILLMARK_WORKLOAD_METAL_METAL_TEST_SUPPORT_H_
