// The CUDA driver, loaded at run time. The system is not linked against it:
// initialize_cuda() opens the driver library once per process, resolves the 194
// entry points of cuda_entry_points.inc into the ptr_ pointers below and calls
// cuInit(0). A machine without the driver runs everything else normally and
// reports CUDA as unavailable. The CUDA device list, validity test, names, device
// handles and PTX modules are here too. Nothing here takes a lock: the first
// initialize_cuda() and the first available_cuda_devices() must not race.
#ifndef FERRITE_CUDA_CUDA_LIBRARY_H_
#define FERRITE_CUDA_CUDA_LIBRARY_H_

#include <string>
#include <vector>

#include "ferrite/compute_device.h"
#include "ferrite/cuda/cuda_common.h"
#include "ferrite/cuda/cuda_driver_api.h"

// The driver's entry points as resolved by initialize_cuda(), named after the
// API name without its version suffix (ptr_cuCtxCreate for cuCtxCreate_v2). Null
// until resolved; a pointer resolved before a failure keeps its value.
extern "C" {
#define QM_CUDA_ENTRY(symbol, name, params, args) \
  extern QM_CUDA_HIDDEN CUresult(*ptr_##name) params;
#include "ferrite/cuda/cuda_entry_points.inc"
#undef QM_CUDA_ENTRY
}

// The driver library initialize_cuda() opens ("libcuda.so.1"). Tests point it at
// a fake driver; it takes effect only before the first initialize_cuda().
void set_cuda_library_path(const std::string& path);

// True when the driver is loaded and has accepted cuInit(0). The first call
// decides for the life of the process; later calls return the stored outcome.
// Never throws.
bool initialize_cuda();

// How many entry-point pointers are set (0 to 194).
int resolved_cuda_entry_points();

// The usable CUDA devices {1, 0, ordinal}, scanned once after the driver loaded.
std::vector<ComputeDevice> available_cuda_devices();
// Whether `compute_device` names a usable CUDA device (not of capability 1.0).
// A device or attribute query the driver refuses throws CUDAError.
bool is_valid_cuda_device(const ComputeDevice& compute_device);
// The driver's handle of the device (-1 ordinals mean 0).
CUdevice cuda_device(const ComputeDevice& compute_device);
// The driver's name of the device.
std::string cuda_device_description(const ComputeDevice& compute_device);
// Loads the PTX module asset `name` + "_64.ptx" into the current context; the
// caller owns the module.
CUmodule cuda_module(const std::string& name);

#endif  // FERRITE_CUDA_CUDA_LIBRARY_H_
