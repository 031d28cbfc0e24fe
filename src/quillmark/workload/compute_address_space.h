// The compute runner's checks under an address-space limit (ulimit -v).
//
// A compute runtime that runs on the processor (pocl) keeps what a workload asks
// of the device in this process: each buffer's and image's storage, mapped when
// it is created from host data or else when a command first uses it, and its
// compiler's working memory while it builds a program and, later, a kernel for
// every new work-group size the tuner tries. Where the limit leaves no room for
// that, the runtime does not report an error: a failed late mapping ends the
// process with an assertion, and a compiler that runs out aborts or waits for
// ever. So the runner checks twice, before anything of the workload's reaches
// the runtime: before the workload is made (which builds its programs), that the
// compiler fits; once it is made, that what is still to be mapped fits beside
// the compiler. A workload that does not fit is refused with the figures, and no
// command of it ever runs.
#ifndef QUILLMARK_WORKLOAD_COMPUTE_ADDRESS_SPACE_H_
#define QUILLMARK_WORKLOAD_COMPUTE_ADDRESS_SPACE_H_

#include <cstdint>
#include <stdexcept>

#include "quillmark/workload/cpu_workload.h"

namespace quillmark {

// A compute workload that cannot fit under the address-space limit; thrown
// before any of its commands run.
class ComputeMemoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

// Before a compute workload is made, under `space` (space.limit 0: no limit,
// nothing to check): throws ComputeMemoryError when the room the limit leaves
// cannot hold the compiler's reserve (ferrite::kOpenCLCompilerReserve, where
// the figures are).
void check_compute_start(int workload_id, const AddressSpace& space);

// Once it is made: `before` is the process as it was before (check_compute_start's
// figures) and `after` as it is now; `deferred` bytes of device memory were
// created without host data and are still to be mapped. Throws
// ComputeMemoryError naming the limit, the workload's whole need (what it took
// while being made, the deferred device memory and the compiler's reserve) and
// the room the limit left it, when the need is larger.
void check_compute_made(int workload_id, const AddressSpace& before, const AddressSpace& after,
                        uint64_t deferred);

}  // namespace detail
}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_COMPUTE_ADDRESS_SPACE_H_
