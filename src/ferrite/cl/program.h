// Program: an OpenCL program built from source for one device, and the factory of
// its kernels. A failed build logs the compiler's log and throws BuildError.
#ifndef FERRITE_CL_PROGRAM_H_
#define FERRITE_CL_PROGRAM_H_

#include <string>

#include "ferrite/cl/context.h"
#include "ferrite/cl/kernel.h"
#include "ferrite/cl/wrapper.h"

namespace ferrite {

class Program : public detail::Wrapper<cl_program> {
 public:
  Program() = default;
  // A program of `source` (not yet built).
  Program(Context& context, const std::string& source);

  // Builds for `device` with compiler `options`. Failure: an ERROR line with the
  // build log, then BuildError carrying clBuildProgram's code and the log.
  void build(const Device& device, const std::string& options);

  // The kernel function `name` of the built program.
  Kernel kernel(const std::string& name);
};

}  // namespace ferrite

#endif  // FERRITE_CL_PROGRAM_H_
