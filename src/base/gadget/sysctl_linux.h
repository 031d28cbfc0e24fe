// Stand-in for the sysctl-by-name readers of the machine description. Each name
// the description asks for is answered from Linux's /sys and /proc (below `root`,
// "" for the real machine, a fake tree in tests); unknown names fail like a
// missing sysctl: 0 or the empty string.
#ifndef BASE_GADGET_SYSCTL_LINUX_H_
#define BASE_GADGET_SYSCTL_LINUX_H_

#include <cstdint>
#include <string>

namespace gadget {

// Integer sysctls:
//   hw.logicalcpu, hw.ncpu   online logical processors (/sys/devices/system/cpu/online)
//   hw.physicalcpu           distinct (package, core) pairs of the CPU topology
//   hw.packages              distinct package ids of the CPU topology
//   hw.cpufrequency          nominal clock in Hz (cpufreq base_frequency, else
//                            cpuinfo_max_freq, of cpu0)
//   hw.memsize               installed memory in bytes (MemTotal of /proc/meminfo)
//   machdep.cpu.logical_per_package  CPUID leaf 1 EBX bits 16-23
uint64_t call_sysctl(const char* name, const std::string& root = "");

// String sysctls:
//   kern.osrelease           kernel release (/proc/sys/kernel/osrelease)
//   kern.ostype              kernel name (/proc/sys/kernel/ostype)
//   kern.hostname            host name (/proc/sys/kernel/hostname)
//   hw.model                 firmware product name (/sys/class/dmi/id/product_name)
std::string call_sysctl_string(const char* name, const std::string& root = "");

// The first line of a small text file, without its line feed; "" when unreadable.
std::string read_first_line(const std::string& path);

}  // namespace gadget

#endif  // BASE_GADGET_SYSCTL_LINUX_H_
