// The process's address space as a limit on it (ulimit -v, RLIMIT_AS) counts
// it: the limit in force and what the process maps now. The CPU runner, the
// compute runner, the OpenCL runtime's trial start and the archive check all
// weigh their work against these two figures.
#ifndef BASE_ADDRESS_SPACE_H_
#define BASE_ADDRESS_SPACE_H_

#include <cstdint>

namespace base {

// The soft address-space limit in bytes; 0 when there is none.
uint64_t address_space_limit();

// What the process maps now (VmSize), in bytes; 0 when it cannot be read. Uses
// plain system calls and allocates nothing, so the forked child of a threaded
// process may call it.
uint64_t mapped_bytes();

}  // namespace base

#endif  // BASE_ADDRESS_SPACE_H_
