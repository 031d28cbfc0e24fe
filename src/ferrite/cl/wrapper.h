// The handle-ownership rule shared by the reference-counted OpenCL wrappers: a
// wrapper holds one handle or none; copies share the handle and retain it; the
// last owner's destructor releases it. Moves hand the reference over without
// touching the count. ReferenceHandler<T> names the retain/release pair per type.
#ifndef FERRITE_CL_WRAPPER_H_
#define FERRITE_CL_WRAPPER_H_

#include "ferrite/cl/opencl.h"

namespace ferrite {
namespace detail {

template <typename T>
struct ReferenceHandler;

template <>
struct ReferenceHandler<cl_context> {
  static void retain(cl_context h) { clRetainContext(h); }
  static void release(cl_context h) { clReleaseContext(h); }
};
template <>
struct ReferenceHandler<cl_program> {
  static void retain(cl_program h) { clRetainProgram(h); }
  static void release(cl_program h) { clReleaseProgram(h); }
};
template <>
struct ReferenceHandler<cl_kernel> {
  static void retain(cl_kernel h) { clRetainKernel(h); }
  static void release(cl_kernel h) { clReleaseKernel(h); }
};
template <>
struct ReferenceHandler<cl_event> {
  static void retain(cl_event h) { clRetainEvent(h); }
  static void release(cl_event h) { clReleaseEvent(h); }
};
template <>
struct ReferenceHandler<cl_mem> {
  static void retain(cl_mem h) { clRetainMemObject(h); }
  static void release(cl_mem h) { clReleaseMemObject(h); }
};

template <typename T>
class Wrapper {
 public:
  Wrapper() = default;
  // Adopts a reference the caller owns (as returned by an OpenCL create call).
  explicit Wrapper(T handle) : handle_(handle) {}
  Wrapper(const Wrapper& other) : handle_(other.handle_) {
    if (handle_ != nullptr) ReferenceHandler<T>::retain(handle_);
  }
  Wrapper(Wrapper&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Wrapper& operator=(const Wrapper& other) {
    if (this != &other) {
      if (other.handle_ != nullptr) ReferenceHandler<T>::retain(other.handle_);
      reset();
      handle_ = other.handle_;
    }
    return *this;
  }
  Wrapper& operator=(Wrapper&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = other.handle_;
      other.handle_ = nullptr;
    }
    return *this;
  }
  virtual ~Wrapper() { reset(); }

  T handle() const { return handle_; }

 protected:
  // Drops this wrapper's reference, if any.
  void reset() {
    if (handle_ != nullptr) ReferenceHandler<T>::release(handle_);
    handle_ = nullptr;
  }

  T handle_ = nullptr;
};

}  // namespace detail
}  // namespace ferrite

#endif  // FERRITE_CL_WRAPPER_H_
