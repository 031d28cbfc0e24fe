// Linux answers for the sysctl names the machine description reads.
#include "base/gadget/sysctl_linux.h"

#include <dirent.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "base/cpu_features.h"

namespace gadget {

namespace {

const char kCpuDir[] = "/sys/devices/system/cpu";

// Succeeds only when the first line begins with a decimal number; trailing text after the digits
// is ignored. On an unreadable file, an empty first line or a line with no leading digits it
// returns false and leaves *value unchanged.
bool read_u64(const std::string& path, uint64_t* value) {
  std::string line = read_first_line(path);
  if (line.empty()) return false;
  char* end = nullptr;
  unsigned long long v = strtoull(line.c_str(), &end, 10);
  if (end == line.c_str()) return false;
  *value = v;
  return true;
}

// Counts the processors of a kernel CPU list such as "0-3,8-11".
uint64_t count_cpu_list(const std::string& list) {
  uint64_t count = 0;
  std::stringstream in(list);
  std::string range;
  while (std::getline(in, range, ',')) {
    unsigned long first = 0, last = 0;
    // sscanf returns 1 for a single id such as "8" and 2 for a range such as "0-3". A reversed
    // range or an unparsable piece adds nothing. For "0-3,8-11" the count is 4 + 4 = 8, and an
    // empty list (an unreadable online file) gives 0.
    int n = sscanf(range.c_str(), "%lu-%lu", &first, &last);
    if (n == 1) {
      count += 1;
    } else if (n == 2 && last >= first) {
      count += last - first + 1;
    }
  }
  return count;
}

// Every cpuN directory's topology as (package id, core id).
std::set<std::pair<uint64_t, uint64_t>> cpu_topology(const std::string& root) {
  std::set<std::pair<uint64_t, uint64_t>> pairs;
  std::string dir = root + kCpuDir;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return pairs;
  while (struct dirent* e = readdir(d)) {
    // Only entries named "cpu" followed by a digit are processors, so sibling directories such as
    // cpufreq or cpuidle are skipped.
    if (strncmp(e->d_name, "cpu", 3) != 0 || e->d_name[3] < '0' || e->d_name[3] > '9') continue;
    std::string topology = dir + "/" + e->d_name + "/topology/";
    uint64_t package = 0, core = 0;
    // A processor without readable topology files is left out. The set merges hyperthread siblings
    // that share a (package, core) pair, so 8 logical processors on 4 cores in one package give 4
    // pairs.
    if (read_u64(topology + "physical_package_id", &package) &&
        read_u64(topology + "core_id", &core)) {
      pairs.insert({package, core});
    }
  }
  closedir(d);
  return pairs;
}

uint64_t meminfo_total(const std::string& root) {
  std::ifstream in(root + "/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    unsigned long long kb = 0;
    // Only the MemTotal line matches. Kilobytes times 1024 gives bytes, for example 16384000 kB
    // becomes 16777216000. A missing file or line gives 0.
    if (sscanf(line.c_str(), "MemTotal: %llu kB", &kb) == 1) return kb * 1024;
  }
  return 0;
}

}  // namespace

std::string read_first_line(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  // std::getline drops the line feed. A file whose first line is empty also yields "", the same as
  // an unreadable one.
  if (!in || !std::getline(in, line)) return "";
  return line;
}

uint64_t call_sysctl(const char* name, const std::string& root) {
  std::string n = name;
  if (n == "hw.logicalcpu" || n == "hw.ncpu") {
    return count_cpu_list(read_first_line(root + kCpuDir + "/online"));
  }
  if (n == "hw.physicalcpu") return cpu_topology(root).size();
  if (n == "hw.packages") {
    std::set<uint64_t> packages;
    for (const auto& p : cpu_topology(root)) packages.insert(p.first);
    return packages.size();
  }
  if (n == "hw.cpufrequency") {
    uint64_t khz = 0;
    std::string policy = root + kCpuDir + "/cpu0/cpufreq/";
    // base_frequency is preferred, with cpuinfo_max_freq as the fallback. Both are in kHz, so
    // 2700000 becomes 2700000000 Hz. If neither file is readable the result is 0.
    if (read_u64(policy + "base_frequency", &khz) || read_u64(policy + "cpuinfo_max_freq", &khz)) {
      return khz * 1000;
    }
    return 0;
  }
  if (n == "hw.memsize") return meminfo_total(root);
  if (n == "machdep.cpu.logical_per_package") {
    // This executes CPUID on the running processor, so `root` has no effect on the answer, even
    // with a fake tree.
    return (base::cpuid(1).ebx >> 16) & 0xff;
  }
  return 0;
}

std::string call_sysctl_string(const char* name, const std::string& root) {
  std::string n = name;
  if (n == "kern.osrelease") return read_first_line(root + "/proc/sys/kernel/osrelease");
  if (n == "kern.ostype") return read_first_line(root + "/proc/sys/kernel/ostype");
  if (n == "kern.hostname") return read_first_line(root + "/proc/sys/kernel/hostname");
  if (n == "hw.model") return read_first_line(root + "/sys/class/dmi/id/product_name");
  return "";
}

}  // namespace gadget
