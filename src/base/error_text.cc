// The error texts of error_text.h.
#include "base/error_text.h"

#include <errno.h>
#include <sys/resource.h>

#include <cstring>

namespace base {

std::string error_text(int error) {
  if (error == EMFILE) {
    struct rlimit limit = {};
    std::string allowed = "no more files";
    // If getrlimit fails or the soft limit is unlimited, the text keeps "no more files". A soft
    // limit of 1024 gives "only 1024 files open at once".
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
      allowed = std::to_string(limit.rlim_cur) + " files";
    }
    return "this program may have only " + allowed +
           " open at once (the open-file limit, ulimit -n); allow it more, and try again";
  }
  if (error == ENFILE) {
    return "the system has as many files open as it allows; close other programs, and try "
           "again";
  }
  // Every other code is strerror's text as it stands.
  return std::strerror(error);
}

}  // namespace base
