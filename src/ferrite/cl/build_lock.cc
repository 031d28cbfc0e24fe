// The cross-process build lock: flock(2) on a file in the kernel cache folder.
#include "ferrite/cl/build_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "base/logging.h"

namespace ferrite {

namespace {

constexpr char kLockName[] = "quillmark-build.lock";

// Makes `path` and its missing parents, owner-only as pocl makes them.
bool make_folders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

// A non-empty setting, or null.
const char* setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// The lock file: in the kernel cache folder named by the environment as pocl
// reads it; empty when no folder can be named (no home).
std::string lock_path() {
  std::string folder;
  if (const char* cache = setting("POCL_CACHE_DIR")) {
    folder = cache;
  } else if (const char* xdg = setting("XDG_CACHE_HOME")) {
    folder = std::string(xdg) + "/pocl/kcache";
  } else if (const char* home = setting("HOME")) {
    folder = std::string(home) + "/.cache/pocl/kcache";
  } else {
    return std::string();
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder + "/" + kLockName;
}

}  // namespace

BuildLock::BuildLock() {
  const std::string path = lock_path();
  const size_t slash = path.rfind('/');
  if (path.empty() || slash == std::string::npos ||
      (slash > 0 && !make_folders(path.substr(0, slash)))) {
    return;
  }
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return;
  // Polled rather than blocking, so that the wait has an end: a build that
  // hangs in another process must not hold this one for ever.
  const auto until = std::chrono::steady_clock::now() + kWait;
  for (;;) {
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() >= until) {
      QM_LOG(kWarning) << "building without the kernel cache lock " << path << ": "
                       << (error == EWOULDBLOCK ? "another build held it too long"
                                                : std::strerror(error));
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

BuildLock::~BuildLock() {
  // Closing the descriptor releases the lock.
  if (fd_ >= 0) close(fd_);
}

}  // namespace ferrite
