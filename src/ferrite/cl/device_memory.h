// Device memory objects: DeviceMemory (the shared base holding the cl_mem and its
// flags), DeviceImage (2D images, sized from the OpenCL 1.2 channel tables) and
// DeviceBuffer<T> (typed buffers). Copies share the cl_mem by reference count.
#ifndef FERRITE_CL_DEVICE_MEMORY_H_
#define FERRITE_CL_DEVICE_MEMORY_H_

#include <cstdint>
#include <vector>

#include "base/image.h"
#include "ferrite/cl/context.h"
#include "ferrite/cl/exception.h"
#include "ferrite/cl/wrapper.h"
#include "ferrite/device_memory_tally.h"

namespace ferrite {

class DeviceMemory : public detail::Wrapper<cl_mem> {
 public:
  DeviceMemory() = default;
  explicit DeviceMemory(cl_mem_flags flags) : flags_(flags) {}
  ~DeviceMemory() override = default;

  // Number of elements (pixels of an image, elements of a buffer).
  virtual uint64_t size() const = 0;
  // Size in bytes.
  virtual uint64_t bytes() const = 0;

  cl_mem_flags flags() const { return flags_; }

 protected:
  cl_mem_flags flags_ = 0;
};

class DeviceImage : public DeviceMemory {
 public:
  DeviceImage() = default;
  // An image of the given format; `host`, when not null, is copied in.
  DeviceImage(Context& context, cl_channel_order order, cl_channel_type type, size_t width,
              size_t height, void* host, size_t row_pitch, cl_mem_flags flags);
  // An image that starts as a copy of `image` (its pixels and row stride).
  DeviceImage(Context& context, cl_channel_order order, cl_channel_type type,
              Image<unsigned char>* image, cl_mem_flags flags);
  ~DeviceImage() override = default;

  // Creates the image (replacing any held one). A non-null `host` adds
  // CL_MEM_COPY_HOST_PTR to `flags`.
  void alloc(Context& context, cl_channel_order order, cl_channel_type type, size_t width,
             size_t height, void* host, size_t row_pitch, cl_mem_flags flags);

  // The 2D image formats `context` supports for `flags`.
  static std::vector<cl_image_format> supported_formats(Context& context, cl_mem_flags flags,
                                                        cl_mem_object_type type);

  size_t width() const { return width_; }
  size_t height() const { return height_; }
  cl_channel_order order() const { return order_; }
  cl_channel_type type() const { return type_; }

  // Channels of an OpenCL 1.2 channel order; 0 for any other value.
  static uint64_t channels_of(cl_channel_order order);
  // Bytes per channel of an OpenCL 1.2 channel type (a packed type counts its
  // whole pixel word per channel); 0 for any other value.
  static uint64_t bytes_per_channel(cl_channel_type type);

  uint64_t channels() const { return channels_of(order_); }
  uint64_t channel_bytes() const { return bytes_per_channel(type_); }
  uint64_t pixel_bytes() const { return channels() * channel_bytes(); }
  uint64_t size() const override { return static_cast<uint64_t>(width_) * height_; }
  uint64_t bytes() const override { return size() * pixel_bytes(); }

 private:
  size_t width_ = 0;
  size_t height_ = 0;
  cl_channel_order order_ = 0;
  cl_channel_type type_ = 0;
};

template <typename T>
class DeviceBuffer : public DeviceMemory {
 public:
  DeviceBuffer() = default;
  // A buffer of `count` elements; no host data is copied.
  DeviceBuffer(Context& context, size_t count, cl_mem_flags flags) {
    cl_int err = CL_SUCCESS;
    cl_mem memory = clCreateBuffer(context.handle(), flags, count * sizeof(T), nullptr, &err);
    if (err != CL_SUCCESS) throw RuntimeError(err, "clCreateBuffer");
    handle_ = memory;
    count_ = count;
    flags_ = flags;
    DeviceMemoryTally::count(bytes(), false);
  }
  ~DeviceBuffer() override = default;

  uint64_t size() const override { return count_; }
  uint64_t bytes() const override { return static_cast<uint64_t>(count_) * sizeof(T); }

 private:
  size_t count_ = 0;
};

}  // namespace ferrite

#endif  // FERRITE_CL_DEVICE_MEMORY_H_
