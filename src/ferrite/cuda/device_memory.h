// CUDADeviceMemory: one block of CUDA device memory, owned by the workload
// member that holds it. The block is freed when the member goes, so a
// constructor that throws after its allocations (a kernel lookup failing, say)
// leaves nothing on the device, with no cleanup written by hand.
//
// Kernel argument lists hold the address of the handle (handle_address()),
// never a copy of it: that storage stays put for the owner's life, and
// exchange() swaps two owners' blocks without moving it, so a workload that
// ping-pongs between two buffers changes what its kernels receive by swapping.
#ifndef FERRITE_CUDA_DEVICE_MEMORY_H_
#define FERRITE_CUDA_DEVICE_MEMORY_H_

#include <cstddef>
#include <initializer_list>

#include "ferrite/cuda/cuda_driver_api.h"

class CUDADeviceMemory {
 public:
  // `free_call` is the constant text a failing free is logged with, e.g.
  // "cuMemFree(device_src_)"; it is not copied.
  explicit CUDADeviceMemory(const char* free_call) : free_call_(free_call) {}
  // Frees the block; a failure is logged, never thrown.
  ~CUDADeviceMemory() { release(); }

  // Neither copied nor moved: a move would leave kernel argument lists holding
  // the old owner's handle_address(). exchange() is the one way to trade blocks.
  CUDADeviceMemory(const CUDADeviceMemory&) = delete;
  CUDADeviceMemory& operator=(const CUDADeviceMemory&) = delete;

  // cuMemAlloc of `bytes`, freeing any block held first. A failure logs
  // "<call> returned <code>" at WARNING and throws CUDAError(code, call);
  // `call` is a constant text.
  void allocate(size_t bytes, const char* call);
  // cuMemAllocPitch of `height` rows of `width_bytes`, the row stride in
  // `*pitch`; failures as for allocate().
  void allocate_pitch(size_t* pitch, size_t width_bytes, size_t height, unsigned element_size,
                      const char* call);
  // Frees the block now, if one is held. A failure logs "<free_call> returned
  // <code>" at WARNING and is not thrown; the handle becomes 0 either way.
  void release();
  // Frees the blocks in the order given: where the order of frees is part of
  // a workload's teardown, its destructor names it once.
  static void release_in_order(std::initializer_list<CUDADeviceMemory*> blocks);

  // Swaps the two blocks; each owner keeps its handle storage and free text.
  void exchange(CUDADeviceMemory& other) noexcept;

  // The block's device address. Implicit, so that a driver call names the
  // member itself (cuMemcpyHtoD(device_src_, ...)) and its logged text stays
  // the call as written.
  operator CUdeviceptr() const { return handle_; }
  // The handle's storage, for kernel argument lists.
  CUdeviceptr* handle_address() { return &handle_; }
  const CUdeviceptr* handle_address() const { return &handle_; }

 private:
  const char* free_call_;
  CUdeviceptr handle_ = 0;
};

#endif  // FERRITE_CUDA_DEVICE_MEMORY_H_
