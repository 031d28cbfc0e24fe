// LinuxSystem: the machine description as Linux tells it, the one system object a
// process builds (system_instance()). It reads the kernel's /proc and /sys, the
// firmware's SMBIOS table and /etc/os-release, all below a root directory so tests
// can describe a machine of their own making. Also the free helpers that read the
// machine directly: architecture names, logical processors, installed memory, and
// the sysctl-style readers of the Linux stand-in.
#ifndef BASE_GADGET_LINUX_SYSTEM_H_
#define BASE_GADGET_LINUX_SYSTEM_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/gadget/base_system.h"

namespace gadget {

class LinuxSystem : public BaseSystem {
 public:
  // `root` prefixes /proc, /sys and /etc ("" for this machine). `pci_ids` is the
  // PCI ID database that names graphics adapters: "" for libpci's own below
  // `root` (so a fake tree never sees this machine's database). Throws
  // std::runtime_error like BaseSystem.
  explicit LinuxSystem(const std::string& root = "",
                       const CPUInstructions& cpu = base::detail::hardware_instructions(),
                       const std::string& pci_ids = "");

  bool is_64bit_system() override;
  // PRETTY_NAME of os-release and the kernel, e.g.
  // "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64".
  std::string os() override;
  // The model database's name for model_id() and the processor, else model_id().
  std::string model() override;
  // The firmware's product name; "" when the firmware reports none.
  std::string model_id() override;
  // SMBIOS baseboard manufacturer, product and version, else model_id().
  std::string motherboard() override;
  // Not published by Linux: 0.
  uint64_t bus_frequency() override;
  // MemTotal of /proc/meminfo in bytes; 0 when unreadable.
  uint64_t memory_size() override;
  // "<speed> MHz <type>" of the first installed SMBIOS memory device ("2400 MHz
  // DDR4"); either part may be missing. "" without the raw SMBIOS table: the
  // world-readable firmware files do not describe memory.
  std::string memory_type() override;
  // Twelve upper-case hexadecimal digits of the primary Ethernet interface: of
  // the Ethernet-type interfaces backed by a device (wired or wireless, never a
  // bridge, bond, tunnel or other virtual one), the first by interface index
  // with a stable address: its permanent address when the kernel knows one,
  // else its current one when the kernel calls that permanent. When no adapter
  // has a stable address, the first one's current address. Routes play no part,
  // so the machine keeps its identity when it moves from cable to Wi-Fi. ""
  // (and one WARNING) when there is no address at all.
  std::string mac_address() override;

  // Display-class PCI devices in bus order, named from the PCI ID database by
  // vendor and device ("NVIDIA Corporation GA104 [GeForce RTX 3070]"). A device
  // the database does not know is named by vendor, PCI ids and driver instead,
  // e.g. "NVIDIA graphics [10de:2484] (nvidia)".
  virtual std::vector<std::string> gpu_models();
  // POSIX rename; true when it succeeded.
  virtual bool rename(const std::string& from, const std::string& to);

 protected:
  // The permanent (factory) address of a network interface as the kernel's
  // ethtool interface reports it to any user, as twelve upper-case hexadecimal
  // digits; "" when the driver does not know one or the object describes a fake
  // tree (whose interfaces are not this kernel's).
  virtual std::string permanent_address(const std::string& interface);

 private:
  std::string pci_ids_;  // "" for libpci's own database
};

// The process-wide system object, built on the first call. A failed build throws
// std::runtime_error, stores nothing, and the next call builds again. The first
// call must not race with another; afterwards the object lives until exit.
LinuxSystem* system_instance();

// A new, independent system object owned by the caller.
LinuxSystem* system_factory();

// "x86_32" for 1, "x86_64" for 2, the native one of this machine for 0 (builds
// the system object); throws std::runtime_error "Unsupported architecture" for
// anything else.
std::string architecture_name(Architecture architecture);

// Online logical processors, at least 1.
uint32_t threads_available();

// Installed memory in bytes; 0 when unknown.
uint64_t memory_size();

// Readers over the sysctl stand-in of this machine (sysctl_linux.h). A name the
// stand-in does not answer, or answers with 0, counts as a failed read: the first
// form then returns false and leaves *value unchanged, the second returns 0.
bool sysctlbynameuint64(const char* name, uint64_t* value);
uint64_t sysctlbynameuint64(const char* name);
// The text, "" when the name is not answered.
std::string sysctlbynamestring(const char* name);

namespace detail {
// Installs `system` as the process-wide object (an earlier one is kept alive, not
// compared or deleted). Used by initialize_system_instance.
void install_system_instance(LinuxSystem* system);
}  // namespace detail

}  // namespace gadget

#endif  // BASE_GADGET_LINUX_SYSTEM_H_
