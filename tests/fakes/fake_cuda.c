/* A stand-in for the CUDA driver library, for tests of the run-time loader and
 * the CUDA device functions on machines without a GPU. It exports every entry
 * point the loader resolves. The device queries answer from the environment, read
 * at each call, so one test process can describe the machine it wants:
 *   QM_FAKE_CUDA_INIT_RESULT    the result of cuInit (default 0)
 *   QM_FAKE_CUDA_COUNT_RESULT   the result of cuDeviceGetCount (default 0)
 *   QM_FAKE_CUDA_DEVICES        comma-separated compute capabilities, one per
 *                               device ("7.5" by default; "" for no device)
 *   QM_FAKE_CUDA_ERROR_STRING_RESULT  the result of cuGetErrorString (default 0)
 *   QM_FAKE_CUDA_ATTRIBUTES     "attribute=value" pairs, comma-separated, answering
 *                               further device attributes (unset: none)
 *   QM_FAKE_CUDA_ATTRIBUTE_DEFAULT  the value of every other attribute (unset: such
 *                               attributes are refused with CUDA_ERROR_INVALID_VALUE)
 * Contexts, modules, memory, textures and launches are answered by the executing
 * half, fake_cuda_exec.cc, which runs our kernels on the processor. Module loading
 * accepts a text that holds ".entry" and refuses any other with
 * CUDA_ERROR_INVALID_PTX. qm_fake_cuda_calls(name) tells how often an answered
 * entry point was called. Every other entry point answers CUDA_ERROR_NOT_SUPPORTED.
 * Built three times: complete, without the first entry point
 * (QM_FAKE_CUDA_OMIT_FIRST) and without the last (QM_FAKE_CUDA_OMIT_LAST). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Default visibility keeps each entry point in the dynamic symbol table even when the rest of the
   library is built with hidden visibility, so the loader can resolve them while unmarked helpers
   stay internal. */
#define FAKE_EXPORT __attribute__((visibility("default")))

/* A plain int, so any integer read from the environment can be handed back unchanged as a driver
   result. */
typedef int CUresult;
/* These values must equal the same-named codes of the executing half, because results from both
   halves reach the same caller and the error strings below are looked up by number. */
enum {
  kSuccess = 0,
  kInvalidValue = 1,
  kNotInitialized = 3,
  kNoDevice = 100,
  kInvalidDevice = 101,
  kInvalidPtx = 218,
  kNotSupported = 801,
};
/* Caps the devices parsed from QM_FAKE_CUDA_DEVICES, so entries past the sixteenth are ignored;
   every query sizes its scratch arrays with it. */
enum { kMaxDevices = 16 };

/* Call counters of the answered entry points. */
static const char* const kCounted[] = {"cuInit",
                                       "cuDeviceGetCount",
                                       "cuDeviceGet",
                                       "cuDeviceGetAttribute",
                                       "cuDeviceGetName",
                                       "cuModuleLoadData",
                                       "cuDevicePrimaryCtxRetain",
                                       "cuDevicePrimaryCtxRelease",
                                       "cuCtxSetCurrent",
                                       "cuCtxSynchronize",
                                       "cuModuleGetFunction",
                                       "cuModuleGetTexRef",
                                       "cuFuncGetAttribute",
                                       "cuMemAlloc_v2",
                                       "cuMemAllocPitch_v2",
                                       "cuMemFree_v2",
                                       "cuMemcpyHtoD_v2",
                                       "cuMemcpyDtoH_v2",
                                       "cuMemcpy2D_v2",
                                       "cuMemsetD32_v2",
                                       "cuTexRefSetAddress2D_v3",
                                       "cuTexRefSetFlags",
                                       "cuLaunchKernel"};
/* Derived from the list, so adding a name to kCounted gives it a counter with no other change. */
enum { kCountedSize = sizeof(kCounted) / sizeof(kCounted[0]) };
/* calls[i] counts kCounted[i]; static storage starts every counter at zero, and nothing here
   resets them. */
static int calls[kCountedSize];
/* Only a successful cuInit sets this, and nothing clears it, so a later failing cuInit leaves the
   driver initialized. */
static int initialized;

/* Shared with the executing half (fake_cuda_exec.cc), hidden from users. */
void qm_fake_cuda_count_call(const char* name);
/* The executing half checks this before retaining contexts, making a context current and loading
   modules. */
int qm_fake_cuda_is_initialized(void) { return initialized; }
int qm_fake_cuda_device_count(void);

/* A name outside kCounted changes no counter. */
void qm_fake_cuda_count_call(const char* name) {
  for (int i = 0; i < kCountedSize; ++i) {
    if (strcmp(kCounted[i], name) == 0) ++calls[i];
  }
}

/* Returns -1 for a name outside kCounted, so a test can tell an unlisted name from one called zero
   times. */
FAKE_EXPORT int qm_fake_cuda_calls(const char* name) {
  for (int i = 0; i < kCountedSize; ++i) {
    if (strcmp(kCounted[i], name) == 0) return calls[i];
  }
  return -1;
}

/* Unset or empty gives the fallback; otherwise atoi decides, so non-numeric text reads as 0. For
   example, QM_FAKE_CUDA_INIT_RESULT=abc makes cuInit succeed. */
static int env_int(const char* name, int fallback) {
  const char* value = getenv(name);
  return value != NULL && *value != '\0' ? atoi(value) : fallback;
}

/* The configured devices' capabilities; returns the device count. */
static int devices(int majors[kMaxDevices], int minors[kMaxDevices]) {
  /* Read on every call, so a test may change the machine between calls. Unset gives one device of
     capability 7.5; an empty string skips the loop and gives zero devices. */
  const char* list = getenv("QM_FAKE_CUDA_DEVICES");
  if (list == NULL) list = "7.5";
  int count = 0;
  /* Example: "7.5,8.6" fills majors {7, 8} and minors {5, 6} and returns 2. */
  while (*list != '\0' && count < kMaxDevices) {
    int major = 0;
    int minor = 0;
    /* A malformed entry ends parsing but keeps the devices before it: "7.5,x,8.6" gives one
       device, and "8" alone gives none. */
    if (sscanf(list, "%d.%d", &major, &minor) != 2) break;
    majors[count] = major;
    minors[count] = minor;
    ++count;
    /* Parsing resumes after the comma; %d skips leading whitespace, so "7.5, 8.6" also gives two
       devices. */
    const char* comma = strchr(list, ',');
    if (comma == NULL) break;
    list = comma + 1;
  }
  return count;
}

/* Lets the executing half validate device ordinals against the same list; the capabilities are
   parsed and discarded. */
int qm_fake_cuda_device_count(void) {
  int majors[kMaxDevices];
  int minors[kMaxDevices];
  return devices(majors, minors);
}

/* Unknown codes give NULL, which both error-text entry points turn into kInvalidValue. */
static const char* error_text(CUresult error) {
  switch (error) {
    case kSuccess:
      return "no error";
    case kInvalidValue:
      return "invalid argument";
    case kNotInitialized:
      return "initialization error";
    case kNoDevice:
      return "no CUDA-capable device is detected";
    case kInvalidDevice:
      return "invalid device ordinal";
    case kInvalidPtx:
      return "a PTX JIT compilation failed";
    case kNotSupported:
      return "operation not supported";
    /* The codes from here on are the ones the executing half returns: invalid context, handle, not
       found, out of launch resources, launch failure and unknown. */
    case 201:
      return "invalid device context";
    case 400:
      return "invalid resource handle";
    case 500:
      return "named symbol not found";
    case 701:
      return "too many resources requested for launch";
    case 719:
      return "unspecified launch failure";
    case 999:
      return "unknown error";
    default:
      return NULL;
  }
}

#ifndef QM_FAKE_CUDA_OMIT_FIRST
/* Compiled out when QM_FAKE_CUDA_OMIT_FIRST is defined. An injected
   QM_FAKE_CUDA_ERROR_STRING_RESULT returns before *text is written, so the caller's pointer keeps
   its old value. */
FAKE_EXPORT CUresult cuGetErrorString(CUresult error, const char** text) {
  CUresult result = env_int("QM_FAKE_CUDA_ERROR_STRING_RESULT", kSuccess);
  if (result != kSuccess) return result;
  *text = error_text(error);
  return *text != NULL ? kSuccess : kInvalidValue;
}
#endif

/* Gives one generic name for every code error_text knows, and NULL with kInvalidValue for any
   other; it is neither counted nor configurable. */
FAKE_EXPORT CUresult cuGetErrorName(CUresult error, const char** text) {
  *text = error_text(error) != NULL ? "CUDA_ERROR" : NULL;
  return *text != NULL ? kSuccess : kInvalidValue;
}

/* The call is counted before the flags check, so rejected calls show in qm_fake_cuda_calls.
   Nonzero flags fail without reading the environment; otherwise the configured result is returned
   as is. */
FAKE_EXPORT CUresult cuInit(unsigned int flags) {
  qm_fake_cuda_count_call("cuInit");
  if (flags != 0) return kInvalidValue;
  CUresult result = env_int("QM_FAKE_CUDA_INIT_RESULT", kSuccess);
  if (result == kSuccess) initialized = 1;
  return result;
}

/* Answers a fixed version even before cuInit and is not counted. */
FAKE_EXPORT CUresult cuDriverGetVersion(int* version) {
  *version = 12000;
  return kSuccess;
}

/* An injected QM_FAKE_CUDA_COUNT_RESULT returns without writing *count. An empty device list
   succeeds with a count of 0 rather than returning kNoDevice. */
FAKE_EXPORT CUresult cuDeviceGetCount(int* count) {
  qm_fake_cuda_count_call("cuDeviceGetCount");
  if (!initialized) return kNotInitialized;
  CUresult result = env_int("QM_FAKE_CUDA_COUNT_RESULT", kSuccess);
  if (result != kSuccess) return result;
  int majors[kMaxDevices];
  int minors[kMaxDevices];
  *count = devices(majors, minors);
  return kSuccess;
}

/* The device handle is the ordinal itself. With the default list, ordinal 0 succeeds and ordinal 1
   gives kInvalidDevice. */
FAKE_EXPORT CUresult cuDeviceGet(int* device, int ordinal) {
  qm_fake_cuda_count_call("cuDeviceGet");
  if (!initialized) return kNotInitialized;
  int majors[kMaxDevices];
  int minors[kMaxDevices];
  if (ordinal < 0 || ordinal >= devices(majors, minors)) return kInvalidDevice;
  *device = ordinal;
  return kSuccess;
}

/* An attribute other than the compute capability, from the environment. */
static CUresult listed_attribute(int attribute, int* value) {
  const char* list = getenv("QM_FAKE_CUDA_ATTRIBUTES");
  while (list != NULL && *list != '\0') {
    int listed = 0;
    int listed_value = 0;
    if (sscanf(list, "%d=%d", &listed, &listed_value) != 2) break;
    if (listed == attribute) {
      *value = listed_value;
      return kSuccess;
    }
    /* Without a further comma, list becomes NULL and the scan ends. */
    list = strchr(list, ',');
    if (list != NULL) ++list;
  }
  /* With no default, an unlisted attribute fails and *value is left untouched. */
  const char* fallback = getenv("QM_FAKE_CUDA_ATTRIBUTE_DEFAULT");
  if (fallback == NULL || *fallback == '\0') return kInvalidValue;
  *value = atoi(fallback);
  return kSuccess;
}

/* Attributes 75 and 76 always answer the major and minor from QM_FAKE_CUDA_DEVICES; pairs for them
   in QM_FAKE_CUDA_ATTRIBUTES are never reached. */
FAKE_EXPORT CUresult cuDeviceGetAttribute(int* value, int attribute, int device) {
  qm_fake_cuda_count_call("cuDeviceGetAttribute");
  if (!initialized) return kNotInitialized;
  int majors[kMaxDevices];
  int minors[kMaxDevices];
  /* Bounding the device by the parsed count keeps majors[device] and minors[device] inside the
     entries just filled. */
  if (device < 0 || device >= devices(majors, minors)) return kInvalidDevice;
  switch (attribute) {
    case 75:
      *value = majors[device];
      return kSuccess;
    case 76:
      *value = minors[device];
      return kSuccess;
    default:
      return listed_attribute(attribute, value);
  }
}

/* With the default list, device 0 is named "Fake CUDA Device 0 (sm_75)"; snprintf cuts the name to
   length - 1 characters and always terminates it. */
FAKE_EXPORT CUresult cuDeviceGetName(char* name, int length, int device) {
  qm_fake_cuda_count_call("cuDeviceGetName");
  if (!initialized) return kNotInitialized;
  int majors[kMaxDevices];
  int minors[kMaxDevices];
  if (device < 0 || device >= devices(majors, minors)) return kInvalidDevice;
  /* A zero or negative length is refused before snprintf, whose size argument would otherwise wrap
     to a huge size_t. */
  if (length <= 0) return kInvalidValue;
  snprintf(name, (size_t)length, "Fake CUDA Device %d (sm_%d%d)", device, majors[device],
           minors[device]);
  return kSuccess;
}

/* Answers 1 GiB for any device number without validating it, and is not counted. */
FAKE_EXPORT CUresult cuDeviceTotalMem_v2(size_t* bytes, int device) {
  if (!initialized) return kNotInitialized;
  (void)device;
  *bytes = (size_t)1 << 30;
  return kSuccess;
}

/* Entry points no test needs yet. */
#define FAKE_UNSUPPORTED(name) \
  FAKE_EXPORT CUresult name(void) { return kNotSupported; }
/* These stubs exist only so that every symbol the loader resolves is present; each ignores its
   arguments and answers kNotSupported. cuLinkAddFile_v2, the last one, is compiled out under
   QM_FAKE_CUDA_OMIT_LAST. */
FAKE_UNSUPPORTED(cuDeviceGetProperties)
FAKE_UNSUPPORTED(cuDeviceComputeCapability)
FAKE_UNSUPPORTED(cuDevicePrimaryCtxSetFlags)
FAKE_UNSUPPORTED(cuDevicePrimaryCtxGetState)
FAKE_UNSUPPORTED(cuDevicePrimaryCtxReset)
FAKE_UNSUPPORTED(cuCtxCreate_v2)
FAKE_UNSUPPORTED(cuCtxDestroy_v2)
FAKE_UNSUPPORTED(cuCtxPushCurrent_v2)
FAKE_UNSUPPORTED(cuCtxPopCurrent_v2)
FAKE_UNSUPPORTED(cuCtxGetCurrent)
FAKE_UNSUPPORTED(cuCtxGetDevice)
FAKE_UNSUPPORTED(cuCtxGetFlags)
FAKE_UNSUPPORTED(cuCtxSetLimit)
FAKE_UNSUPPORTED(cuCtxGetLimit)
FAKE_UNSUPPORTED(cuCtxGetCacheConfig)
FAKE_UNSUPPORTED(cuCtxSetCacheConfig)
FAKE_UNSUPPORTED(cuCtxGetSharedMemConfig)
FAKE_UNSUPPORTED(cuCtxSetSharedMemConfig)
FAKE_UNSUPPORTED(cuCtxGetApiVersion)
FAKE_UNSUPPORTED(cuCtxGetStreamPriorityRange)
FAKE_UNSUPPORTED(cuCtxAttach)
FAKE_UNSUPPORTED(cuCtxDetach)
FAKE_UNSUPPORTED(cuModuleLoad)
FAKE_UNSUPPORTED(cuModuleLoadDataEx)
FAKE_UNSUPPORTED(cuModuleLoadFatBinary)
FAKE_UNSUPPORTED(cuModuleGetGlobal_v2)
FAKE_UNSUPPORTED(cuModuleGetSurfRef)
FAKE_UNSUPPORTED(cuMemGetInfo_v2)
FAKE_UNSUPPORTED(cuMemGetAddressRange_v2)
FAKE_UNSUPPORTED(cuMemAllocHost_v2)
FAKE_UNSUPPORTED(cuMemFreeHost)
FAKE_UNSUPPORTED(cuMemHostAlloc)
FAKE_UNSUPPORTED(cuMemHostGetDevicePointer_v2)
FAKE_UNSUPPORTED(cuMemHostGetFlags)
FAKE_UNSUPPORTED(cuMemAllocManaged)
FAKE_UNSUPPORTED(cuDeviceGetByPCIBusId)
FAKE_UNSUPPORTED(cuDeviceGetPCIBusId)
FAKE_UNSUPPORTED(cuIpcGetEventHandle)
FAKE_UNSUPPORTED(cuIpcOpenEventHandle)
FAKE_UNSUPPORTED(cuIpcGetMemHandle)
FAKE_UNSUPPORTED(cuIpcOpenMemHandle)
FAKE_UNSUPPORTED(cuIpcCloseMemHandle)
FAKE_UNSUPPORTED(cuMemHostRegister_v2)
FAKE_UNSUPPORTED(cuMemHostUnregister)
FAKE_UNSUPPORTED(cuMemcpy)
FAKE_UNSUPPORTED(cuMemcpyPeer)
FAKE_UNSUPPORTED(cuMemcpyDtoD_v2)
FAKE_UNSUPPORTED(cuMemcpyDtoA_v2)
FAKE_UNSUPPORTED(cuMemcpyAtoD_v2)
FAKE_UNSUPPORTED(cuMemcpyHtoA_v2)
FAKE_UNSUPPORTED(cuMemcpyAtoH_v2)
FAKE_UNSUPPORTED(cuMemcpyAtoA_v2)
FAKE_UNSUPPORTED(cuMemcpy2DUnaligned_v2)
FAKE_UNSUPPORTED(cuMemcpy3D_v2)
FAKE_UNSUPPORTED(cuMemcpy3DPeer)
FAKE_UNSUPPORTED(cuMemcpyAsync)
FAKE_UNSUPPORTED(cuMemcpyPeerAsync)
FAKE_UNSUPPORTED(cuMemcpyHtoDAsync_v2)
FAKE_UNSUPPORTED(cuMemcpyDtoHAsync_v2)
FAKE_UNSUPPORTED(cuMemcpyDtoDAsync_v2)
FAKE_UNSUPPORTED(cuMemcpyHtoAAsync_v2)
FAKE_UNSUPPORTED(cuMemcpyAtoHAsync_v2)
FAKE_UNSUPPORTED(cuMemcpy2DAsync_v2)
FAKE_UNSUPPORTED(cuMemcpy3DAsync_v2)
FAKE_UNSUPPORTED(cuMemcpy3DPeerAsync)
FAKE_UNSUPPORTED(cuMemsetD8_v2)
FAKE_UNSUPPORTED(cuMemsetD16_v2)
FAKE_UNSUPPORTED(cuMemsetD2D8_v2)
FAKE_UNSUPPORTED(cuMemsetD2D16_v2)
FAKE_UNSUPPORTED(cuMemsetD2D32_v2)
FAKE_UNSUPPORTED(cuMemsetD8Async)
FAKE_UNSUPPORTED(cuMemsetD16Async)
FAKE_UNSUPPORTED(cuMemsetD32Async)
FAKE_UNSUPPORTED(cuMemsetD2D8Async)
FAKE_UNSUPPORTED(cuMemsetD2D16Async)
FAKE_UNSUPPORTED(cuMemsetD2D32Async)
FAKE_UNSUPPORTED(cuArrayCreate_v2)
FAKE_UNSUPPORTED(cuArrayGetDescriptor_v2)
FAKE_UNSUPPORTED(cuArrayDestroy)
FAKE_UNSUPPORTED(cuArray3DCreate_v2)
FAKE_UNSUPPORTED(cuArray3DGetDescriptor_v2)
FAKE_UNSUPPORTED(cuMipmappedArrayCreate)
FAKE_UNSUPPORTED(cuMipmappedArrayGetLevel)
FAKE_UNSUPPORTED(cuMipmappedArrayDestroy)
FAKE_UNSUPPORTED(cuPointerGetAttribute)
FAKE_UNSUPPORTED(cuPointerSetAttribute)
FAKE_UNSUPPORTED(cuPointerGetAttributes)
FAKE_UNSUPPORTED(cuStreamCreate)
FAKE_UNSUPPORTED(cuStreamCreateWithPriority)
FAKE_UNSUPPORTED(cuStreamGetPriority)
FAKE_UNSUPPORTED(cuStreamGetFlags)
FAKE_UNSUPPORTED(cuStreamWaitEvent)
FAKE_UNSUPPORTED(cuStreamAddCallback)
FAKE_UNSUPPORTED(cuStreamAttachMemAsync)
FAKE_UNSUPPORTED(cuStreamQuery)
FAKE_UNSUPPORTED(cuStreamSynchronize)
FAKE_UNSUPPORTED(cuStreamDestroy_v2)
FAKE_UNSUPPORTED(cuEventCreate)
FAKE_UNSUPPORTED(cuEventRecord)
FAKE_UNSUPPORTED(cuEventQuery)
FAKE_UNSUPPORTED(cuEventSynchronize)
FAKE_UNSUPPORTED(cuEventDestroy_v2)
FAKE_UNSUPPORTED(cuEventElapsedTime)
FAKE_UNSUPPORTED(cuFuncSetCacheConfig)
FAKE_UNSUPPORTED(cuFuncSetSharedMemConfig)
FAKE_UNSUPPORTED(cuFuncSetBlockShape)
FAKE_UNSUPPORTED(cuFuncSetSharedSize)
FAKE_UNSUPPORTED(cuParamSetSize)
FAKE_UNSUPPORTED(cuParamSeti)
FAKE_UNSUPPORTED(cuParamSetf)
FAKE_UNSUPPORTED(cuParamSetv)
FAKE_UNSUPPORTED(cuLaunch)
FAKE_UNSUPPORTED(cuLaunchGrid)
FAKE_UNSUPPORTED(cuLaunchGridAsync)
FAKE_UNSUPPORTED(cuParamSetTexRef)
FAKE_UNSUPPORTED(cuOccupancyMaxActiveBlocksPerMultiprocessor)
FAKE_UNSUPPORTED(cuOccupancyMaxActiveBlocksPerMultiprocessorWithFlags)
FAKE_UNSUPPORTED(cuOccupancyMaxPotentialBlockSize)
FAKE_UNSUPPORTED(cuOccupancyMaxPotentialBlockSizeWithFlags)
FAKE_UNSUPPORTED(cuTexRefSetArray)
FAKE_UNSUPPORTED(cuTexRefSetMipmappedArray)
FAKE_UNSUPPORTED(cuTexRefSetAddress_v2)
FAKE_UNSUPPORTED(cuTexRefSetFormat)
FAKE_UNSUPPORTED(cuTexRefSetAddressMode)
FAKE_UNSUPPORTED(cuTexRefSetFilterMode)
FAKE_UNSUPPORTED(cuTexRefSetMipmapFilterMode)
FAKE_UNSUPPORTED(cuTexRefSetMipmapLevelBias)
FAKE_UNSUPPORTED(cuTexRefSetMipmapLevelClamp)
FAKE_UNSUPPORTED(cuTexRefSetMaxAnisotropy)
FAKE_UNSUPPORTED(cuTexRefGetAddress_v2)
FAKE_UNSUPPORTED(cuTexRefGetArray)
FAKE_UNSUPPORTED(cuTexRefGetMipmappedArray)
FAKE_UNSUPPORTED(cuTexRefGetAddressMode)
FAKE_UNSUPPORTED(cuTexRefGetFilterMode)
FAKE_UNSUPPORTED(cuTexRefGetFormat)
FAKE_UNSUPPORTED(cuTexRefGetMipmapFilterMode)
FAKE_UNSUPPORTED(cuTexRefGetMipmapLevelBias)
FAKE_UNSUPPORTED(cuTexRefGetMipmapLevelClamp)
FAKE_UNSUPPORTED(cuTexRefGetMaxAnisotropy)
FAKE_UNSUPPORTED(cuTexRefGetFlags)
FAKE_UNSUPPORTED(cuTexRefCreate)
FAKE_UNSUPPORTED(cuTexRefDestroy)
FAKE_UNSUPPORTED(cuSurfRefSetArray)
FAKE_UNSUPPORTED(cuSurfRefGetArray)
FAKE_UNSUPPORTED(cuTexObjectCreate)
FAKE_UNSUPPORTED(cuTexObjectDestroy)
FAKE_UNSUPPORTED(cuTexObjectGetResourceDesc)
FAKE_UNSUPPORTED(cuTexObjectGetTextureDesc)
FAKE_UNSUPPORTED(cuTexObjectGetResourceViewDesc)
FAKE_UNSUPPORTED(cuSurfObjectCreate)
FAKE_UNSUPPORTED(cuSurfObjectDestroy)
FAKE_UNSUPPORTED(cuSurfObjectGetResourceDesc)
FAKE_UNSUPPORTED(cuDeviceCanAccessPeer)
FAKE_UNSUPPORTED(cuCtxEnablePeerAccess)
FAKE_UNSUPPORTED(cuCtxDisablePeerAccess)
FAKE_UNSUPPORTED(cuGraphicsUnregisterResource)
FAKE_UNSUPPORTED(cuGraphicsSubResourceGetMappedArray)
FAKE_UNSUPPORTED(cuGraphicsResourceGetMappedMipmappedArray)
FAKE_UNSUPPORTED(cuGraphicsResourceGetMappedPointer_v2)
FAKE_UNSUPPORTED(cuGraphicsResourceSetMapFlags_v2)
FAKE_UNSUPPORTED(cuGraphicsMapResources)
FAKE_UNSUPPORTED(cuGraphicsUnmapResources)
FAKE_UNSUPPORTED(cuGetExportTable)
FAKE_UNSUPPORTED(cuLinkCreate_v2)
FAKE_UNSUPPORTED(cuLinkAddData_v2)
#ifndef QM_FAKE_CUDA_OMIT_LAST
FAKE_UNSUPPORTED(cuLinkAddFile_v2)
#endif
