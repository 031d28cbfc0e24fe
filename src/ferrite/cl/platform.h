// Platform and Device: plain copies of the OpenCL platform and device ids (neither
// is reference counted in OpenCL 1.2) with the information queries the device
// selection and the result documents ask. Every failing query throws RuntimeError
// naming the OpenCL function; "nothing there" answers (no platform registered, no
// device of a type) are empty lists instead.
#ifndef FERRITE_CL_PLATFORM_H_
#define FERRITE_CL_PLATFORM_H_

#include <string>
#include <type_traits>
#include <vector>

#include "ferrite/cl/exception.h"
#include "ferrite/cl/opencl.h"

namespace ferrite {

class Device {
 public:
  Device() : id_(nullptr) {}
  explicit Device(cl_device_id id) : id_(id) {}

  cl_device_id id() const { return id_; }

  // One clGetDeviceInfo value of a plain type (cl_uint, cl_ulong, size_t, cl_bool,
  // bit fields); the string and vector<size_t> forms are specialised below.
  template <typename T>
  T device_info(cl_device_info param) const {
    static_assert(std::is_trivially_copyable<T>::value, "plain OpenCL value types only");
    T value{};
    cl_int err = clGetDeviceInfo(id_, param, sizeof(T), &value, nullptr);
    if (err != CL_SUCCESS) throw RuntimeError(err, "clGetDeviceInfo");
    return value;
  }

 private:
  cl_device_id id_;
};

// The text up to its first zero byte.
template <>
std::string Device::device_info<std::string>(cl_device_info param) const;
// Whole size_t elements only (for example CL_DEVICE_MAX_WORK_ITEM_SIZES).
template <>
std::vector<size_t> Device::device_info<std::vector<size_t>>(cl_device_info param) const;

class Platform {
 public:
  Platform() : id_(nullptr) {}
  explicit Platform(cl_platform_id id) : id_(id) {}

  // Every platform the OpenCL loader knows, in its order. With no driver
  // registered the loader answers CL_PLATFORM_NOT_FOUND_KHR (-1001): that is
  // "no OpenCL on this machine", an empty list, not an error.
  static std::vector<Platform> platforms();

  cl_platform_id id() const { return id_; }

  // The platform's devices of `type` (a cl_device_type bit field); empty when the
  // platform has none of that type (CL_DEVICE_NOT_FOUND).
  std::vector<Device> devices(cl_device_type type) const;

  // A text property (CL_PLATFORM_NAME, CL_PLATFORM_VERSION, ...).
  std::string platform_info(cl_platform_info param) const;

 private:
  cl_platform_id id_;
};

}  // namespace ferrite

#endif  // FERRITE_CL_PLATFORM_H_
