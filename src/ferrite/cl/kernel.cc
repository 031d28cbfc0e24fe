// Kernel argument binding and information.
#include "ferrite/cl/kernel.h"

#include <vector>

#include "ferrite/cl/device_memory.h"
#include "ferrite/cl/exception.h"

namespace ferrite {

// clSetKernelArg needs the address of a cl_mem value, so the handle is first copied to a local and
// its address is passed with sizeof(cl_mem).
void Kernel::set_argument(unsigned index, DeviceMemory& memory) {
  cl_mem handle = memory.handle();
  cl_int err = clSetKernelArg(handle_, index, sizeof(cl_mem), &handle);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clSetKernelArg");
}

void Kernel::set_argument(unsigned index, size_t size, void* value) {
  cl_int err = clSetKernelArg(handle_, index, size, value);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clSetKernelArg");
}

std::string Kernel::get_function_name() const {
  size_t size = 0;
  // The first query returns only the name's length, including its terminating zero.
  cl_int err = clGetKernelInfo(handle_, CL_KERNEL_FUNCTION_NAME, 0, nullptr, &size);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetKernelInfo");
  // The buffer is one byte longer than reported and filled with zeros, so the string built from it
  // always ends at a terminator.
  std::vector<char> name(size + 1, '\0');
  err = clGetKernelInfo(handle_, CL_KERNEL_FUNCTION_NAME, size, name.data(), nullptr);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetKernelInfo");
  return std::string(name.data());
}

}  // namespace ferrite
