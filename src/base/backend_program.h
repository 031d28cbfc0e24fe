// Backend program names: the backend for an architecture is the program
// "quillmark_<architecture>" beside the caller. The console launcher and the
// backend driver both find it through these two functions, so the name rule
// and the prefix have one home.
#ifndef BASE_BACKEND_PROGRAM_H_
#define BASE_BACKEND_PROGRAM_H_

#include <string>
#include <utility>
#include <vector>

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

// The settings every backend program must find in its environment when it
// starts, as (name, value) pairs; whoever starts a backend passes them on. The
// speech library links BLAS: where the system's BLAS is OpenBLAS, loading it
// starts one thread per processor that no workload uses, before main() runs.
// Under an address-space limit those threads kept the program from exiting, and
// under a process limit their failed start raised SIGINT. One BLAS thread
// (OPENBLAS_NUM_THREADS=1) means no pool at all; other BLAS libraries ignore it.
std::vector<std::pair<std::string, std::string>> backend_environment();

}  // namespace base

#endif  // BASE_BACKEND_PROGRAM_H_
