// quillmark_x86_64: the backend program. Started by the desktop application
// (frames on standard input and output) or by the console launcher (--argv0).
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "backend/backend_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    return backend::backend_main(argc > 0 ? argv[0] : "quillmark_x86_64", args);
  } catch (const std::exception& e) {
    std::cerr << "Error: " << e.what() << "\n";
    return backend::kExitFailure;
  }
}
