// CommandQueue: an owned, never-copied OpenCL command queue with the transfers
// and launches the workloads use. Image transfers move whole images between a
// device image and a host Image whose samples have the channel size of the
// device image's type: Image<unsigned char> for the 8-bit types (RGBA pictures,
// single-channel grey planes), Image<unsigned short> for the 16-bit integer
// types (single-channel 16-bit planes). Packed and floating types are refused.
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

  // Copies `host` into `image`. The host image must have the image's width,
  // height and channel count, and samples of its channel size; anything else
  // throws RuntimeError(CL_INVALID_VALUE) before OpenCL is called, since OpenCL
  // would read past the host rows. T is unsigned char or unsigned short.
  template <typename T>
  void enqueue_write(DeviceImage& image, Image<T>* host, bool blocking);
  // Re-shapes `host` to the image's size and channel count, rows aligned to 32
  // bytes (4 channels for the RGBA pictures), and reads the whole image into it.
  // A sample type that does not match the image's channel size is refused as
  // enqueue_write refuses it.
  template <typename T>
  void enqueue_read(DeviceImage& image, Image<T>* host, bool blocking);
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
