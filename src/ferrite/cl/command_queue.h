// CommandQueue: an owned, never-copied OpenCL command queue with the transfers
// and launches the workloads use. Image transfers move 4-byte pixels (CL_RGBA with
// an 8-bit channel type) to and from host images of 4 channels.
#ifndef FERRITE_CL_COMMAND_QUEUE_H_
#define FERRITE_CL_COMMAND_QUEUE_H_

#include "base/image.h"
#include "ferrite/cl/context.h"
#include "ferrite/cl/device_memory.h"
#include "ferrite/cl/event.h"
#include "ferrite/cl/kernel.h"

namespace ferrite {

class CommandQueue {
 public:
  CommandQueue() = default;
  CommandQueue(const Context& context, const Device& device,
               cl_command_queue_properties properties);
  ~CommandQueue();
  CommandQueue(const CommandQueue&) = delete;
  CommandQueue& operator=(const CommandQueue&) = delete;
  CommandQueue(CommandQueue&& other) noexcept;
  CommandQueue& operator=(CommandQueue&& other) noexcept;

  cl_command_queue handle() const { return queue_; }
  cl_command_queue_properties properties() const { return properties_; }

  // Copies `host` (4 channels, the image's width and height) into `image`.
  void enqueue_write(DeviceImage& image, Image<unsigned char>* host, bool blocking);
  // Re-shapes `host` to the image's size, 4 channels, rows aligned to 32 bytes,
  // and reads the whole image into it.
  void enqueue_read(DeviceImage& image, Image<unsigned char>* host, bool blocking);
  // Launches `kernel`; the returned event is bound to it.
  Event enqueue_kernel(Kernel& kernel, int dims, const size_t* offset, const size_t* global,
                       size_t* local);
  void finish();

 private:
  cl_command_queue queue_ = nullptr;
  cl_command_queue_properties properties_ = 0;
};

}  // namespace ferrite

#endif  // FERRITE_CL_COMMAND_QUEUE_H_
