// The vocabulary of the compute runtime: which back end (`ComputeAPI`) and which
// device of it (`ComputeDevice`). A ComputeDevice is three plain integers, so it
// crosses the backend's command line unchanged; it owns nothing and is meaningful
// only on the machine that made it. The back ends interpret its indexes.
#ifndef FERRITE_COMPUTE_DEVICE_H_
#define FERRITE_COMPUTE_DEVICE_H_

#include <cstdint>

enum ComputeAPI : int32_t {
  kComputeAPICUDA = 1,
  kComputeAPIMetal = 2,
  kComputeAPIOpenCL = 3,
  kComputeAPIOpenGL = 4,
  kComputeAPIRenderScript = 5,
  kComputeAPIVulkan = 6,
};

struct ComputeDevice {
  int32_t api;       // a ComputeAPI value
  int32_t platform;  // platform index within the API; -1 is the default platform
  int32_t device;    // device index within the platform; -1 is the default device
};

inline bool operator==(const ComputeDevice& a, const ComputeDevice& b) {
  return a.api == b.api && a.platform == b.platform && a.device == b.device;
}
inline bool operator!=(const ComputeDevice& a, const ComputeDevice& b) { return !(a == b); }

#endif  // FERRITE_COMPUTE_DEVICE_H_
