// Platform and device enumeration and the text-valued information queries.
#include "ferrite/cl/platform.h"

#include <cstring>

namespace ferrite {

namespace {

// ocl-icd's answer when no ICD is registered (cl_khr_icd's CL_PLATFORM_NOT_FOUND_KHR).
constexpr cl_int kPlatformNotFound = -1001;

}  // namespace

// Asks twice, first for the size and then for the text. The buffer is one byte longer than
// reported and zero-filled, so the text always ends in a zero even if the runtime writes none, and
// the string stops at the first zero. For example, a reported size of 7 for a six-letter name
// gives an 8-byte buffer and a 6-character string.
template <>
std::string Device::device_info<std::string>(cl_device_info param) const {
  size_t size = 0;
  cl_int err = clGetDeviceInfo(id_, param, 0, nullptr, &size);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetDeviceInfo");
  std::vector<char> buffer(size + 1, '\0');
  err = clGetDeviceInfo(id_, param, size, buffer.data(), nullptr);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetDeviceInfo");
  return std::string(buffer.data());
}

// The element count is the reported byte size divided by sizeof(size_t), rounded down. The second
// call asks for exactly those whole elements' bytes; for example, 24 bytes with an 8-byte size_t
// gives 3 values.
template <>
std::vector<size_t> Device::device_info<std::vector<size_t>>(cl_device_info param) const {
  size_t size = 0;
  cl_int err = clGetDeviceInfo(id_, param, 0, nullptr, &size);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetDeviceInfo");
  std::vector<size_t> values(size / sizeof(size_t), 0);
  err = clGetDeviceInfo(id_, param, values.size() * sizeof(size_t), values.data(), nullptr);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetDeviceInfo");
  return values;
}

std::vector<Platform> Platform::platforms() {
  cl_uint count = 0;
  cl_int err = clGetPlatformIDs(0, nullptr, &count);
  // No registered driver is an answer, not a failure: an empty list, and the id query is never
  // made.
  if (err == kPlatformNotFound) return {};
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetPlatformIDs");
  // Asking for zero ids is CL_INVALID_VALUE; zero platforms is simply none.
  if (count == 0) return {};
  std::vector<cl_platform_id> ids(count, nullptr);
  err = clGetPlatformIDs(count, ids.data(), nullptr);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetPlatformIDs");
  std::vector<Platform> platforms;
  // One Platform per id, in the loader's order, which is the order a ComputeDevice's platform
  // index counts through.
  platforms.reserve(count);
  for (cl_platform_id id : ids) platforms.emplace_back(id);
  return platforms;
}

// Same two-call pattern as platforms(). CL_DEVICE_NOT_FOUND and a zero count both give an empty
// list rather than an error.
std::vector<Device> Platform::devices(cl_device_type type) const {
  cl_uint count = 0;
  cl_int err = clGetDeviceIDs(id_, type, 0, nullptr, &count);
  if (err == CL_DEVICE_NOT_FOUND) return {};
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetDeviceIDs");
  if (count == 0) return {};
  std::vector<cl_device_id> ids(count, nullptr);
  err = clGetDeviceIDs(id_, type, count, ids.data(), nullptr);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetDeviceIDs");
  std::vector<Device> devices;
  devices.reserve(count);
  for (cl_device_id id : ids) devices.emplace_back(id);
  return devices;
}

std::string Platform::platform_info(cl_platform_info param) const {
  size_t size = 0;
  cl_int err = clGetPlatformInfo(id_, param, 0, nullptr, &size);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetPlatformInfo");
  // A zero size returns early, so the size - 1 below never wraps around.
  if (size == 0) return std::string();
  std::vector<char> buffer(size, '\0');
  err = clGetPlatformInfo(id_, param, size, buffer.data(), nullptr);
  if (err != CL_SUCCESS) throw RuntimeError(err, "clGetPlatformInfo");
  // The reported size counts the terminating zero.
  return std::string(buffer.data(), size - 1);
}

}  // namespace ferrite
