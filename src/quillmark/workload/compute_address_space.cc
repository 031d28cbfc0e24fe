// The compute runner's address-space checks.
#include "quillmark/workload/compute_address_space.h"

#include <string>

#include "ferrite/cl/opencl_library.h"
#include "quillmark/catalogue.h"
#include "quillmark/metadata.h"

namespace quillmark {
namespace detail {

namespace {

using ferrite::kOpenCLCompilerReserve;

// Appended to both refusal messages.
constexpr char kAdvice[] = " Raise the limit, or run without one, to run it.";

// Clamped to 0 when usage already exceeds the limit, where the unsigned subtraction would wrap to
// a huge room.
long double room_of(const AddressSpace& space) {
  return space.limit > space.used ? static_cast<long double>(space.limit - space.used) : 0.0L;
}

std::string limit_text(const AddressSpace& space, long double room) {
  return "the address-space limit (ulimit -v) of " + size_text(space.limit) + " leaves " +
         size_text(room) + ".";
}

std::string name_of(int workload_id) {
  return Metadata::workload_name(static_cast<WorkloadType>(workload_id));
}

}  // namespace

void check_compute_start(int workload_id, const AddressSpace& space) {
  // A limit of 0 means the process has no limit.
  if (space.limit == 0) return;
  const long double room = room_of(space);
  if (room >= kOpenCLCompilerReserve) return;
  throw ComputeMemoryError("Workload " + name_of(workload_id) + " would need at least " +
                           size_text(kOpenCLCompilerReserve) +
                           " of address space to compile its kernels, but " +
                           limit_text(space, room) + kAdvice);
}

void check_compute_made(int workload_id, const AddressSpace& before, const AddressSpace& after,
                        uint64_t deferred) {
  if (before.limit == 0) return;
  // The room is measured before the workload was made, because what making it took is counted in
  // need instead.
  const long double room = room_of(before);
  // Clamped to 0 when usage dropped while the workload was made.
  const long double taken =
      after.used > before.used ? static_cast<long double>(after.used - before.used) : 0.0L;
  // Computed in long double so a large deferred count cannot overflow the sum.
  const long double need = taken + deferred + kOpenCLCompilerReserve;
  if (need <= room) return;
  throw ComputeMemoryError(
      "Workload " + name_of(workload_id) + " would need " + size_text(need) +
      " of address space (" + size_text(taken) + " taken while it was made, " +
      size_text(deferred) +
      " of device memory that the compute runtime maps in this process when first used, and " +
      size_text(kOpenCLCompilerReserve) + " for compiling its kernels), but " +
      limit_text(before, room) + kAdvice);
}

}  // namespace detail
}  // namespace quillmark
