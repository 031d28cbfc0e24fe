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

  // Builds for `device` with compiler `options`, holding the kernel cache's
  // BuildLock (build_lock.h) so that our processes fill the cache one at a
  // time. A CL_BUILD_PROGRAM_FAILURE whose log says nothing (says_nothing) came
  // from the runtime's cache rather than the source: it is tried again, three
  // builds in all, with a WARNING line before each retry. Failure: an ERROR
  // line with the build log, then BuildError carrying clBuildProgram's code
  // and the log; a compiler error fails at once.
  void build(const Device& device, const std::string& options);

  // Whether a build log holds no word from the compiler: nothing but blank
  // lines and pocl's own summary line, "Device <name> failed to build the
  // program".
  static bool says_nothing(const std::string& log);
  // The end of pocl's summary line.
  static constexpr char kFailedBuildLine[] = " failed to build the program";

  // The kernel function `name` of the built program.
  Kernel kernel(const std::string& name);
};

}  // namespace ferrite

#endif  // FERRITE_CL_PROGRAM_H_
