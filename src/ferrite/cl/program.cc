// Program creation, building and kernel lookup.
#include "ferrite/cl/program.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "base/logging.h"
#include "ferrite/cl/build_lock.h"
#include "ferrite/cl/exception.h"

namespace ferrite {

Program::Program(Context& context, const std::string& source) {
  const char* text = source.c_str();
  const size_t length = source.size();
  cl_int err = CL_SUCCESS;
  cl_program program = clCreateProgramWithSource(context.handle(), 1, &text, &length, &err);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clCreateProgramWithSource");
  handle_ = program;
}

namespace {

// How often a build that failed without a word from the compiler is tried.
constexpr int kBuildAttempts = 3;

// The program's build log for `id`; empty when it has none or cannot be read.
// The log queries only decorate a report: their own failures are ignored.
std::string build_log(cl_program program, cl_device_id id) {
  size_t size = 0;
  if (clGetProgramBuildInfo(program, id, CL_PROGRAM_BUILD_LOG, 0, nullptr, &size) != CL_SUCCESS ||
      size == 0) {
    return std::string();
  }
  std::vector<char> buffer(size + 1, '\0');
  clGetProgramBuildInfo(program, id, CL_PROGRAM_BUILD_LOG, size, buffer.data(), nullptr);
  return buffer.data();
}

}  // namespace

bool Program::says_nothing(const std::string& log) {
  size_t line_start = 0;
  while (line_start < log.size()) {
    size_t end = log.find('\n', line_start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(line_start, end - line_start);
    line_start = end + 1;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // pocl's own summary of a failed build, added whatever the cause.
    if (line.rfind("Device ", 0) == 0 && line.size() >= std::strlen(kFailedBuildLine) &&
        line.compare(line.size() - std::strlen(kFailedBuildLine), std::string::npos,
                     kFailedBuildLine) == 0) {
      continue;
    }
    return false;
  }
  return true;
}

void Program::build(const Device& device, const std::string& options) {
  cl_device_id id = device.id();
  std::string log;
  cl_int err = CL_SUCCESS;
  for (int attempt = 1; attempt <= kBuildAttempts; ++attempt) {
    {
      const BuildLock lock;
      err = clBuildProgram(handle_, 1, &id, options.c_str(), nullptr, nullptr);
    }
    if (err == CL_SUCCESS) return;
    log = build_log(handle_, id);
    // A compiler error says what is wrong, and trying again cannot mend it. A
    // failure without a word from the compiler came from the runtime's kernel
    // cache, which another program may have been filling at that moment: by
    // the next try it is whole.
    if (err != CL_BUILD_PROGRAM_FAILURE || !says_nothing(log) || attempt == kBuildAttempts) break;
    QM_LOG(kWarning) << "clBuildProgram failed with " << opencl_error_name(err)
                     << " and no compiler message; building again (attempt " << attempt + 1
                     << " of " << kBuildAttempts << ")";
    std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
  }
  QM_LOG(kError) << log;
  throw BuildError(err, "clBuildProgram", log);
}

Kernel Program::kernel(const std::string& name) {
  cl_int err = CL_SUCCESS;
  cl_kernel kernel = clCreateKernel(handle_, name.c_str(), &err);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clCreateKernel");
  return Kernel(kernel);
}

}  // namespace ferrite
