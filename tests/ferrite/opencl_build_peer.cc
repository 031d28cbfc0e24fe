// Peer program for the kernel-cache test: one of several processes that build
// the same programs into one kernel cache at the same moment. It starts the
// OpenCL runtime on the first device (every type admitted), then waits until
// its standard input ends (the test closes it for all peers at once), then
// builds `programs` variants of one source with Program::build and makes a
// kernel of each.
// Exit status: 0 when every build and kernel succeeded, 1 when one failed (the
// reason on standard error), 3 when the machine has no OpenCL device.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ferrite/cl/context.h"
#include "ferrite/cl/exception.h"
#include "ferrite/cl/opencl_library.h"
#include "ferrite/cl/program.h"

namespace {

// Enough code that a build takes the compiler a while, and local memory and a
// barrier so that the program is not trivial to cache.
constexpr char kSource[] = R"(
__kernel void qm_scale(__global float* data, __local float* tile, const float factor) {
  const size_t i = get_global_id(0);
  tile[get_local_id(0)] = data[i];
  barrier(CLK_LOCAL_MEM_FENCE);
  float sum = 0.0f;
  for (size_t k = 0; k < get_local_size(0); ++k) sum += tile[k] * (VARIANT + 1);
  data[i] = sqrt(fabs(sum)) * factor;
}
__kernel void qm_mix(__global uint* data) {
  const size_t i = get_global_id(0);
  uint x = data[i] ^ (uint)i;
  for (int r = 0; r < 8; ++r) x = (x << 5 | x >> 27) * 2654435761u + VARIANT;
  data[i] = x;
}
)";

}  // namespace

int main(int argc, char** argv) {
  const int programs = argc > 1 ? std::atoi(argv[1]) : 1;
  setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 1);
  try {
    const std::vector<ComputeDevice> devices = ferrite::available_opencl_devices();
    if (devices.empty()) return 3;
    ferrite::Device device = ferrite::opencl_device(devices.front());
    ferrite::Context context(device);
    char ignored;
    while (read(STDIN_FILENO, &ignored, 1) > 0) {
    }
    for (int variant = 0; variant < programs; ++variant) {
      ferrite::Program program(context, kSource);
      program.build(device, "-DVARIANT=" + std::to_string(variant));
      program.kernel("qm_scale");
      program.kernel("qm_mix");
    }
  } catch (const ferrite::BuildError& e) {
    std::fprintf(stderr, "%s failed with %s (%d); log: %s\n", e.what(), e.err_str().c_str(),
                 e.err(), e.log().c_str());
    return 1;
  } catch (const ferrite::RuntimeError& e) {
    std::fprintf(stderr, "%s failed with %s (%d)\n", e.what(), e.err_str().c_str(), e.err());
    return 1;
  }
  return 0;
}
