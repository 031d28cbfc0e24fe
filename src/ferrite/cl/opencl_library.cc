// OpenCL device selection over the platform and device queries of platform.h.
#include "ferrite/cl/opencl_library.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "base/address_space.h"
#include "base/environment_setting.h"
#include "base/logging.h"
#include "base/string_util.h"

namespace ferrite {

namespace {

// CL_DEVICE_BOARD_NAME_AMD (cl_ext.h); other vendors refuse it with CL_INVALID_VALUE.
constexpr cl_device_info kDeviceBoardNameAMD = 0x4038;
// The kernels' atomics need at least 64 MiB blocks; smaller devices are not offered.
constexpr cl_ulong kMinimumMaxAllocation = 67108863;

const std::vector<std::string>& required_extensions() {
  static const std::vector<std::string> extensions = {"cl_khr_local_int32_base_atomics",
                                                      "cl_khr_global_int32_extended_atomics"};
  return extensions;
}

// -1 stands for index 0; any other negative index is refused (-1 returned).
int resolve_index(int index) {
  if (index == -1) return 0;
  return index < 0 ? -1 : index;
}

// What a failed runtime call says in a start problem: "clGetDeviceIDs failed
// with CL_OUT_OF_HOST_MEMORY (-6)".
std::string failure_text(const RuntimeError& e) {
  return std::string(e.what()) + " failed with " + e.err_str() + " (" + std::to_string(e.err()) +
         ")";
}

// How long a trial start of the runtime may take (pocl compiles nothing then).
constexpr std::chrono::seconds kTrialDeadline{60};

std::string mebibytes(uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Starts the runtime in a child process, which lists the devices and reports.
// Empty when it did; else why not.
std::string trial_start() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::string();
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return std::string();
  }
  if (child == 0) {
    // What the runtime prints on its way down would only confuse: the parent
    // says what happened.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    char report[160] = "";
    try {
      const bool found = !detail::scan_opencl_devices().empty();
      // The runtime must start with room to spare: a start that only just fits
      // here may not fit in the parent, whose runtime threads reserve their
      // memory arenas in an order no run repeats; and a runtime that leaves no
      // room to compile can run no workload anyway.
      const uint64_t limit = base::address_space_limit();
      const uint64_t used = base::mapped_bytes();
      if (found && limit != 0 && used + kOpenCLCompilerReserve > limit) {
        snprintf(report, sizeof report, "it would leave %llu MiB",
                 static_cast<unsigned long long>((limit > used ? limit - used : 0) >> 20));
      }
    } catch (const RuntimeError& e) {
      snprintf(report, sizeof report, "%s", failure_text(e).c_str());
    } catch (...) {
      snprintf(report, sizeof report, "listing its devices failed");
    }
    const size_t length = std::strlen(report) + 1;
    _exit(write(fds[1], report, length) == static_cast<ssize_t>(length) ? 0 : 1);
  }
  close(fds[1]);
  std::string report;
  bool whole = false;
  const auto until = std::chrono::steady_clock::now() + kTrialDeadline;
  while (!whole) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    struct pollfd ready = {fds[0], POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[160];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    report.append(buffer, static_cast<size_t>(n));
    whole = !report.empty() && report.back() == '\0';
  }
  close(fds[0]);
  int status = 0;
  if (!whole) kill(child, SIGKILL);
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (whole && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    report.pop_back();
    return report;
  }
  if (!whole && WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL) {
    return std::string("it ended with signal ") + std::to_string(WTERMSIG(status)) + " (" +
           strsignal(WTERMSIG(status)) + ")";
  }
  return whole ? "it did not report" : "it did not answer within a minute";
}

// The start problem's message for the user, for a limit of `limit` bytes.
std::string start_problem_text(uint64_t limit, const std::string& reason) {
  return "The OpenCL runtime could not start under the address-space limit (ulimit -v) of " +
         mebibytes(limit) + " and leave the " + mebibytes(kOpenCLCompilerReserve) +
         " it needs for compiling kernels: " + reason +
         ". Raise the limit, or run without one, to use OpenCL.";
}

// Why the runtime cannot be started in this process; empty when it can. Only an
// address-space limit (ulimit -v) is a reason: starting the runtime maps
// hundreds of MiB (pocl: its compiler and a scheduler thread per processor), and
// where that fails one runtime reports no device while another ends the process.
// So under a limit the runtime is tried first in a child process with the same
// limit and the same mappings, and is started here only when it started there.
// Set once by the first call, and again by the device scan when the runtime,
// having started in the trial, then fails to start here.
std::string& start_problem() {
  static std::string problem = [] {
    const uint64_t limit = base::address_space_limit();
    if (limit == 0) return std::string();
    const std::string reason = trial_start();
    return reason.empty() ? reason : start_problem_text(limit, reason);
  }();
  return problem;
}

}  // namespace

bool initialize_opencl() {
  // pocl sets HWLOC_PLUGINS_PATH=/dev/null when it starts, on whichever thread
  // first asks for a device (in the desktop application, a worker). Adding a
  // variable reallocates the environment table, which another thread reading
  // the environment at that moment (getenv, or a child's environment being
  // copied) may read after it was freed. Made here, on the thread that starts
  // the program before its workers exist, pocl's own setenv later only replaces
  // the value in place.
  static std::once_flag once;
  std::call_once(once, [] { setenv(kHwlocPluginsVariable, "/dev/null", 0); });
  return true;
}

std::string opencl_start_problem() { return start_problem(); }

bool parse_opencl_device_types(const char* setting, cl_device_type* types) {
  enum { kGPU, kAll };
  int meaning = kGPU;
  if (!base::read_setting_word(setting, kGPU, {{"gpu", kGPU}, {"all", kAll}}, &meaning)) {
    return false;
  }
  *types = meaning == kAll ? CL_DEVICE_TYPE_ALL : CL_DEVICE_TYPE_GPU;
  return true;
}

cl_device_type opencl_device_type() {
  const char* setting = std::getenv("QUILLMARK_OPENCL_DEVICE_TYPES");
  cl_device_type types = CL_DEVICE_TYPE_GPU;
  if (!parse_opencl_device_types(setting, &types)) {
    // The backend refuses such a value at start; elsewhere the default stands.
    static std::once_flag warned;
    std::call_once(warned, [setting] {
      QM_LOG(kWarning) << "QUILLMARK_OPENCL_DEVICE_TYPES=\"" << setting
                       << "\" is neither all nor gpu; only GPUs are offered";
    });
  }
  return types;
}

namespace detail {

bool meets_device_requirements(const std::string& version,
                               const std::function<std::string()>& extensions,
                               const std::function<cl_ulong()>& max_mem_alloc_size) {
  int major = 0;
  int minor = 0;
  if (std::sscanf(version.c_str(), "OpenCL %d.%d", &major, &minor) != 2) return false;
  if (major == 1 && minor == 0) {
    const std::string offered = extensions();
    for (const std::string& extension : required_extensions()) {
      if (offered.find(extension) == std::string::npos) return false;
    }
  }
  return max_mem_alloc_size() > kMinimumMaxAllocation;
}

std::vector<ComputeDevice> scan_opencl_devices() {
  std::vector<ComputeDevice> found;
  const std::vector<Platform> platforms = Platform::platforms();
  for (size_t p = 0; p < platforms.size(); ++p) {
    const size_t count = platforms[p].devices(opencl_device_type()).size();
    for (size_t d = 0; d < count; ++d) {
      ComputeDevice candidate{kComputeAPIOpenCL, static_cast<int32_t>(p), static_cast<int32_t>(d)};
      if (is_valid_opencl_device(candidate)) found.push_back(candidate);
    }
  }
  return found;
}

}  // namespace detail

std::vector<ComputeDevice> available_opencl_devices() {
  static std::vector<ComputeDevice> devices;
  static bool initialized = false;
  if (!initialized) {
    std::string failure;
    try {
      if (start_problem().empty()) devices = detail::scan_opencl_devices();
    } catch (const RuntimeError& e) {
      // The error's WARNING line is the trace; a half-scanned list is not offered.
      devices.clear();
      failure = failure_text(e);
    }
    // Near the limit the trial may start while the runtime here cannot: that is
    // the limit's doing, not a machine without a device.
    const uint64_t limit = base::address_space_limit();
    if (limit != 0 && devices.empty() && start_problem().empty()) {
      start_problem() = start_problem_text(
          limit,
          failure.empty() ? "it listed no device here, though it did in a trial process" : failure);
    }
    initialized = true;
  }
  return devices;
}

bool is_valid_opencl_device(const ComputeDevice& device) {
  if (device.api != kComputeAPIOpenCL) return false;
  const int platform_index = resolve_index(device.platform);
  if (platform_index < 0) return false;
  const std::vector<Platform> platforms = Platform::platforms();
  if (static_cast<size_t>(platform_index) >= platforms.size()) return false;
  const int device_index = resolve_index(device.device);
  if (device_index < 0) return false;
  const std::vector<Device> devices = platforms[platform_index].devices(opencl_device_type());
  if (static_cast<size_t>(device_index) >= devices.size()) return false;
  const Device& handle = devices[device_index];
  return detail::meets_device_requirements(
      handle.device_info<std::string>(CL_DEVICE_VERSION),
      [&handle] { return handle.device_info<std::string>(CL_DEVICE_EXTENSIONS); },
      [&handle] { return handle.device_info<cl_ulong>(CL_DEVICE_MAX_MEM_ALLOC_SIZE); });
}

std::string opencl_device_description(const ComputeDevice& compute_device) {
  QM_ASSERT(is_valid_opencl_device(compute_device));
  const Device device = opencl_device(compute_device);
  try {
    return device.device_info<std::string>(kDeviceBoardNameAMD);
  } catch (const RuntimeError&) {
    // Not an AMD device: its own name is the display name.
  }
  return device.device_info<std::string>(CL_DEVICE_NAME);
}

Platform opencl_platform(const ComputeDevice& device) {
  QM_ASSERT(is_valid_opencl_device(device));
  const int index = resolve_index(device.platform);
  const std::vector<Platform> platforms = Platform::platforms();
  if (index < 0 || static_cast<size_t>(index) >= platforms.size()) {
    throw RuntimeError(CL_INVALID_PLATFORM, "clGetPlatformIDs");
  }
  return platforms[index];
}

Device opencl_device(const ComputeDevice& device) {
  QM_ASSERT(is_valid_opencl_device(device));
  const Platform platform = opencl_platform(device);
  const int index = resolve_index(device.device);
  const std::vector<Device> devices = platform.devices(opencl_device_type());
  if (index < 0 || static_cast<size_t>(index) >= devices.size()) {
    throw RuntimeError(CL_INVALID_DEVICE, "clGetDeviceIDs");
  }
  return devices[index];
}

}  // namespace ferrite
