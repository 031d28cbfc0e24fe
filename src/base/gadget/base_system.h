// BaseSystem: the portable part of the machine description. It owns the processor
// description, gathered once when the object is built (which is why building a
// system object can fail: the processor's name comes from the model database), and
// answers firmware facts from the SMBIOS table plus defaults for everything a
// desktop machine does not report (battery, brightness, power mode). The platform's
// leaf class (LinuxSystem) adds what the operating system tells.
#ifndef BASE_GADGET_BASE_SYSTEM_H_
#define BASE_GADGET_BASE_SYSTEM_H_

#include <cstdint>
#include <memory>
#include <string>

#include "base/gadget/processor.h"
#include "base/gadget/smbios.h"

namespace gadget {

// Backend architectures: 0 the native one of this machine.
enum Architecture : int {
  kArchitectureNative = 0,
  kArchitectureX86_32 = 1,
  kArchitectureX86_64 = 2,
};

class BaseSystem {
 public:
  // `root` prefixes /proc, /sys and /etc ("" for this machine, a fake tree in
  // tests); `cpu` answers CPUID and must outlive the object. Throws
  // std::runtime_error when the asset archive or its model database is missing or
  // the processor-name lookup fails.
  BaseSystem(const std::string& root, const CPUInstructions& cpu);
  virtual ~BaseSystem();

  BaseSystem(const BaseSystem&) = delete;
  BaseSystem& operator=(const BaseSystem&) = delete;

  virtual bool is_64bit_system() = 0;
  // The operating system and processor family this program was built for.
  virtual std::string platform();
  // The compiler that built this program, with its version.
  virtual std::string compiler();
  virtual std::string os();
  virtual std::string model();
  virtual std::string model_id();
  virtual std::string motherboard();
  // SMBIOS BIOS vendor and version; "" without firmware facts.
  virtual std::string bios();
  virtual std::string chassis_manufacturer();
  // SMBIOS chassis type (low 7 bits); 2 ("unknown") without firmware facts.
  virtual uint64_t chassis_type();
  virtual std::string cpu_name();
  virtual std::string cpu_brand();
  virtual std::string cpu_id();
  virtual uint64_t thread_count();
  virtual uint64_t core_count();
  virtual uint64_t processor_count();
  // sysinfo_format_topology of processor_count(), core_count(), thread_count(),
  // each through this object's own (possibly overridden) operation.
  virtual std::string processor_topology();
  virtual uint64_t cpu_frequency();
  virtual uint64_t cpu_current_frequency(int cpu);
  virtual uint64_t cpu_l1_inst_cache();
  virtual uint64_t cpu_l1_data_cache();
  virtual uint64_t cpu_l2_cache();
  virtual uint64_t cpu_l3_cache();
  virtual uint64_t cpu_l4_cache();
  virtual uint64_t cpu_l1_inst_cache_count();
  virtual uint64_t cpu_l1_data_cache_count();
  virtual uint64_t cpu_l2_cache_count();
  virtual uint64_t cpu_l3_cache_count();
  virtual uint64_t cpu_l4_cache_count();
  virtual uint64_t bus_frequency();
  virtual uint64_t memory_size();
  virtual std::string memory_type();
  virtual std::string mac_address();
  // 40 lower-case hexadecimal digits identifying the machine (a salted SHA-1 of
  // mac_address()), or "" when there is no address.
  virtual std::string system_id();
  virtual int64_t power_mode();
  virtual int64_t battery_current();
  virtual int64_t battery_health();
  virtual int battery_level();  // -1: no battery
  virtual int64_t battery_state();
  virtual std::string battery_technology();
  virtual int64_t battery_temperature();
  virtual int64_t battery_voltage();
  virtual int64_t battery_cycle();     // -1: no battery
  virtual int64_t brightness_level();  // -1: unknown
  virtual bool is_unplugged();
  virtual bool battery_present();
  virtual bool set_brightness_level(int64_t level);
  // Whether sleep is now held off; this platform never holds it off.
  virtual bool keep_system_awake(bool on);

  const Processor& processor() const { return processor_; }
  const std::string& root() const { return root_; }

 protected:
  // The SMBIOS record of this object's machine, or null when there is none: the
  // raw table when it can be read (for this machine the process-wide record),
  // else the record of the world-readable /sys/class/dmi/id files, read anew.
  std::shared_ptr<const SMBIOSInfo> smbios() const;

 private:
  std::string root_;
  Processor processor_;
};

// The fixed salt of system_id(), the same in every program of the system.
extern const char kSystemIdSalt[];

}  // namespace gadget

#endif  // BASE_GADGET_BASE_SYSTEM_H_
