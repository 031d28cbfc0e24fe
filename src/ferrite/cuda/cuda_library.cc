// The CUDA driver loader and the CUDA device functions. The forwarding entry
// points are generated from cuda_entry_points.inc: each passes its arguments to the
// driver's function unchanged and returns the driver's result unchanged.
#include "ferrite/cuda/cuda_library.h"

#include <dlfcn.h>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"

extern "C" {

#define QM_CUDA_ENTRY(symbol, name, params, args) \
  QM_CUDA_HIDDEN CUresult(*ptr_##name) params = nullptr;
#include "ferrite/cuda/cuda_entry_points.inc"
#undef QM_CUDA_ENTRY

// A call made while its pointer is unset (no driver, or a failed load) answers
// CUDA_ERROR_NOT_INITIALIZED instead of jumping through null.
#define QM_CUDA_ENTRY(symbol, name, params, args)                                \
  QM_CUDA_HIDDEN CUresult symbol params {                                        \
    return ptr_##name != nullptr ? ptr_##name args : CUDA_ERROR_NOT_INITIALIZED; \
  }
#include "ferrite/cuda/cuda_entry_points.inc"
#undef QM_CUDA_ENTRY

}  // extern "C"

namespace {

struct EntryPoint {
  const char* symbol;
  void** pointer;
};

// The resolution order of the loader.
const EntryPoint kEntryPoints[] = {
#define QM_CUDA_ENTRY(symbol, name, params, args) {#symbol, reinterpret_cast<void**>(&ptr_##name)},
#include "ferrite/cuda/cuda_entry_points.inc"
#undef QM_CUDA_ENTRY
};

std::string& library_path() {
  static std::string path = "libcuda.so.1";
  return path;
}

// The loader's outcome: both false until the first initialize_cuda(); either
// becomes true once and stays so.
bool cuda_initialized = false;
bool cuda_failed = false;

}  // namespace

void set_cuda_library_path(const std::string& path) { library_path() = path; }

bool initialize_cuda() {
  if (cuda_initialized) return true;
  if (cuda_failed) return false;
  // The handle stays open for the life of the process, also after a failure:
  // resolved pointers keep pointing into it.
  void* handle = dlopen(library_path().c_str(), RTLD_LAZY);
  if (handle == nullptr) {
    QM_LOG(kWarning) << "Cannot find or load CUDA library.";
    cuda_failed = true;
    return false;
  }
  for (const EntryPoint& entry : kEntryPoints) {
    dlerror();
    void* address = dlsym(handle, entry.symbol);
    *entry.pointer = address;
    if (address == nullptr) {
      const char* reason = dlerror();
      QM_LOG(kFatal) << "Failed to load " << entry.symbol << ": " << (reason ? reason : "");
      cuda_failed = true;
      return false;
    }
  }
  const CUresult result = cuInit(0);
  if (result == CUDA_SUCCESS) {
    cuda_initialized = true;
    return true;
  }
  const char* text = nullptr;
  if (cuGetErrorString(result, &text) == CUDA_SUCCESS) {
    QM_LOG(kFatal) << (text ? text : "");
  }
  cuda_failed = true;
  return false;
}

int resolved_cuda_entry_points() {
  int count = 0;
  for (const EntryPoint& entry : kEntryPoints) {
    if (*entry.pointer != nullptr) ++count;
  }
  return count;
}

namespace {

// -1 stands for ordinal 0.
int device_ordinal(const ComputeDevice& compute_device) {
  return compute_device.device == -1 ? 0 : compute_device.device;
}

}  // namespace

std::vector<ComputeDevice> available_cuda_devices() {
  static std::vector<ComputeDevice> devices;
  static bool initialized = false;
  if (initialized) return devices;
  if (!initialize_cuda()) return {};
  int count = 0;
  if (cuDeviceGetCount(&count) == CUDA_SUCCESS) {
    std::vector<ComputeDevice> found;
    for (int i = 0; i < count; ++i) {
      const ComputeDevice candidate{kComputeAPICUDA, 0, i};
      // A CUDAError leaves the list incomplete; the next call scans again.
      if (is_valid_cuda_device(candidate)) found.push_back(candidate);
    }
    devices = found;
  }
  initialized = true;
  return devices;
}

bool is_valid_cuda_device(const ComputeDevice& compute_device) {
  if (compute_device.api != kComputeAPICUDA) return false;
  if (!initialize_cuda()) return false;
  if (compute_device.platform != 0 && compute_device.platform != -1) return false;
  int count = 0;
  if (cuDeviceGetCount(&count) != CUDA_SUCCESS) return false;
  const int device_id = device_ordinal(compute_device);
  // Signed on purpose: an ordinal below -1 reaches the driver, which refuses it.
  if (device_id >= count) return false;
  CUdevice device = 0;
  QM_CUDA_CALL(cuDeviceGet(&device, device_id));
  int major = 0;
  int minor = 0;
  QM_CUDA_CALL(cuDeviceGetAttribute(&major, CU_DEVICE_ATTRIBUTE_COMPUTE_CAPABILITY_MAJOR, device));
  QM_CUDA_CALL(cuDeviceGetAttribute(&minor, CU_DEVICE_ATTRIBUTE_COMPUTE_CAPABILITY_MINOR, device));
  return !(major == 1 && minor == 0);
}

CUdevice cuda_device(const ComputeDevice& compute_device) {
  QM_ASSERT(is_valid_cuda_device(compute_device));
  const int device_id = device_ordinal(compute_device);
  CUdevice device = 0;
  QM_CUDA_CALL(cuDeviceGet(&device, device_id));
  return device;
}

std::string cuda_device_description(const ComputeDevice& compute_device) {
  QM_ASSERT(is_valid_cuda_device(compute_device));
  const CUdevice device = cuda_device(compute_device);
  char name[128] = {};
  // 127 keeps the last byte zero whatever the driver writes.
  QM_CUDA_CALL(cuDeviceGetName(name, 127, device));
  return std::string(name);
}

CUmodule cuda_module(const std::string& name) {
  const FileAsset* source = AssetManager::find_file(name + "_64.ptx");
  CUmodule module = nullptr;
  QM_CUDA_CALL(cuModuleLoadData(&module, source->string().c_str()));
  return module;
}
