// Context creation.
#include "ferrite/cl/context.h"

#include <cstdint>

namespace ferrite {

// No property list is passed, so the implementation chooses the platform for `device`; if creation
// fails, it throws before handle_ is set.
Context::Context(const Device& device) {
  cl_device_id id = device.id();
  cl_int err = CL_SUCCESS;
  cl_context context = clCreateContext(nullptr, 1, &id, nullptr, nullptr, &err);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clCreateContext");
  handle_ = context;
}

Context::Context(Platform& platform, Device& device) {
  // OpenCL reads the property list as key/value pairs ending in 0, so the platform id is cast to
  // cl_context_properties to fit in it.
  const cl_context_properties properties[] = {
      CL_CONTEXT_PLATFORM, reinterpret_cast<cl_context_properties>(platform.id()), 0};
  cl_device_id id = device.id();
  cl_int err = CL_SUCCESS;
  cl_context context = clCreateContext(properties, 1, &id, nullptr, nullptr, &err);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clCreateContext");
  handle_ = context;
}

}  // namespace ferrite
