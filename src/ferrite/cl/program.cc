// Program creation, building and kernel lookup.
#include "ferrite/cl/program.h"

#include <vector>

#include "base/logging.h"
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

void Program::build(const Device& device, const std::string& options) {
  cl_device_id id = device.id();
  const cl_int err = clBuildProgram(handle_, 1, &id, options.c_str(), nullptr, nullptr);
  if (err == CL_SUCCESS) return;
  // The log queries only decorate the report: their own failures are ignored and
  // the build's code is what the caller gets.
  size_t size = 0;
  std::string log;
  if (clGetProgramBuildInfo(handle_, id, CL_PROGRAM_BUILD_LOG, 0, nullptr, &size) == CL_SUCCESS &&
      size > 0) {
    std::vector<char> buffer(size + 1, '\0');
    clGetProgramBuildInfo(handle_, id, CL_PROGRAM_BUILD_LOG, size, buffer.data(), nullptr);
    log = buffer.data();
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
