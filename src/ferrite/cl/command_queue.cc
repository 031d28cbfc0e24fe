// Queue creation, image transfers and kernel launches.
#include "ferrite/cl/command_queue.h"

#include <climits>

#include "ferrite/cl/exception.h"

namespace ferrite {

namespace {

// Both transfers assume 4-byte pixels on both sides; anything else would make
// OpenCL read or write past the host rows, so it is refused up front.
void check_transfer(const DeviceImage& image, const char* call) {
  if (image.pixel_bytes() != 4 || image.width() > INT_MAX || image.height() > INT_MAX) {
    throw RuntimeError(CL_INVALID_VALUE, call);
  }
}

}  // namespace

CommandQueue::CommandQueue(const Context& context, const Device& device,
                           cl_command_queue_properties properties) {
  cl_int err = CL_SUCCESS;
  cl_command_queue queue = clCreateCommandQueue(context.handle(), device.id(), properties, &err);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clCreateCommandQueue");
  queue_ = queue;
  properties_ = properties;
}

CommandQueue::~CommandQueue() {
  if (queue_ != nullptr) clReleaseCommandQueue(queue_);
}

CommandQueue::CommandQueue(CommandQueue&& other) noexcept
    : queue_(other.queue_), properties_(other.properties_) {
  other.queue_ = nullptr;
  other.properties_ = 0;
}

CommandQueue& CommandQueue::operator=(CommandQueue&& other) noexcept {
  if (this != &other) {
    if (queue_ != nullptr) clReleaseCommandQueue(queue_);
    queue_ = other.queue_;
    properties_ = other.properties_;
    other.queue_ = nullptr;
    other.properties_ = 0;
  }
  return *this;
}

void CommandQueue::enqueue_write(DeviceImage& image, Image<unsigned char>* host, bool blocking) {
  check_transfer(image, "clEnqueueWriteImage");
  if (host->channels() != 4 || static_cast<size_t>(host->width()) != image.width() ||
      static_cast<size_t>(host->height()) != image.height()) {
    throw RuntimeError(CL_INVALID_VALUE, "clEnqueueWriteImage");
  }
  const size_t origin[3] = {0, 0, 0};
  const size_t region[3] = {image.width(), image.height(), 1};
  cl_int err = clEnqueueWriteImage(queue_, image.handle(), blocking ? CL_TRUE : CL_FALSE, origin,
                                   region, static_cast<size_t>(host->stride()), 0, host->data(), 0,
                                   nullptr, nullptr);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clEnqueueWriteImage");
}

void CommandQueue::enqueue_read(DeviceImage& image, Image<unsigned char>* host, bool blocking) {
  check_transfer(image, "clEnqueueReadImage");
  host->reset(static_cast<int>(image.width()), static_cast<int>(image.height()), 4, 32);
  const size_t origin[3] = {0, 0, 0};
  const size_t region[3] = {image.width(), image.height(), 1};
  cl_int err =
      clEnqueueReadImage(queue_, image.handle(), blocking ? CL_TRUE : CL_FALSE, origin, region,
                         static_cast<size_t>(host->stride()), 0, host->data(), 0, nullptr, nullptr);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clEnqueueReadImage");
}

Event CommandQueue::enqueue_kernel(Kernel& kernel, int dims, const size_t* offset,
                                   const size_t* global, size_t* local) {
  Event event(kernel);
  cl_int err = clEnqueueNDRangeKernel(queue_, kernel.handle(), static_cast<cl_uint>(dims), offset,
                                      global, local, 0, nullptr, event.out_handle());
  if (err != CL_SUCCESS) throw RuntimeError(err, "clEnqueueNDRangeKernel");
  return event;
}

void CommandQueue::finish() {
  cl_int err = clFinish(queue_);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clFinish");
}

}  // namespace ferrite
