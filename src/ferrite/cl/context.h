// Context: an owned OpenCL context on one device. The workloads create it from a
// Device; the result documents name the platform explicitly.
#ifndef FERRITE_CL_CONTEXT_H_
#define FERRITE_CL_CONTEXT_H_

#include "ferrite/cl/platform.h"
#include "ferrite/cl/wrapper.h"

namespace ferrite {

class Context : public detail::Wrapper<cl_context> {
 public:
  // No handle.
  Context() = default;
  // A context on `device` with default properties.
  explicit Context(const Device& device);
  // A context on `device` of `platform` (CL_CONTEXT_PLATFORM given).
  Context(Platform& platform, Device& device);
};

}  // namespace ferrite

#endif  // FERRITE_CL_CONTEXT_H_
