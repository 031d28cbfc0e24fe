// Kernel: an owned OpenCL kernel with argument setting and its function name.
#ifndef FERRITE_CL_KERNEL_H_
#define FERRITE_CL_KERNEL_H_

#include <string>

#include "ferrite/cl/wrapper.h"

namespace ferrite {

class DeviceMemory;

class Kernel : public detail::Wrapper<cl_kernel> {
 public:
  // No handle.
  Kernel() = default;
  // Adopts `kernel` without retaining it.
  explicit Kernel(cl_kernel kernel) : Wrapper(kernel) {}

  // Binds a device image or buffer to argument `index`.
  void set_argument(unsigned index, DeviceMemory& memory);
  // Binds `size` bytes at `value` to argument `index`.
  void set_argument(unsigned index, size_t size, void* value);

  // CL_KERNEL_FUNCTION_NAME.
  std::string get_function_name() const;
};

}  // namespace ferrite

#endif  // FERRITE_CL_KERNEL_H_
