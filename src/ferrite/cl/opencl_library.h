// OpenCL device selection: which OpenCL devices a compute run may use, their
// display names and the handles behind a ComputeDevice {3, platform, device}.
//
// Eligible devices are GPUs. Setting QUILLMARK_OPENCL_DEVICE_TYPES=all in the
// environment admits every device type as well (CPU implementations such as pocl),
// which is how machines without a GPU, tests and CI exercise the OpenCL path. The
// setting is read when a device type is needed; set it before the first query.
#ifndef FERRITE_CL_OPENCL_LIBRARY_H_
#define FERRITE_CL_OPENCL_LIBRARY_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ferrite/cl/exception.h"
#include "ferrite/cl/opencl.h"
#include "ferrite/cl/platform.h"
#include "ferrite/compute_device.h"

namespace ferrite {

// Always true: OpenCL is linked. Prepares the environment variable the runtime
// sets when it starts (kHwlocPluginsVariable, to /dev/null unless it has a
// value), so that the runtime, started later on a worker thread, never adds a
// variable while other threads read the environment. Call it before other
// threads start.
bool initialize_opencl();
// The variable pocl sets when it starts.
constexpr char kHwlocPluginsVariable[] = "HWLOC_PLUGINS_PATH";

// The device types a ComputeDevice's `device` index counts through:
// CL_DEVICE_TYPE_GPU, or CL_DEVICE_TYPE_ALL with QUILLMARK_OPENCL_DEVICE_TYPES=all.
cl_device_type opencl_device_type();

// Reads a QUILLMARK_OPENCL_DEVICE_TYPES value by the settings' rule
// (base/environment_setting.h): "all" admits every device type, "gpu" and no
// value only GPUs. False for anything else, *types left alone.
bool parse_opencl_device_types(const char* setting, cl_device_type* types);

// The address space a processor OpenCL runtime (pocl) needs free to build a
// program or a kernel, beyond what stays mapped afterwards. Measured with pocl
// 3.1 from an empty kernel cache: the first build in a process keeps about 110
// MiB; making one workload (its builds and host data) took 106 to 234 MiB, and
// running it (the tuner's kernels, the FFT library's own buffers) peaked 11 to
// 65 MiB above that and its deferred device memory.
constexpr uint64_t kOpenCLCompilerReserve = uint64_t{256} << 20;

// Why the OpenCL runtime is not started in this process, as a message for the
// user; empty when nothing stands in the way. Under an address-space limit
// (ulimit -v) the runtime is first started in a child process (once per
// process, up to a minute), because a runtime that cannot map what it needs may
// end the whole process; when it fails there, it is never started here. A
// start there that leaves less than kOpenCLCompilerReserve under the limit
// counts as failed: the runtime could compile nothing, and two starts differ
// (their threads' allocator arenas) by more than nothing. Near the
// limit it may start there and still fail here, where more is mapped by then:
// the device scan (available_opencl_devices) then records why, so the caller
// names the limit rather than a machine without a device.
std::string opencl_start_problem();

// The usable devices, scanned once per process (the first call must not race).
// Never throws: an OpenCL error during the scan leaves the list empty for good,
// and a runtime that cannot start (opencl_start_problem()) leaves it empty
// without being started.
std::vector<ComputeDevice> available_opencl_devices();

// Whether `device` names a usable OpenCL device. OpenCL query failures are thrown.
bool is_valid_opencl_device(const ComputeDevice& device);

// The board name for AMD devices, otherwise CL_DEVICE_NAME.
std::string opencl_device_description(const ComputeDevice& compute_device);

// The handles behind a ComputeDevice (-1 indexes mean 0). An index outside the
// platform or device list throws RuntimeError (CL_INVALID_PLATFORM or
// CL_INVALID_DEVICE) after the soft-assertion line.
Platform opencl_platform(const ComputeDevice& device);
Device opencl_device(const ComputeDevice& device);

namespace detail {

// The scan behind available_opencl_devices, without the cache; throws what the
// queries throw.
std::vector<ComputeDevice> scan_opencl_devices();

// The per-device tests that follow the index checks: the version text must read
// "OpenCL <major>.<minor>"; a 1.0 device must offer the required atomics
// extensions; the largest allocation must be at least 64 MiB. The extension and
// allocation facts are fetched only when the earlier tests pass.
bool meets_device_requirements(const std::string& version,
                               const std::function<std::string()>& extensions,
                               const std::function<cl_ulong()>& max_mem_alloc_size);

}  // namespace detail

}  // namespace ferrite

#endif  // FERRITE_CL_OPENCL_LIBRARY_H_
