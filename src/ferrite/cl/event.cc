// Waiting for a kernel launch and reporting one that ended abnormally.
#include "ferrite/cl/event.h"

#include "base/logging.h"
#include "ferrite/cl/exception.h"

namespace ferrite {

void Event::wait() {
  const cl_int result = clWaitForEvents(1, &handle_);
  if (result == CL_SUCCESS) return;
  cl_int status = 0;
  cl_int err =
      clGetEventInfo(handle_, CL_EVENT_COMMAND_EXECUTION_STATUS, sizeof(status), &status, nullptr);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetEventInfo");
  if (status < 0) {
    char name[64] = {};
    // OpenCL writes the terminating zero itself; a longer name fails the query.
    err = clGetKernelInfo(kernel_->handle(), CL_KERNEL_FUNCTION_NAME, sizeof(name), name, nullptr);
    if (err != CL_SUCCESS) throw RuntimeError(err, "clGetKernelInfo");
    QM_LOG(kFatal) << "kernel " << name << " was abnormally terminated! ";
  }
  throw RuntimeError(result, "clWaitForEvents");
}

}  // namespace ferrite
