// The records that frame a benchmark run. DriverOptions is what the desktop
// application fills in for one backend run (its backend driver turns it into the
// backend's switches); WorkloadOptions is what the backend program hands to every
// workload it creates, and what the runners read at every iteration. Also the
// default run constants and the battery benchmark kinds.
#ifndef QUILLMARK_OPTIONS_H_
#define QUILLMARK_OPTIONS_H_

#include <atomic>
#include <cstdint>
#include <string>

#include "ferrite/cl/platform.h"
#include "ferrite/compute_device.h"

namespace quillmark {

enum BatteryBenchmarkType : int {
  kBatteryFullDischarge = 0,
  kBatteryPartialDischarge = 1,
};

// The GUI-side options of one backend run; each field feeds one backend switch.
struct DriverOptions {
  DriverOptions();

  int iterations;           // "--iterations"; 0 = the backend's default for the run
  int workers;              // "--workers"; 0 = the governors' choice
  int memory_workers;       // "--memory-workers" (CPU runs)
  int compute_api_id;       // "--compute-api-id", a ComputeAPI value; -1 none
  int compute_device_id;    // "--compute-device-id"; -1 none
  int compute_platform_id;  // "--compute-platform-id"; -1 the default platform
  BatteryBenchmarkType battery_benchmark_type;  // "--battery" ["partial"]
  bool dim_screen;                              // "--dim-screen" "on" / "off"
  std::string save_path;                        // "--save"
};

// The cancel flag a runner reads: a single byte another thread sets to non-zero.
using CancelFlag = std::atomic<uint8_t>;

// What every workload is built with. The backend program fills it and keeps it
// alive, unchanged but for the cancel flag, while any workload made with it lives.
struct WorkloadOptions {
  int32_t iterations = 0;      // timed iterations per workload; 0 (or less) runs none
  int32_t workers = 0;         // multi-core worker threads asked for; 0 = governor's choice
  int32_t memory_workers = 0;  // the same for the memory workloads
  // Non-zero stops the runners before their next iteration; null: cannot be cancelled.
  const CancelFlag* cancel = nullptr;
  ComputeDevice compute_device = {-1, -1, -1};  // the device of a GPU run
  ferrite::Device opencl_device;                // its OpenCL handle, for the OpenCL workloads
  // Developer option only: empty means every OpenCL workload takes its kernel
  // source from the asset archive; otherwise this whole file is read as the kernel
  // source. The backend never fills it from its command line or any other
  // outside input, since it decides which code runs on the device.
  std::string kernel_source_path;

  // Whether the cancel flag is set (one atomic byte load).
  bool cancelled() const { return cancel != nullptr && cancel->load() != 0; }
};

// Localised "battery_full_discharge" (0), "battery_partial_discharge" (1), else
// the text of "unknown".
std::string battery_benchmark_type_string(BatteryBenchmarkType type);

int default_cpu_iterations();      // 5
int default_compute_iterations();  // 20
int default_workload_gap();        // 2 (seconds between workloads)

}  // namespace quillmark

#endif  // QUILLMARK_OPTIONS_H_
