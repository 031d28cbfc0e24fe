// Words for a failed system call. Most causes read as strerror gives them; a
// limit the user can raise (open files) is named with what to do about it, so
// that no message blames a damaged file or a missing folder for it.
#ifndef BASE_ERROR_TEXT_H_
#define BASE_ERROR_TEXT_H_

#include <string>

namespace base {

// strerror(error), except for EMFILE and ENFILE: those name the process's
// open-file limit (with its value, read with getrlimit) or the system's, and
// what to do. The text has no final full stop, so callers can embed it.
std::string error_text(int error);

}  // namespace base

#endif  // BASE_ERROR_TEXT_H_
