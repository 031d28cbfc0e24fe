// Image creation and the channel tables that size device images.
#include "ferrite/cl/device_memory.h"

namespace ferrite {

DeviceImage::DeviceImage(Context& context, cl_channel_order order, cl_channel_type type,
                         size_t width, size_t height, void* host, size_t row_pitch,
                         cl_mem_flags flags) {
  // The caller's flags and row pitch go to alloc unchanged; only a non-null `host` adds to the
  // flags.
  alloc(context, order, type, width, height, host, row_pitch, flags);
}

DeviceImage::DeviceImage(Context& context, cl_channel_order order, cl_channel_type type,
                         Image<unsigned char>* image, cl_mem_flags flags) {
  // The host image's data and stride become the host pointer and row pitch, so alloc adds
  // CL_MEM_COPY_HOST_PTR and the pixels are copied in at creation.
  alloc(context, order, type, static_cast<size_t>(image->width()),
        static_cast<size_t>(image->height()), image->data(), static_cast<size_t>(image->stride()),
        flags);
}

void DeviceImage::alloc(Context& context, cl_channel_order order, cl_channel_type type,
                        size_t width, size_t height, void* host, size_t row_pitch,
                        cl_mem_flags flags) {
  // Any held image is released first, so a failing clCreateImage2D leaves no handle, though
  // width_, height_ and the format fields keep their previous values.
  reset();
  // OpenCL accepts a non-null host pointer only with a host-pointer flag; adding the copy flag
  // makes the image take its own copy of the host rows.
  if (host != nullptr) flags |= CL_MEM_COPY_HOST_PTR;
  const cl_image_format format = {order, type};
  cl_int err = CL_SUCCESS;
  cl_mem memory =
      clCreateImage2D(context.handle(), flags, &format, width, height, row_pitch, host, &err);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clCreateImage");
  handle_ = memory;
  width_ = width;
  height_ = height;
  order_ = order;
  type_ = type;
  flags_ = flags;
  // The tally gets the size derived from the channel tables, e.g. 640×480 CL_RGBA CL_UNORM_INT8
  // gives 640×480×4×1 = 1228800 bytes, and whether a host pointer was given.
  DeviceMemoryTally::count(bytes(), host != nullptr);
}

std::vector<cl_image_format> DeviceImage::supported_formats(Context& context, cl_mem_flags flags,
                                                            cl_mem_object_type type) {
  cl_uint count = 0;
  // The first call asks only for the number of formats; the second fills a vector sized from it.
  cl_int err = clGetSupportedImageFormats(context.handle(), flags, type, 0, nullptr, &count);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetSupportedImageFormats");
  std::vector<cl_image_format> formats(count, cl_image_format{0, 0});
  // With no supported formats the second query is skipped and the empty vector is returned.
  if (count == 0) return formats;
  err = clGetSupportedImageFormats(context.handle(), flags, type, count, formats.data(), nullptr);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetSupportedImageFormats");
  return formats;
}

// An order not listed gives 0, which makes pixel_bytes and bytes 0 for an image using it.
uint64_t DeviceImage::channels_of(cl_channel_order order) {
  switch (order) {
    case CL_R:
    case CL_A:
    case CL_INTENSITY:
    case CL_LUMINANCE:
      return 1;
    case CL_RG:
    case CL_RA:
    case CL_Rx:
      return 2;
    case CL_RGB:
    case CL_RGx:
      return 3;
    case CL_RGBA:
    case CL_BGRA:
    case CL_ARGB:
    case CL_RGBx:
      return 4;
    default:
      return 0;
  }
}

// CL_FLOAT counts 4, so a CL_RGBA CL_FLOAT pixel is 4×4 = 16 bytes; a type not listed gives 0.
uint64_t DeviceImage::bytes_per_channel(cl_channel_type type) {
  switch (type) {
    case CL_SNORM_INT8:
    case CL_UNORM_INT8:
    case CL_SIGNED_INT8:
    case CL_UNSIGNED_INT8:
      return 1;
    case CL_SNORM_INT16:
    case CL_UNORM_INT16:
    case CL_UNORM_SHORT_565:
    case CL_UNORM_SHORT_555:
    case CL_SIGNED_INT16:
    case CL_UNSIGNED_INT16:
    case CL_HALF_FLOAT:
      return 2;
    case CL_UNORM_INT_101010:
    case CL_SIGNED_INT32:
    case CL_UNSIGNED_INT32:
    case CL_FLOAT:
      return 4;
    default:
      return 0;
  }
}

}  // namespace ferrite
