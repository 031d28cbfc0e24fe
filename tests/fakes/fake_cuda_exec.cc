// The executing half of the fake CUDA driver: primary contexts, modules matched
// to the emulated kernels of fake_cuda_kernels.cc, device memory (host memory
// the driver hands out as device addresses and checks every copy against),
// texture references and launches, which run at once on the calling thread.
// Every launch is recorded for tests (qm_fake_cuda_launch).
//
// Test controls, read at each call:
//   QM_FAKE_CUDA_FAIL_CALL      an entry point name ("cuLaunchKernel") that fails
//   QM_FAKE_CUDA_FAIL_RESULT    with this code (default 999)
//   QM_FAKE_CUDA_FUNC_MAX_THREADS  "kernel=value" pairs, comma-separated: the
//                               kernel's CU_FUNC_ATTRIBUTE_MAX_THREADS_PER_BLOCK
//                               (1024 for every other kernel)
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <ucontext.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cuda_emulation.h"

#if defined(__SANITIZE_ADDRESS__)
// Set for builds with AddressSanitizer under either compiler's detection macro; it turns on the
// fiber-switch annotations and the larger fiber stacks below.
#define QM_FAKE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_FAKE_ASAN 1
#endif
#endif
#ifdef QM_FAKE_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

// extern "C" keeps the names unmangled, so they match the C symbols the loader looks up.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

typedef int CUresult;
// A device address here is a host pointer value stored in a 64-bit integer, so kernels and copies
// dereference it directly.
typedef unsigned long long CUdeviceptr;

extern "C" {
// From fake_cuda.c.
int qm_fake_cuda_is_initialized(void);
// Both halves update the one counter table in fake_cuda.c, so qm_fake_cuda_calls sees calls from
// either half.
void qm_fake_cuda_count_call(const char* name);
int qm_fake_cuda_device_count(void);
}

namespace {

// The values must equal the same-named codes in fake_cuda.c, whose error-text table covers all of
// them.
enum : int {
  kSuccess = 0,
  kInvalidValue = 1,
  kOutOfMemory = 2,
  kNotInitialized = 3,
  kInvalidDevice = 101,
  kInvalidContext = 201,
  kInvalidPtx = 218,
  kInvalidHandle = 400,
  kNotFound = 500,
  kLaunchOutOfResources = 701,
  kLaunchFailed = 719,
  kUnknown = 999,
};

// Serves as the default per-kernel limit for cuFuncGetAttribute and as a hard cap in
// cuLaunchKernel, even when QM_FAKE_CUDA_FUNC_MAX_THREADS lists a higher value.
constexpr int kMaxThreadsPerBlock = 1024;
// Per-dimension launch limits (x, y, z), checked in cuLaunchKernel.
constexpr unsigned kMaxGrid[3] = {2147483647u, 65535u, 65535u};
constexpr unsigned kMaxBlock[3] = {1024u, 1024u, 64u};
// cuMemAllocPitch_v2 rounds each row up to a multiple of this.
constexpr size_t kPitchAlignment = 512;
// Dynamic shared memory above 48 KiB makes a launch fail with kLaunchOutOfResources.
constexpr unsigned kMaxSharedPerBlock = 48 * 1024;
// The texture flag bit that texel requires before it answers any read.
constexpr unsigned kReadAsInteger = 0x01;

// The result an entry point must give instead of working, from the environment.
bool injected_failure(const char* name, CUresult* result) {
  // Only an exact name match fails. An unset or empty QM_FAKE_CUDA_FAIL_RESULT gives kUnknown; any
  // other value goes through atoi, so non-numeric text yields kSuccess without doing the work.
  const char* call = getenv("QM_FAKE_CUDA_FAIL_CALL");
  if (call == nullptr || strcmp(call, name) != 0) return false;
  const char* code = getenv("QM_FAKE_CUDA_FAIL_RESULT");
  *result = code != nullptr && *code != '\0' ? atoi(code) : kUnknown;
  return true;
}

// Counts the call and answers an injected failure; true when the call goes on.
#define FAKE_ENTER(name)                                    \
  do {                                                      \
    qm_fake_cuda_count_call(name);                          \
    CUresult injected = kSuccess;                           \
    if (injected_failure(name, &injected)) return injected; \
  } while (0)

// One entry per device lives in Driver::contexts; its address is the context handle and references
// counts the retains.
struct Context {
  int device;
  int references;
};

struct Module;

// kernel points into the emulation's static tables; module is the owner that holds this Function.
struct Function {
  const cuda_emulation::Kernel* kernel;
  Module* module;
};

// The PTX text is kept so that cuModuleGetTexRef can look for ".texref" declarations. emulation is
// null when no emulated module matches; loading still succeeds, but every function lookup then
// answers kNotFound.
struct Module {
  std::string ptx;
  const cuda_emulation::Module* emulation;
  // Each cuModuleGetFunction call adds a new Function, even for the same name, and all of them go
  // when the module is unloaded.
  std::vector<std::unique_ptr<Function>> functions;
};

// What qm_fake_cuda_launch reports about one launch.
struct Launch {
  std::string name;
  unsigned grid[3];
  unsigned block[3];
  unsigned shared;
};

// The driver's state. Kept for the life of the process: the loader never
// unloads the library.
struct Driver {
  // std::map nodes never move on insertion, so the Context addresses given out as handles and held
  // in current stay valid.
  std::map<int, Context> contexts;
  Context* current = nullptr;
  // unique_ptr keeps each Module at a fixed address while the vector grows, because that address
  // is the module handle.
  std::vector<std::unique_ptr<Module>> modules;
  // Keyed by start address and kept ordered, so device_range can find the enclosing allocation
  // with upper_bound.
  std::map<CUdeviceptr, size_t> allocations;
  std::vector<Launch> launches;
  // texel sets this on a misused texture. cuCtxSynchronize returns it, and releasing a primary
  // context to zero references clears it.
  CUresult sticky_error = kSuccess;
  unsigned long long bytes_to_device = 0;
  unsigned long long bytes_to_host = 0;
};

Driver& driver() {
  // Created on first use and never deleted, so no destructor runs at process exit.
  static Driver* instance = new Driver();
  return *instance;
}

// Reads the device list from the environment on each call, through fake_cuda.c.
bool valid_device(int device) { return device >= 0 && device < qm_fake_cuda_device_count(); }

// The allocation holding [address, address + bytes), or false.
bool device_range(CUdeviceptr address, size_t bytes) {
  // upper_bound finds the first allocation starting after address; stepping back gives the last
  // one starting at or before it. Example: for 256 bytes at 0x1000, address 0x1010 with 240 bytes
  // gives end - address = 240 and passes, while 241 bytes fails.
  const std::map<CUdeviceptr, size_t>& allocations = driver().allocations;
  auto it = allocations.upper_bound(address);
  if (it == allocations.begin()) return false;
  --it;
  const CUdeviceptr end = it->first + it->second;
  return address >= it->first && bytes <= end - address;
}

// The kernel names a PTX text declares with ".entry".
std::vector<std::string> ptx_entries(const std::string& ptx) {
  std::vector<std::string> names;
  size_t at = 0;
  // Each hit skips the six characters of ".entry" and any spaces or tabs, then takes identifier
  // characters: ".entry  scan_1(" yields "scan_1". A hit followed by no identifier adds nothing.
  while ((at = ptx.find(".entry", at)) != std::string::npos) {
    at += 6;
    while (at < ptx.size() && (ptx[at] == ' ' || ptx[at] == '\t')) ++at;
    size_t end = at;
    while (end < ptx.size() && (isalnum(static_cast<unsigned char>(ptx[end])) || ptx[end] == '_')) {
      ++end;
    }
    if (end > at) names.push_back(ptx.substr(at, end - at));
    at = end;
  }
  return names;
}

// The emulation whose kernels are exactly the module's entries, or null.
const cuda_emulation::Module* emulation_of(const std::vector<std::string>& entries) {
  // Matches when the counts are equal and every emulated kernel name appears among the entries.
  // Entries {a, b} match an emulation with kernels {b, a} but not one with {a}; the first match in
  // table order wins.
  int count = 0;
  const cuda_emulation::Module* modules = cuda_emulation::modules(&count);
  for (int m = 0; m < count; ++m) {
    if (modules[m].kernel_count != static_cast<int>(entries.size())) continue;
    bool all = true;
    for (int k = 0; k < modules[m].kernel_count && all; ++k) {
      bool found = false;
      for (const std::string& entry : entries) found = found || entry == modules[m].kernels[k].name;
      all = found;
    }
    if (all) return &modules[m];
  }
  return nullptr;
}

// Handles are compared by address, so the handle of an unloaded module is no longer found.
Module* find_module(void* handle) {
  for (const std::unique_ptr<Module>& module : driver().modules) {
    if (module.get() == handle) return module.get();
  }
  return nullptr;
}

Function* find_function(void* handle) {
  for (const std::unique_ptr<Module>& module : driver().modules) {
    for (const std::unique_ptr<Function>& function : module->functions) {
      if (function.get() == handle) return function.get();
    }
  }
  return nullptr;
}

// A texture handle is the emulation's own TextureReference pointer, so modules loaded from the
// same emulation share one reference and its binding.
cuda_emulation::TextureReference* find_texture(void* handle) {
  for (const std::unique_ptr<Module>& module : driver().modules) {
    if (module->emulation == nullptr) continue;
    for (int t = 0; t < module->emulation->texture_count; ++t) {
      if (module->emulation->textures[t].reference == handle) {
        return module->emulation->textures[t].reference;
      }
    }
  }
  return nullptr;
}

// The '=' check keeps "sort" from matching "sorter=64". With "scan=256,sort=512", kernel "sort"
// gets 512, and an unlisted kernel gets 1024.
int listed_max_threads(const char* kernel) {
  const char* list = getenv("QM_FAKE_CUDA_FUNC_MAX_THREADS");
  const size_t length = strlen(kernel);
  while (list != nullptr && *list != '\0') {
    if (strncmp(list, kernel, length) == 0 && list[length] == '=') return atoi(list + length + 1);
    list = strchr(list, ',');
    if (list != nullptr) ++list;
  }
  return kMaxThreadsPerBlock;
}

// Cooperative blocks: one fiber per thread, switched at every barrier.

struct Fiber {
  // The saved registers, stack and thread index of one emulated thread; done becomes true once its
  // kernel body has returned.
  ucontext_t context;
  void* stack;
  cuda_emulation::Index3 index;
  bool done;
#ifdef QM_FAKE_ASAN
  void* fake_stack;
#endif
};

#ifdef QM_FAKE_ASAN
// AddressSanitizer's instrumented frames are larger, so its fibers get a bigger stack.
constexpr size_t kFiberStack = 256 * 1024;
#else
constexpr size_t kFiberStack = 64 * 1024;
#endif

// context is where fibers switch back to. kernel and arguments are read by fiber_main, which
// makecontext starts with no parameters.
struct Scheduler {
  ucontext_t context;
  Fiber* running = nullptr;
  const cuda_emulation::Kernel* kernel = nullptr;
  void** arguments = nullptr;
#ifdef QM_FAKE_ASAN
  void* fake_stack = nullptr;
  const void* stack_bottom = nullptr;
  size_t stack_size = 0;
#endif
};

// fiber_main, fiber_yield and sync_threads reach the running block through this; it is null
// outside a cooperative block, which makes sync_threads abort.
Scheduler* scheduler = nullptr;  // set while a cooperative block runs

// Switches from the running fiber back to the scheduler; `finished` fibers are
// never resumed, so their fake stack can go.
void fiber_yield(bool finished) {
  Fiber* fiber = scheduler->running;
#ifdef QM_FAKE_ASAN
  // Passing null as the save slot of a finished fiber lets AddressSanitizer release its fake
  // stack, since that fiber is never resumed.
  __sanitizer_start_switch_fiber(finished ? nullptr : &fiber->fake_stack, scheduler->stack_bottom,
                                 scheduler->stack_size);
#endif
  swapcontext(&fiber->context, &scheduler->context);
#ifdef QM_FAKE_ASAN
  // This runs when the scheduler resumes the fiber, and it records the scheduler's stack bounds
  // for the next switch back.
  __sanitizer_finish_switch_fiber(fiber->fake_stack, &scheduler->stack_bottom,
                                  &scheduler->stack_size);
#endif
  (void)finished;
}

// Entry point of every fiber. uc_link is null, so returning would end the thread; instead the
// fiber marks itself done and yields for the last time.
void fiber_main() {
#ifdef QM_FAKE_ASAN
  // Completes the switch that resume began, on this fiber's first entry.
  __sanitizer_finish_switch_fiber(nullptr, &scheduler->stack_bottom, &scheduler->stack_size);
#endif
  scheduler->kernel->invoke(scheduler->arguments);
  scheduler->running->done = true;
  fiber_yield(true);
}

// The context calls live in functions of their own, so no caller's locals are
// live across a call that returns twice.
__attribute__((noinline)) void start_fiber(Fiber* fiber) {
  // The stack is freed by run_cooperative_block after every fiber of the block is done; allocation
  // failure aborts the process.
  fiber->stack = malloc(kFiberStack);
  if (fiber->stack == nullptr) abort();
#ifdef QM_FAKE_ASAN
  fiber->fake_stack = nullptr;
#endif
  // makecontext needs a context initialized by getcontext, whose stack and link are then replaced.
  getcontext(&fiber->context);
  fiber->context.uc_stack.ss_sp = fiber->stack;
  fiber->context.uc_stack.ss_size = kFiberStack;
  fiber->context.uc_link = nullptr;
  makecontext(&fiber->context, fiber_main, 0);
}

// Runs `fiber` up to its next barrier or its end.
__attribute__((noinline)) void resume(Scheduler* state, Fiber* fiber) {
#ifdef QM_FAKE_ASAN
  // Announces the switch onto the fiber's stack and saves the scheduler's fake stack for the
  // return.
  __sanitizer_start_switch_fiber(&state->fake_stack, fiber->stack, kFiberStack);
#endif
  swapcontext(&state->context, &fiber->context);
#ifdef QM_FAKE_ASAN
  __sanitizer_finish_switch_fiber(state->fake_stack, nullptr, nullptr);
#endif
}

void run_cooperative_block(const cuda_emulation::Kernel* kernel, void** arguments,
                           const unsigned block[3]) {
  // The vector is sized once and never grows, so each Fiber, and the ucontext_t inside it, keeps
  // its address while saved contexts point into it.
  const size_t threads = static_cast<size_t>(block[0]) * block[1] * block[2];
  std::vector<Fiber> fibers(threads);
  Scheduler state;
  state.kernel = kernel;
  state.arguments = arguments;
  // Published before any fiber starts, because fiber_main reads kernel and arguments through it.
  scheduler = &state;
  size_t n = 0;
  // x varies fastest, so n runs in step with the fiber order and with run_plain_block's thread
  // order.
  for (unsigned z = 0; z < block[2]; ++z) {
    for (unsigned y = 0; y < block[1]; ++y) {
      for (unsigned x = 0; x < block[0]; ++x, ++n) {
        Fiber& fiber = fibers[n];
        fiber.index = {x, y, z};
        fiber.done = false;
        start_fiber(&fiber);
      }
    }
  }
  // Round robin: every round runs each live thread up to its next barrier, so
  // no thread passes a barrier before all have reached it.
  for (bool live = true; live;) {
    // The loop ends after a round in which no resumed fiber was left unfinished.
    live = false;
    for (Fiber& fiber : fibers) {
      if (fiber.done) continue;
      state.running = &fiber;
      // Set before each resume because every fiber shares the one global thread_index.
      cuda_emulation::thread_index = fiber.index;
      resume(&state, &fiber);
      live = live || !fiber.done;
    }
  }
  // Stacks are freed only after the round-robin loop ends, when no fiber can run again.
  for (Fiber& fiber : fibers) free(fiber.stack);
  scheduler = nullptr;
}

// Each thread runs to completion before the next starts; a kernel here that calls sync_threads
// aborts, because scheduler is null.
void run_plain_block(const cuda_emulation::Kernel* kernel, void** arguments,
                     const unsigned block[3]) {
  for (unsigned z = 0; z < block[2]; ++z) {
    for (unsigned y = 0; y < block[1]; ++y) {
      for (unsigned x = 0; x < block[0]; ++x) {
        cuda_emulation::thread_index = {x, y, z};
        kernel->invoke(arguments);
      }
    }
  }
}

}  // namespace

namespace cuda_emulation {

// These globals describe the executing thread, block and grid to the emulated kernels;
// cuLaunchKernel sets the grid and block ones, and the runners set thread_index.
Index3 thread_index;
Index3 block_index;
Index3 block_dim;
Index3 grid_dim;
// Points at the current launch's dynamic shared buffer, and is null when the launch asks for none.
unsigned char* dynamic_shared = nullptr;

// A barrier yields to the scheduler, which resumes this fiber only after every other live fiber
// has also reached a barrier or finished.
void sync_threads() {
  if (scheduler == nullptr) {
    fprintf(stderr, "fake CUDA: __syncthreads() in a kernel not registered as cooperative\n");
    abort();
  }
  fiber_yield(false);
  // Restores this fiber's own index after the other fibers of the block have run.
  thread_index = scheduler->running->index;
}

const unsigned char* texel(const TextureReference& texture, float x, float y,
                           unsigned int element_size) {
  // An unbound reference reads zero texels: the tuner times kernels before the
  // first upload binds anything.
  if (texture.data == nullptr) return nullptr;
  // The mismatch is recorded as a sticky error rather than aborting: the kernel runs on reading
  // zeros, and cuCtxSynchronize later reports kLaunchFailed.
  if (texture.element_size != element_size || (texture.flags & kReadAsInteger) == 0) {
    // Bound to other elements, or not read as integers: the kernel's integer
    // texels would be wrong on a device, so the launch fails.
    driver().sticky_error = kLaunchFailed;
    return nullptr;
  }
  // Coordinates are floored and then clamped to the edge. Example: with width 100, x = -3.2 floors
  // to -4 and reads column 0, and x = 150.7 reads column 99.
  long ix = static_cast<long>(floorf(x));
  long iy = static_cast<long>(floorf(y));
  ix = ix < 0 ? 0 : (ix >= static_cast<long>(texture.width) ? texture.width - 1 : ix);
  iy = iy < 0 ? 0 : (iy >= static_cast<long>(texture.height) ? texture.height - 1 : iy);
  // Row offset plus column offset: with pitch 512 and 4-byte elements, texel (3, 2) lies at byte 2
  // * 512 + 3 * 4 = 1036.
  return texture.data + static_cast<size_t>(iy) * texture.pitch +
         static_cast<size_t>(ix) * element_size;
}

}  // namespace cuda_emulation

// Contexts.

FAKE_EXPORT CUresult cuDevicePrimaryCtxRetain(void** context, int device) {
  // FAKE_ENTER counts the call and answers an injected failure before any other check, so
  // injection works even before cuInit.
  FAKE_ENTER("cuDevicePrimaryCtxRetain");
  if (!qm_fake_cuda_is_initialized()) return kNotInitialized;
  if (context == nullptr) return kInvalidValue;
  if (!valid_device(device)) return kInvalidDevice;
  // The first retain creates the entry through operator[], with references starting at zero, and
  // later retains reuse it.
  Context& c = driver().contexts[device];
  c.device = device;
  ++c.references;
  *context = &c;
  return kSuccess;
}

FAKE_EXPORT CUresult cuDevicePrimaryCtxRelease(int device) {
  FAKE_ENTER("cuDevicePrimaryCtxRelease");
  if (!qm_fake_cuda_is_initialized()) return kNotInitialized;
  if (!valid_device(device)) return kInvalidDevice;
  auto it = driver().contexts.find(device);
  // A release without a matching retain answers kInvalidContext.
  if (it == driver().contexts.end() || it->second.references == 0) return kInvalidContext;
  // Dropping to zero references detaches the context if current and clears the sticky error. The
  // entry stays in the map, so a later retain returns the same handle.
  if (--it->second.references == 0) {
    // The context goes, and with it a failed launch's error.
    if (driver().current == &it->second) driver().current = nullptr;
    driver().sticky_error = kSuccess;
  }
  return kSuccess;
}

FAKE_EXPORT CUresult cuCtxSetCurrent(void* context) {
  FAKE_ENTER("cuCtxSetCurrent");
  if (!qm_fake_cuda_is_initialized()) return kNotInitialized;
  // A null context detaches the current one.
  if (context == nullptr) {
    driver().current = nullptr;
    return kSuccess;
  }
  for (auto& entry : driver().contexts) {
    // Only a context that is still retained can become current.
    if (&entry.second == context && entry.second.references > 0) {
      driver().current = &entry.second;
      return kSuccess;
    }
  }
  return kInvalidContext;
}

FAKE_EXPORT CUresult cuCtxSynchronize(void) {
  FAKE_ENTER("cuCtxSynchronize");
  // The sticky error is returned on each call, not cleared here; it lasts until the primary
  // context is released to zero references.
  if (driver().current == nullptr) return kInvalidContext;
  return driver().sticky_error;
}

// Modules.

FAKE_EXPORT CUresult cuModuleLoadData(void** module, const void* image) {
  FAKE_ENTER("cuModuleLoadData");
  if (!qm_fake_cuda_is_initialized()) return kNotInitialized;
  if (module == nullptr) return kInvalidValue;
  // The image is read as a NUL-terminated string, and it must contain ".entry" somewhere to load.
  if (image == nullptr || strstr(static_cast<const char*>(image), ".entry") == nullptr) {
    return kInvalidPtx;
  }
  auto loaded = std::make_unique<Module>();
  // The text is copied, so the caller may free the image after loading.
  loaded->ptx = static_cast<const char*>(image);
  loaded->emulation = emulation_of(ptx_entries(loaded->ptx));
  *module = loaded.get();
  driver().modules.push_back(std::move(loaded));
  return kSuccess;
}

// Neither counted nor subject to injected failures. Erasing the module destroys its Functions, so
// their handles stop resolving; texture references belong to the emulation and keep their
// bindings.
FAKE_EXPORT CUresult cuModuleUnload(void* module) {
  std::vector<std::unique_ptr<Module>>& modules = driver().modules;
  for (auto it = modules.begin(); it != modules.end(); ++it) {
    if (it->get() == module) {
      modules.erase(it);
      return kSuccess;
    }
  }
  return kInvalidValue;
}

FAKE_EXPORT CUresult cuModuleGetFunction(void** function, void* handle, const char* name) {
  FAKE_ENTER("cuModuleGetFunction");
  Module* module = find_module(handle);
  if (module == nullptr) return kInvalidHandle;
  if (function == nullptr || name == nullptr) return kInvalidValue;
  // A module with no matching emulation answers kNotFound for every name.
  if (module->emulation == nullptr) return kNotFound;
  for (int k = 0; k < module->emulation->kernel_count; ++k) {
    const cuda_emulation::Kernel* kernel = &module->emulation->kernels[k];
    if (strcmp(kernel->name, name) != 0) continue;
    // Two lookups of the same name give two distinct handles, and both stay valid until the module
    // is unloaded.
    module->functions.push_back(std::make_unique<Function>(Function{kernel, module}));
    *function = module->functions.back().get();
    return kSuccess;
  }
  return kNotFound;
}

FAKE_EXPORT CUresult cuModuleGetTexRef(void** texture, void* handle, const char* name) {
  FAKE_ENTER("cuModuleGetTexRef");
  Module* module = find_module(handle);
  if (module == nullptr) return kInvalidHandle;
  if (texture == nullptr || name == nullptr) return kInvalidValue;
  // The PTX must contain ".texref " with a single space directly before the name, and the
  // emulation must list a texture of that name.
  if (module->emulation == nullptr ||
      module->ptx.find(std::string(".texref ") + name) == std::string::npos) {
    return kNotFound;
  }
  for (int t = 0; t < module->emulation->texture_count; ++t) {
    if (strcmp(module->emulation->textures[t].name, name) == 0) {
      *texture = module->emulation->textures[t].reference;
      return kSuccess;
    }
  }
  return kNotFound;
}

FAKE_EXPORT CUresult cuFuncGetAttribute(int* value, int attribute, void* handle) {
  FAKE_ENTER("cuFuncGetAttribute");
  Function* function = find_function(handle);
  if (function == nullptr) return kInvalidHandle;
  // Only attribute 0, the maximum threads per block, is answered, from
  // QM_FAKE_CUDA_FUNC_MAX_THREADS or the default of 1024.
  if (value == nullptr || attribute != 0) return kInvalidValue;
  *value = listed_max_threads(function->kernel->name);
  return kSuccess;
}

// Memory.

FAKE_EXPORT CUresult cuMemAlloc_v2(CUdeviceptr* address, size_t bytes) {
  FAKE_ENTER("cuMemAlloc_v2");
  // Every memory entry point requires a current context.
  if (driver().current == nullptr) return kInvalidContext;
  if (address == nullptr || bytes == 0) return kInvalidValue;
  // The memory is zero-filled, and its host address becomes the device address.
  void* memory = calloc(1, bytes);
  if (memory == nullptr) return kOutOfMemory;
  *address = reinterpret_cast<CUdeviceptr>(memory);
  // Recording the size lets copies, memsets and texture bindings check their ranges.
  driver().allocations[*address] = bytes;
  return kSuccess;
}

FAKE_EXPORT CUresult cuMemAllocPitch_v2(CUdeviceptr* address, size_t* pitch, size_t width_bytes,
                                        size_t height, unsigned int element_size) {
  FAKE_ENTER("cuMemAllocPitch_v2");
  if (driver().current == nullptr) return kInvalidContext;
  if (address == nullptr || pitch == nullptr || width_bytes == 0 || height == 0) {
    return kInvalidValue;
  }
  // Only 4, 8 or 16 is accepted; the value affects nothing else.
  if (element_size != 4 && element_size != 8 && element_size != 16) return kInvalidValue;
  // Rounds each row up to the alignment: 100 bytes give a pitch of 512, and 513 give 1024. If the
  // rounding wraps past SIZE_MAX, the result is 0, which the next check refuses.
  const size_t rows = (width_bytes + kPitchAlignment - 1) / kPitchAlignment * kPitchAlignment;
  if (rows / kPitchAlignment == 0 || height > SIZE_MAX / rows) return kOutOfMemory;
  void* memory = calloc(height, rows);
  if (memory == nullptr) return kOutOfMemory;
  *address = reinterpret_cast<CUdeviceptr>(memory);
  *pitch = rows;
  // Records the whole pitched block, pitch * height, so any row may be addressed.
  driver().allocations[*address] = rows * height;
  return kSuccess;
}

FAKE_EXPORT CUresult cuMemFree_v2(CUdeviceptr address) {
  FAKE_ENTER("cuMemFree_v2");
  if (driver().current == nullptr) return kInvalidContext;
  // Only an allocation's exact start address frees it; any interior address answers kInvalidValue.
  auto it = driver().allocations.find(address);
  if (it == driver().allocations.end()) return kInvalidValue;
  free(reinterpret_cast<void*>(address));
  driver().allocations.erase(it);
  return kSuccess;
}

FAKE_EXPORT CUresult cuMemcpyHtoD_v2(CUdeviceptr destination, const void* source, size_t bytes) {
  FAKE_ENTER("cuMemcpyHtoD_v2");
  if (driver().current == nullptr) return kInvalidContext;
  // The whole destination range must lie inside one allocation.
  if (source == nullptr || !device_range(destination, bytes)) return kInvalidValue;
  memcpy(reinterpret_cast<void*>(destination), source, bytes);
  // Feeds qm_fake_cuda_bytes(1).
  driver().bytes_to_device += bytes;
  return kSuccess;
}

FAKE_EXPORT CUresult cuMemcpyDtoH_v2(void* destination, CUdeviceptr source, size_t bytes) {
  FAKE_ENTER("cuMemcpyDtoH_v2");
  if (driver().current == nullptr) return kInvalidContext;
  if (destination == nullptr || !device_range(source, bytes)) return kInvalidValue;
  memcpy(destination, reinterpret_cast<const void*>(source), bytes);
  driver().bytes_to_host += bytes;
  return kSuccess;
}

FAKE_EXPORT CUresult cuMemsetD32_v2(CUdeviceptr address, unsigned int value, size_t count) {
  FAKE_ENTER("cuMemsetD32_v2");
  if (driver().current == nullptr) return kInvalidContext;
  // The division check keeps count * 4 from wrapping. The address must be 4-byte aligned, and a
  // memset is not counted as bytes copied.
  if (count > SIZE_MAX / 4 || !device_range(address, count * 4) || address % 4 != 0) {
    return kInvalidValue;
  }
  unsigned int* words = reinterpret_cast<unsigned int*>(address);
  for (size_t i = 0; i < count; ++i) words[i] = value;
  return kSuccess;
}

// The layout of CUDA_MEMCPY2D.
struct Copy2D {
  // The pointer from cuMemcpy2D_v2 is read through this struct, so its field order must match the
  // driver's structure exactly.
  size_t src_x_bytes;
  size_t src_y;
  // Only kMemoryHost and kMemoryDevice are accepted; the array fields are never read.
  int src_memory_type;
  const void* src_host;
  CUdeviceptr src_device;
  void* src_array;
  size_t src_pitch;
  size_t dst_x_bytes;
  size_t dst_y;
  int dst_memory_type;
  void* dst_host;
  CUdeviceptr dst_device;
  void* dst_array;
  size_t dst_pitch;
  size_t width_bytes;
  size_t height;
};

namespace {

// The memory types copy_side accepts.
enum { kMemoryHost = 1, kMemoryDevice = 2 };

// The first byte of one side of a 2-D copy, checked row by row for device
// memory; null when the side is not host or device memory or leaves its
// allocation.
unsigned char* copy_side(int type, const void* host, CUdeviceptr device, size_t x, size_t y,
                         size_t pitch, size_t width, size_t height) {
  // An x offset plus width wider than the pitch would spill into the next row, so it is refused.
  if (pitch < x + width) return nullptr;
  if (type == kMemoryHost) {
    if (host == nullptr) return nullptr;
    // A host side is not range-checked; only device sides are.
    return const_cast<unsigned char*>(static_cast<const unsigned char*>(host)) + y * pitch + x;
  }
  if (type != kMemoryDevice) return nullptr;
  const CUdeviceptr first = device + y * pitch + x;
  // Checks everything from the first byte of the first row to the last byte of the last row.
  // Example: pitch 512, x 16, y 2, width 100 and height 3 give first = device + 1040 and a span of
  // 2 * 512 + 100 = 1124 bytes.
  if (height > 0 && !device_range(first, (height - 1) * pitch + width)) return nullptr;
  return reinterpret_cast<unsigned char*>(first);
}

}  // namespace

FAKE_EXPORT CUresult cuMemcpy2D_v2(const Copy2D* copy) {
  FAKE_ENTER("cuMemcpy2D_v2");
  if (driver().current == nullptr) return kInvalidContext;
  if (copy == nullptr) return kInvalidValue;
  unsigned char* from =
      copy_side(copy->src_memory_type, copy->src_host, copy->src_device, copy->src_x_bytes,
                copy->src_y, copy->src_pitch, copy->width_bytes, copy->height);
  unsigned char* to =
      copy_side(copy->dst_memory_type, copy->dst_host, copy->dst_device, copy->dst_x_bytes,
                copy->dst_y, copy->dst_pitch, copy->width_bytes, copy->height);
  // Both sides are checked before any row is copied, so a refused copy leaves memory untouched.
  if (from == nullptr || to == nullptr) return kInvalidValue;
  for (size_t row = 0; row < copy->height; ++row) {
    memcpy(to + row * copy->dst_pitch, from + row * copy->src_pitch, copy->width_bytes);
  }
  const unsigned long long bytes =
      static_cast<unsigned long long>(copy->width_bytes) * copy->height;
  // Bytes are counted by the destination's type: a device-to-device copy counts toward
  // bytes_to_device, and a host-to-host copy toward bytes_to_host.
  if (copy->dst_memory_type == kMemoryDevice) driver().bytes_to_device += bytes;
  if (copy->dst_memory_type == kMemoryHost) driver().bytes_to_host += bytes;
  return kSuccess;
}

// Textures.

// The layout of CUDA_ARRAY_DESCRIPTOR.
struct ArrayDescriptor {
  // The layout of the descriptor cuTexRefSetAddress2D_v3 reads; it must match the driver's
  // structure field for field.
  size_t width;
  size_t height;
  int format;
  unsigned int channels;
};

FAKE_EXPORT CUresult cuTexRefSetAddress2D_v3(void* handle, const ArrayDescriptor* descriptor,
                                             CUdeviceptr address, size_t pitch) {
  FAKE_ENTER("cuTexRefSetAddress2D_v3");
  cuda_emulation::TextureReference* texture = find_texture(handle);
  if (texture == nullptr) return kInvalidHandle;
  if (descriptor == nullptr) return kInvalidValue;
  unsigned int bytes_per_channel = 0;
  // Each accepted format code sets the bytes per channel; any other code answers kInvalidValue.
  switch (descriptor->format) {
    case 0x01:  // unsigned 8-bit
    case 0x08:
      bytes_per_channel = 1;
      break;
    case 0x02:
    case 0x09:
    case 0x10:
      bytes_per_channel = 2;
      break;
    case 0x03:
    case 0x0a:
    case 0x20:
      bytes_per_channel = 4;
      break;
    default:
      return kInvalidValue;
  }
  const unsigned channels = descriptor->channels;
  if (channels != 1 && channels != 2 && channels != 4) return kInvalidValue;
  // Example: 4-byte channels with 4 channels make 16-byte elements.
  const size_t element = static_cast<size_t>(bytes_per_channel) * channels;
  // Example: width 64, 4-byte elements, pitch 512 and height 10 need 9 * 512 + 256 = 4864 bytes
  // inside one allocation.
  if (descriptor->width == 0 || descriptor->height == 0 || descriptor->width * element > pitch ||
      !device_range(address, pitch * (descriptor->height - 1) + descriptor->width * element)) {
    return kInvalidValue;
  }
  // Binding replaces the data, size and format but keeps the flags, so the order of binding and
  // cuTexRefSetFlags does not matter.
  texture->data = reinterpret_cast<const unsigned char*>(address);
  texture->pitch = pitch;
  texture->width = descriptor->width;
  texture->height = descriptor->height;
  texture->element_size = static_cast<unsigned>(element);
  texture->format = descriptor->format;
  texture->channels = channels;
  return kSuccess;
}

FAKE_EXPORT CUresult cuTexRefSetFlags(void* handle, unsigned int flags) {
  FAKE_ENTER("cuTexRefSetFlags");
  cuda_emulation::TextureReference* texture = find_texture(handle);
  if (texture == nullptr) return kInvalidHandle;
  // The flags are stored unchanged; texel looks only at the kReadAsInteger bit.
  texture->flags = flags;
  return kSuccess;
}

// Launches.

FAKE_EXPORT CUresult cuLaunchKernel(void* handle, unsigned grid_x, unsigned grid_y, unsigned grid_z,
                                    unsigned block_x, unsigned block_y, unsigned block_z,
                                    unsigned shared, void* stream, void** arguments, void** extra) {
  FAKE_ENTER("cuLaunchKernel");
  if (driver().current == nullptr) return kInvalidContext;
  Function* function = find_function(handle);
  if (function == nullptr) return kInvalidHandle;
  const unsigned grid[3] = {grid_x, grid_y, grid_z};
  const unsigned block[3] = {block_x, block_y, block_z};
  // Only the default stream and kernel parameters passed as an argument array are accepted.
  if (stream != nullptr || extra != nullptr || arguments == nullptr) return kInvalidValue;
  for (int i = 0; i < 3; ++i) {
    if (grid[i] == 0 || block[i] == 0 || grid[i] > kMaxGrid[i] || block[i] > kMaxBlock[i]) {
      return kInvalidValue;
    }
  }
  // The product is formed in 64 bits; the lower of the kernel's listed limit and 1024 bounds it.
  const unsigned long long threads = 1ull * block_x * block_y * block_z;
  if (threads > static_cast<unsigned long long>(listed_max_threads(function->kernel->name)) ||
      threads > static_cast<unsigned long long>(kMaxThreadsPerBlock)) {
    return kInvalidValue;
  }
  if (shared > kMaxSharedPerBlock) return kLaunchOutOfResources;
  // Aligned for any element type; blocks run one at a time, so one copy serves.
  std::vector<double> dynamic((shared + sizeof(double) - 1) / sizeof(double));
  // Rounding up to whole doubles keeps the buffer aligned for any element type: 10 bytes of shared
  // memory become two doubles, 16 bytes.
  cuda_emulation::dynamic_shared =
      dynamic.empty() ? nullptr : reinterpret_cast<unsigned char*>(dynamic.data());
  // The launch is recorded before any block runs, so launches that later set the sticky error are
  // recorded too.
  driver().launches.push_back(
      {function->kernel->name, {grid_x, grid_y, grid_z}, {block_x, block_y, block_z}, shared});
  cuda_emulation::grid_dim = {grid_x, grid_y, grid_z};
  cuda_emulation::block_dim = {block_x, block_y, block_z};
  // Blocks run one after another on the calling thread, x fastest, and all finish before this call
  // returns.
  for (unsigned z = 0; z < grid_z; ++z) {
    for (unsigned y = 0; y < grid_y; ++y) {
      for (unsigned x = 0; x < grid_x; ++x) {
        cuda_emulation::block_index = {x, y, z};
        // Kernels registered as cooperative get one fiber per thread so barriers work; the others
        // run each thread straight through.
        if (function->kernel->cooperative) {
          run_cooperative_block(function->kernel, arguments, block);
        } else {
          run_plain_block(function->kernel, arguments, block);
        }
      }
    }
  }
  // The shared buffer is freed on return, so the global must not keep pointing at it.
  cuda_emulation::dynamic_shared = nullptr;
  // Success is returned even when a texture misuse set the sticky error; only cuCtxSynchronize
  // reports that.
  return kSuccess;
}

// Test queries.

FAKE_EXPORT int qm_fake_cuda_launch_count(void) {
  return static_cast<int>(driver().launches.size());
}

// Launch i (0-based): its kernel name (cut to `length` - 1 characters), grid,
// block and shared memory. Returns 0, or -1 for a launch that was not made.
FAKE_EXPORT int qm_fake_cuda_launch(int i, char* name, int length, unsigned grid[3],
                                    unsigned block[3], unsigned* shared) {
  // Refuses an index outside the recorded launches and a length that leaves no room for the
  // terminator.
  if (i < 0 || i >= qm_fake_cuda_launch_count() || length <= 0) return -1;
  const Launch& launch = driver().launches[static_cast<size_t>(i)];
  // Names longer than length - 1 characters are cut, and the result is always terminated.
  snprintf(name, static_cast<size_t>(length), "%s", launch.name.c_str());
  for (int k = 0; k < 3; ++k) {
    grid[k] = launch.grid[k];
    block[k] = launch.block[k];
  }
  *shared = launch.shared;
  return 0;
}

// Clears only the launch records; call counters, byte counts and allocations stay.
FAKE_EXPORT void qm_fake_cuda_clear_launches(void) { driver().launches.clear(); }

// Bytes copied to the device (`to_device` true) or back to the host so far.
FAKE_EXPORT unsigned long long qm_fake_cuda_bytes(int to_device) {
  // Running totals since the process started; nothing here resets them.
  return to_device ? driver().bytes_to_device : driver().bytes_to_host;
}

// Counts allocations not yet freed, so it reads zero once every allocation has gone through
// cuMemFree_v2.
FAKE_EXPORT int qm_fake_cuda_live_allocations(void) {
  return static_cast<int>(driver().allocations.size());
}

// The retain count of a device's primary context.
FAKE_EXPORT int qm_fake_cuda_context_references(int device) {
  // find, unlike operator[], leaves the map unchanged. A device never retained answers 0, and so
  // does one released back to zero references.
  auto it = driver().contexts.find(device);
  return it == driver().contexts.end() ? 0 : it->second.references;
}
