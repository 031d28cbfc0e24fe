// The backend program name rule; see backend_program.h.
#include "base/backend_program.h"

namespace base {

// Checks each character against explicit ASCII ranges, so the locale has no say: "x86_64" passes,
// while "arm64-v8" fails at the hyphen.
bool is_valid_architecture_name(const std::string& architecture) {
  if (architecture.empty()) return false;
  for (const char c : architecture) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string backend_program_name(const std::string& architecture) {
  // No check happens here: "x86_64" yields "quillmark_x86_64".
  return "quillmark_" + architecture;
}

std::vector<std::pair<std::string, std::string>> backend_environment() {
  return {{"OPENBLAS_NUM_THREADS", "1"}};
}

}  // namespace base
