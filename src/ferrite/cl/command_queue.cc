// Queue creation, image transfers and kernel launches.
#include "ferrite/cl/command_queue.h"

#include <climits>

#include "ferrite/cl/exception.h"

namespace ferrite {

namespace {

// Bytes of one sample of a channel type the transfers serve; 0 for the packed
// and floating types, whose samples have no host Image counterpart.
size_t transfer_sample_bytes(cl_channel_type type) {
  // Only 8- and 16-bit integer channel types have a host sample size; check_transfer compares it
  // with sizeof(T).
  switch (type) {
    case CL_SNORM_INT8:
    case CL_UNORM_INT8:
    case CL_SIGNED_INT8:
    case CL_UNSIGNED_INT8:
      return 1;
    case CL_SNORM_INT16:
    case CL_UNORM_INT16:
    case CL_SIGNED_INT16:
    case CL_UNSIGNED_INT16:
      return 2;
    default:
      return 0;
  }
}

// The host side must hold samples of the image's channel size; anything else
// would make OpenCL read or write past the host rows, so it is refused up front.
template <typename T>
void check_transfer(const DeviceImage& image, const char* call) {
  // An Image<unsigned char> against a CL_UNORM_INT16 image compares 2 with 1 and throws; sizes
  // above INT_MAX are refused because the host image takes its sizes as int.
  if (transfer_sample_bytes(image.type()) != sizeof(T) || image.channels() == 0 ||
      image.width() > INT_MAX || image.height() > INT_MAX) {
    throw RuntimeError(CL_INVALID_VALUE, call);
  }
}

}  // namespace

CommandQueue::CommandQueue(const Context& context, const Device& device,
                           cl_command_queue_properties properties) {
  cl_int err = CL_SUCCESS;
  // queue_ is set only after success, so a throw leaves no handle, and the destructor does not run
  // for a constructor that throws.
  cl_command_queue queue = clCreateCommandQueue(context.handle(), device.id(), properties, &err);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clCreateCommandQueue");
  queue_ = queue;
  properties_ = properties;
}

CommandQueue::~CommandQueue() {
  if (queue_ != nullptr) clReleaseCommandQueue(queue_);
}

// The moved-from queue gets a null handle, so only one object ever releases it.
CommandQueue::CommandQueue(CommandQueue&& other) noexcept
    : queue_(other.queue_), properties_(other.properties_) {
  other.queue_ = nullptr;
  other.properties_ = 0;
}

CommandQueue& CommandQueue::operator=(CommandQueue&& other) noexcept {
  if (this != &other) {
    // The self-test above keeps a self-move from releasing the handle it would then keep.
    if (queue_ != nullptr) clReleaseCommandQueue(queue_);
    queue_ = other.queue_;
    properties_ = other.properties_;
    other.queue_ = nullptr;
    other.properties_ = 0;
  }
  return *this;
}

template <typename T>
void CommandQueue::enqueue_write(DeviceImage& image, Image<T>* host, bool blocking) {
  check_transfer<T>(image, "clEnqueueWriteImage");
  // Unlike enqueue_read, the host image is not resized here: its channels, width and height must
  // match the device image exactly.
  if (static_cast<uint64_t>(host->channels()) != image.channels() ||
      static_cast<size_t>(host->width()) != image.width() ||
      static_cast<size_t>(host->height()) != image.height()) {
    throw RuntimeError(CL_INVALID_VALUE, "clEnqueueWriteImage");
  }
  const size_t origin[3] = {0, 0, 0};
  const size_t region[3] = {image.width(), image.height(), 1};
  // The row pitch is host->stride() times sizeof(T) in bytes (a stride of 100 for unsigned short
  // gives 200); slice pitch 0 suits the single-slice region. Without blocking, host data must stay
  // valid until the transfer completes.
  cl_int err = clEnqueueWriteImage(queue_, image.handle(), blocking ? CL_TRUE : CL_FALSE, origin,
                                   region, static_cast<size_t>(host->stride()) * sizeof(T), 0,
                                   host->data(), 0, nullptr, nullptr);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clEnqueueWriteImage");
}

template <typename T>
void CommandQueue::enqueue_read(DeviceImage& image, Image<T>* host, bool blocking) {
  check_transfer<T>(image, "clEnqueueReadImage");
  // The host image is sized from the device image before reading, so callers need not size it
  // themselves.
  host->reset(static_cast<int>(image.width()), static_cast<int>(image.height()),
              static_cast<int>(image.channels()), 32);
  const size_t origin[3] = {0, 0, 0};
  const size_t region[3] = {image.width(), image.height(), 1};
  cl_int err = clEnqueueReadImage(queue_, image.handle(), blocking ? CL_TRUE : CL_FALSE, origin,
                                  region, static_cast<size_t>(host->stride()) * sizeof(T), 0,
                                  host->data(), 0, nullptr, nullptr);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clEnqueueReadImage");
}

// Only these two sample types are instantiated, so other T do not link.
template void CommandQueue::enqueue_write(DeviceImage&, Image<unsigned char>*, bool);
template void CommandQueue::enqueue_write(DeviceImage&, Image<unsigned short>*, bool);
template void CommandQueue::enqueue_read(DeviceImage&, Image<unsigned char>*, bool);
template void CommandQueue::enqueue_read(DeviceImage&, Image<unsigned short>*, bool);

Event CommandQueue::enqueue_kernel(Kernel& kernel, int dims, const size_t* offset,
                                   const size_t* global, size_t* local) {
  // The event exists before the enqueue, which fills its handle through out_handle(); on failure
  // the exception discards it unused.
  Event event(kernel);
  cl_int err = clEnqueueNDRangeKernel(queue_, kernel.handle(), static_cast<cl_uint>(dims), offset,
                                      global, local, 0, nullptr, event.out_handle());
  if (err != CL_SUCCESS) throw RuntimeError(err, "clEnqueueNDRangeKernel");
  return event;
}

void CommandQueue::finish() {
  // Blocks until every command queued so far has completed; an error throws.
  cl_int err = clFinish(queue_);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clFinish");
}

}  // namespace ferrite
