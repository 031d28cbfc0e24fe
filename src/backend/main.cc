// quillmark_x86_64: the backend program. Started by the desktop application
// (frames on standard input and output) or by the console launcher (--argv0).
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "backend/backend_main.h"
#include "base/backend_program.h"
#include "base/thread_affinity.h"

namespace {

// quillmark4 and the desktop application start the backend with the settings of
// base::backend_environment(); started by hand it lacks them, and gives them to
// itself by starting once more with them. That matters only where the speech
// library's BLAS is OpenBLAS: its pool of one thread per processor is already
// running before main(), and under an address-space limit (ulimit -v) those
// threads kept the program from ever exiting. Once the setting is in place the
// pool has one thread, so this never starts the program a third time.
void restart_with_backend_environment(char** argv) {
  using ThreadCount = int (*)();
  const auto blas_threads =
      reinterpret_cast<ThreadCount>(dlsym(RTLD_DEFAULT, "openblas_get_num_threads"));
  if (blas_threads == nullptr || blas_threads() <= 1) return;
  const char* setting = std::getenv("OPENBLAS_NUM_THREADS");
  if (setting != nullptr && std::strcmp(setting, "1") == 0) return;
  for (const auto& entry : base::backend_environment()) {
    setenv(entry.first.c_str(), entry.second.c_str(), 1);
  }
  execv("/proc/self/exe", argv);
  // Not started again (the program file is gone or cannot be run): go on with
  // the pool, as before.
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 0) restart_with_backend_environment(argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  // Workers run pinned to fixed processors unless QUILLMARK_PIN_WORKERS says
  // no. A value that is neither yes nor no leaves them unpinned; the console
  // form refuses it with a message.
  bool pin = true;
  if (base::parse_pin_workers(std::getenv("QUILLMARK_PIN_WORKERS"), &pin) && pin) {
    base::initialize_affinity();
  }
  try {
    return backend::backend_main(argc > 0 ? argv[0] : "quillmark_x86_64", args);
  } catch (const std::exception& e) {
    std::cerr << "Error: " << e.what() << "\n";
    return backend::kExitFailure;
  }
}
