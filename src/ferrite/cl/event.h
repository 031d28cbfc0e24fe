// Event: the completion event of one kernel launch. It remembers the kernel that
// produced it (not owned: the kernel must outlive wait()) so a launch that ends
// abnormally can be reported by the kernel's name.
#ifndef FERRITE_CL_EVENT_H_
#define FERRITE_CL_EVENT_H_

#include "ferrite/cl/kernel.h"
#include "ferrite/cl/wrapper.h"

namespace ferrite {

class CommandQueue;

class Event : public detail::Wrapper<cl_event> {
 public:
  // No handle yet; bound to `kernel`.
  explicit Event(Kernel& kernel) : kernel_(&kernel) {}

  // Blocks until the command completes. A failed wait throws RuntimeError
  // "clWaitForEvents" (after a FATAL line naming the kernel when the command was
  // terminated abnormally).
  void wait();

 private:
  friend class CommandQueue;
  // Where the enqueue call stores the new event.
  cl_event* out_handle() {
    reset();
    return &handle_;
  }

  Kernel* kernel_;
};

}  // namespace ferrite

#endif  // FERRITE_CL_EVENT_H_
