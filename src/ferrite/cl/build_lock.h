// BuildLock: one program build at a time among this system's processes that
// share an OpenCL kernel cache.
//
// pocl keeps what it compiles in an on-disk cache (POCL_CACHE_DIR, else
// $XDG_CACHE_HOME/pocl/kcache, else ~/.cache/pocl/kcache) and fills it without
// guarding against another process filling the same entry: when several
// processes build the same program into an empty cache at once, a build may
// fail with CL_BUILD_PROGRAM_FAILURE and no diagnostics, or end the process
// with an assertion inside the runtime. Two runs started together on a fresh
// machine (the console and the desktop, or a parallel test suite) meet exactly
// that. Holding an exclusive lock on a file in that cache around every build
// keeps our own builds apart; the first fills the entry and the others find it
// whole.
//
// The wait is bounded: after kWait the build goes ahead unlocked (one WARNING
// line), as it does when the lock file cannot be made (a read-only home, say).
// The lock is released when the object goes, or by the kernel when the process
// ends. Builds are not nested: a thread holding the lock must not wait for it
// again.
#ifndef FERRITE_CL_BUILD_LOCK_H_
#define FERRITE_CL_BUILD_LOCK_H_

#include <chrono>

namespace ferrite {

class BuildLock {
 public:
  // The longest a build waits for the others.
  static constexpr std::chrono::seconds kWait{120};

  // Waits for the lock (see above).
  BuildLock();
  ~BuildLock();

  BuildLock(const BuildLock&) = delete;
  BuildLock& operator=(const BuildLock&) = delete;

 private:
  int fd_ = -1;  // the lock file, held locked unless the wait gave up; -1 without one
};

}  // namespace ferrite

#endif  // FERRITE_CL_BUILD_LOCK_H_
