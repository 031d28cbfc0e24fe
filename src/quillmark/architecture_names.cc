// The architecture name table. It is constant data, fixed before main runs, so
// lookups from any thread need no lock.
#include "quillmark/architecture_names.h"

namespace quillmark {
namespace {

struct ArchitectureName {
  const char* internal_name;
  const char* display_name;
};

// Searched in this order. The display names say what the processor is, not
// who made it: an AMD processor runs the same x86 backends, and the result
// page's header already calls them "x86 (64-bit)".
constexpr ArchitectureName kArchitectureNames[] = {
    {"x86_32", "x86 (32-bit)"},
    {"x86_64", "x86 (64-bit)"},
};

}  // namespace

std::string get_internal_architecture(const std::string& display_name) {
  for (const ArchitectureName& entry : kArchitectureNames) {
    if (display_name == entry.display_name) return entry.internal_name;
  }
  return std::string();
}

std::string get_external_architecture(const std::string& internal_name) {
  for (const ArchitectureName& entry : kArchitectureNames) {
    if (internal_name == entry.internal_name) return entry.display_name;
  }
  return std::string();
}

}  // namespace quillmark
