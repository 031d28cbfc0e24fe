// quillmark_x86_64: the backend program. Started by the desktop application
// (frames on standard input and output) or by the console launcher (--argv0).
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "backend/backend_main.h"
#include "base/thread_affinity.h"

int main(int argc, char** argv) {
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
