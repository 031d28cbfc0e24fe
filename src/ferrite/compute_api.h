// The front door of the compute runtime: which back ends this machine can run,
// their display names, and every per-device question (list, validity, name)
// dispatched to the back end that owns the device (CUDA, Metal or OpenCL). The
// back ends build their device lists on first use without locks, so the first
// probe must not run on two threads at once.
#ifndef FERRITE_COMPUTE_API_H_
#define FERRITE_COMPUTE_API_H_

#include <string>
#include <vector>

#include "ferrite/compute_device.h"

// Always OpenCL.
ComputeAPI default_compute_api();
// CUDA, Metal, OpenCL (in that order) for those with a usable device.
std::vector<ComputeAPI> available_compute_apis();
bool is_compute_api_available(ComputeAPI api);
// The display name; std::out_of_range for a value outside 1..6.
std::string compute_api_name(ComputeAPI api);
std::vector<ComputeDevice> available_compute_devices(ComputeAPI api);
std::string compute_device_description(const ComputeDevice& device);
bool is_valid_compute_device(const ComputeDevice& device);
// Looks at api and platform only; platform -1 counts as 0.
bool is_valid_compute_platform(const ComputeDevice& device);

#endif  // FERRITE_COMPUTE_API_H_
