// The backend program's command line. Two families of forms:
//   "--backend" "--test" | "--cpu" | "--compute" | "--battery" [...]
//       started by the desktop application: frames on standard input and output;
//   "--argv0" <launcher path> [user arguments]  (or no family switch at all)
//       the console form a terminal user runs through the launcher.
// Every switch and every value is a separate argument; "-1" is a value.
#ifndef BACKEND_BACKEND_COMMAND_H_
#define BACKEND_BACKEND_COMMAND_H_

#include <stdexcept>
#include <string>
#include <vector>

namespace backend {

enum class RunKind { kProbe, kCPU, kCompute, kBattery };

struct BackendCommand {
  bool frames = false;    // "--backend": talk frames with the application
  bool console = false;   // "--argv0" or a direct start from a terminal
  bool launched = false;  // "--argv0" given: the console launcher started this program
  std::string argv0;      // the launcher's path in the console form (may be empty)
  RunKind kind = RunKind::kCPU;
  bool help = false;
  bool version = false;
  int iterations = 0;       // 0: the run's default
  int workers = 0;          // 0: the governors' choice
  int memory_workers = 0;   // 0: the governors' choice
  int compute_api_id = -1;  // -1: the first API with a device
  int compute_platform_id = -1;
  int compute_device_id = -1;
  double workload_gap = -1;       // seconds between workloads; < 0: the default
  std::vector<int> workload_ids;  // empty: every workload the run offers
  int section = 0;                // console CPU run: 1 or 2 for that section only
  std::string save_path;          // console: where the result file goes
  bool battery_partial = false;
  int dim_screen = -1;  // -1 unset, 0 off, 1 on
};

// A command line no form accepts; what() is a one-line hint.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the arguments after argv[0]. Throws UsageError.
BackendCommand parse_backend_command(const std::vector<std::string>& args);

// The settings of the environment the backend reads (QUILLMARK_PIN_WORKERS,
// QUILLMARK_OPENCL_DEVICE_TYPES, QUILLMARK_METAL_BACKING): empty when each is
// absent or spelled as its reader accepts, else a one-line hint naming the
// setting and its value.
std::string environment_problem();

// The console form's help text.
std::string console_usage(const std::string& program);

}  // namespace backend

#endif  // BACKEND_BACKEND_COMMAND_H_
