// The owned CUDA device memory block.
#include "ferrite/cuda/device_memory.h"

#include <utility>

#include "base/logging.h"
#include "ferrite/cuda/cuda_common.h"
#include "ferrite/cuda/cuda_library.h"

void CUDADeviceMemory::allocate(size_t bytes, const char* call) {
  // Freeing first means a failed allocation leaves this owner empty rather than still holding its
  // old block.
  release();
  const CUresult result = cuMemAlloc(&handle_, bytes);
  if (result != CUDA_SUCCESS) {
    // Cleared so that release() and the destructor never pass cuMemFree a handle the failed call
    // may have written.
    handle_ = 0;
    QM_LOG(kWarning) << call << " returned " << result;
    throw CUDAError(result, call);
  }
}

void CUDADeviceMemory::allocate_pitch(size_t* pitch, size_t width_bytes, size_t height,
                                      unsigned element_size, const char* call) {
  release();
  const CUresult result = cuMemAllocPitch(&handle_, pitch, width_bytes, height, element_size);
  if (result != CUDA_SUCCESS) {
    handle_ = 0;
    QM_LOG(kWarning) << call << " returned " << result;
    throw CUDAError(result, call);
  }
}

void CUDADeviceMemory::release() {
  if (handle_ == 0) return;
  const CUresult result = cuMemFree(handle_);
  if (result != CUDA_SUCCESS) QM_LOG(kWarning) << free_call_ << " returned " << result;
  handle_ = 0;
}

void CUDADeviceMemory::release_in_order(std::initializer_list<CUDADeviceMemory*> blocks) {
  // release() never throws, so a failing free does not stop the later blocks from being freed.
  for (CUDADeviceMemory* block : blocks) block->release();
}

void CUDADeviceMemory::exchange(CUDADeviceMemory& other) noexcept {
  // free_call_ stays put, so a block freed after an exchange is logged under its new owner's text.
  std::swap(handle_, other.handle_);
}
