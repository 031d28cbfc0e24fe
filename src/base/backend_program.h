// Backend program names: the backend for an architecture is the program
// "quillmark_<architecture>" beside the caller. The console launcher and the
// backend driver both find it through these two functions, so the name rule
// and the prefix have one home.
#ifndef BASE_BACKEND_PROGRAM_H_
#define BASE_BACKEND_PROGRAM_H_

#include <string>

namespace base {

// Whether architecture may form part of a program file name: one or more ASCII
// letters, digits or underscores. Anything else (a separator, "..", a blank,
// nothing at all) could name a program outside the caller's directory or no
// backend at all.
bool is_valid_architecture_name(const std::string& architecture);

// The backend program's file name for an architecture: "quillmark_" followed by
// the name verbatim. Callers check the name with is_valid_architecture_name
// first.
std::string backend_program_name(const std::string& architecture);

}  // namespace base

#endif  // BASE_BACKEND_PROGRAM_H_
