// The libpci name lookup. libpci reports a fatal problem (a damaged database,
// no memory) through an error callback that must not return: by default it
// ends the process. Ours jumps back to the lookup that was running instead, so
// a bad pci.ids costs the names, never the program a user is looking at.
#include "base/gadget/pci_names.h"

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

extern "C" {
#include <pci/pci.h>
}

#include "base/logging.h"

namespace gadget {

namespace {

// Where the error callback returns to: the lookup running on this thread, or
// null outside one. Only PCINames::lookup sets it, around one libpci call.
thread_local std::jmp_buf* active_lookup = nullptr;

// libpci's message, kept until the lookup that was interrupted logs it.
thread_local char error_text[256];

void format_message(const char* format, va_list args) {
  vsnprintf(error_text, sizeof error_text, format, args);
  size_t n = strlen(error_text);
  while (n > 0 && (error_text[n - 1] == '\n' || error_text[n - 1] == ' ')) error_text[--n] = 0;
}

// The GNU spelling, not [[noreturn]]: libpci's error hook has the attribute in
// its type, and clang only converts a function whose type carries it too.
__attribute__((noreturn)) void on_error(char* format, ...) {
  va_list args;
  va_start(args, format);
  format_message(format, args);
  va_end(args);
  // Only the lookup below calls into libpci; an error from anywhere else would
  // be a programming error of ours.
  if (active_lookup == nullptr) std::abort();
  // Only C frames of libpci lie between here and the setjmp: nothing with a
  // destructor is skipped.
  std::longjmp(*active_lookup, 1);
}

void on_warning(char* format, ...) {
  va_list args;
  va_start(args, format);
  format_message(format, args);
  va_end(args);
  QM_LOG(kWarning) << "PCI ID database: " << error_text;
}

void on_debug(char*, ...) {}

// One pci_lookup_name without local names or numbers; false when libpci gave up
// through its error callback (then *name is untouched).
bool guarded_lookup(pci_access* access, char* buffer, int size, int flags, unsigned vendor_id,
                    unsigned device_id, const char** name) {
  std::jmp_buf jump;
  std::jmp_buf* const outer = active_lookup;
  if (setjmp(jump) != 0) {
    active_lookup = outer;
    return false;
  }
  active_lookup = &jump;
  *name = pci_lookup_name(access, buffer, size, flags | PCI_LOOKUP_NO_NUMBERS | PCI_LOOKUP_NO_HWDB,
                          static_cast<int>(vendor_id), static_cast<int>(device_id));
  active_lookup = outer;
  return true;
}

}  // namespace

const char PCINames::kDefaultDatabase[] = PCI_PATH_IDS_DIR "/" PCI_IDS;

PCINames::PCINames(const std::string& database) : access_(pci_alloc()) {
  access_->error = on_error;
  access_->warning = on_warning;
  access_->debug = on_debug;
  // The lookup cache only holds names fetched from the network, which we never
  // ask for; without this libpci would read the user's cache file as well.
  access_->id_lookup_mode = 0;
  if (!database.empty()) {
    char* copy = strdup(database.c_str());
    if (copy == nullptr) throw std::bad_alloc();
    pci_set_name_list_path(access_, copy, 1);  // libpci frees the copy
  }
}

PCINames::~PCINames() { pci_cleanup(access_); }

std::string PCINames::vendor(unsigned vendor_id) {
  return lookup(PCI_LOOKUP_VENDOR, vendor_id & 0xffff, 0);
}

std::string PCINames::device(unsigned vendor_id, unsigned device_id) {
  return lookup(PCI_LOOKUP_DEVICE, vendor_id & 0xffff, device_id & 0xffff);
}

std::string PCINames::lookup(int flags, unsigned vendor_id, unsigned device_id) {
  if (!usable_) return std::string();
  char buffer[512];
  const char* name = nullptr;
  if (!guarded_lookup(access_, buffer, sizeof buffer, flags, vendor_id, device_id, &name)) {
    usable_ = false;
    QM_LOG(kWarning) << "PCI ID database unusable, adapters are named by their ids: " << error_text;
    return std::string();
  }
  return name != nullptr ? std::string(name) : std::string();
}

}  // namespace gadget
