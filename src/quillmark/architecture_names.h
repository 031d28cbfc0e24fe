// Architecture names: the desktop application shows an architecture by its display
// name ("x86 (64-bit)") and hands the backend driver its internal name
// ("x86_64"), which forms the backend program's file name quillmark_<internal>.
// The internal names are those gadget::architecture_name produces. One fixed table
// serves both directions; lookups compare bytes exactly (case-sensitive, no
// trimming), so a near miss maps to "".
#ifndef QUILLMARK_ARCHITECTURE_NAMES_H_
#define QUILLMARK_ARCHITECTURE_NAMES_H_

#include <string>

namespace quillmark {

// The internal name of the first table entry whose display name equals
// display_name, else "".
std::string get_internal_architecture(const std::string& display_name);

// The display name of the first table entry whose internal name equals
// internal_name, else "".
std::string get_external_architecture(const std::string& internal_name);

}  // namespace quillmark

#endif  // QUILLMARK_ARCHITECTURE_NAMES_H_
