// Run option defaults and the battery kind texts.
#include "quillmark/options.h"

#include "base/string_table.h"

namespace quillmark {

// -1 marks no compute API, device or platform chosen. Zeros leave iterations and worker counts to
// the backend, and save_path starts empty.
DriverOptions::DriverOptions()
    : iterations(0),
      workers(0),
      memory_workers(0),
      compute_api_id(-1),
      compute_device_id(-1),
      compute_platform_id(-1),
      battery_benchmark_type(kBatteryFullDischarge),
      dim_screen(false) {}

std::string battery_benchmark_type_string(BatteryBenchmarkType type) {
  // Any value other than the two kinds keeps this key, so a text lookup is always made.
  const char* key = "unknown";
  if (type == kBatteryFullDischarge) {
    key = "battery_full_discharge";
  } else if (type == kBatteryPartialDischarge) {
    key = "battery_partial_discharge";
  }
  return StringTable::instance()->get_string(key, "", "", "", "");
}

int default_cpu_iterations() { return 5; }
int default_compute_iterations() { return 20; }
int default_workload_gap() { return 2; }

}  // namespace quillmark
