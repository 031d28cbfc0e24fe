// The Linux machine description. Sources, all below the object's root:
//   /proc/meminfo, /proc/sys/kernel/*     memory, kernel name and release
//   /etc/os-release (/usr/lib/os-release) distribution name
//   /sys/class/dmi/id, SMBIOS table        model, baseboard, memory devices
//   /sys/class/net, ethtool                the primary Ethernet interface
//   /sys/bus/pci/devices, pci.ids          graphics adapters
// Every reader treats a missing or odd file as "no value", never as an error.
#include "base/gadget/linux_system.h"

#include <dirent.h>
#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "base/gadget/mac_model.h"
#include "base/gadget/pci_names.h"
#include "base/gadget/sysctl_linux.h"
#include "base/logging.h"

namespace gadget {

namespace {

LinuxSystem* platform_system = nullptr;

// Kernel text files we read are small; anything longer is not what we expect.
constexpr std::streamsize kMaxTextFile = 64 * 1024;

std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  std::streamsize total = 0;
  while (in && std::getline(in, line)) {
    total += static_cast<std::streamsize>(line.size()) + 1;
    if (total > kMaxTextFile) break;
    lines.push_back(line);
  }
  return lines;
}

// Entries of a directory except "." and "..", sorted; empty when unreadable.
std::vector<std::string> directory_names(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return names;
  while (struct dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool path_exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The value of one os-release assignment: shell-style quoting with the escapes
// the format allows inside double quotes.
std::string os_release_value(const std::string& raw) {
  if (raw.empty()) return raw;
  char quote = raw[0];
  if (quote != '"' && quote != '\'') {
    size_t end = raw.find_last_not_of(" \t\r");
    return end == std::string::npos ? std::string() : raw.substr(0, end + 1);
  }
  std::string value;
  for (size_t i = 1; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == quote) break;
    if (quote == '"' && c == '\\' && i + 1 < raw.size()) {
      char next = raw[i + 1];
      if (next == '"' || next == '\\' || next == '$' || next == '`') {
        value.push_back(next);
        ++i;
        continue;
      }
    }
    value.push_back(c);
  }
  return value;
}

std::string distribution_name(const std::string& root) {
  std::vector<std::string> lines = read_lines(root + "/etc/os-release");
  if (lines.empty()) lines = read_lines(root + "/usr/lib/os-release");
  std::string pretty, name, version;
  for (const std::string& line : lines) {
    size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    std::string value = os_release_value(line.substr(eq + 1));
    if (key == "PRETTY_NAME")
      pretty = value;
    else if (key == "NAME")
      name = value;
    else if (key == "VERSION")
      version = value;
  }
  if (!pretty.empty()) return pretty;
  if (!name.empty() && !version.empty()) return name + " " + version;
  return name;
}

// SMBIOS memory device types (the Type field of structure 17) that name a memory
// technology; "Other" and "Unknown" say nothing and give no text.
const char* memory_type_name(uint8_t type) {
  switch (type) {
    case 0x03:
      return "DRAM";
    case 0x04:
      return "EDRAM";
    case 0x05:
      return "VRAM";
    case 0x06:
      return "SRAM";
    case 0x07:
      return "RAM";
    case 0x08:
      return "ROM";
    case 0x09:
      return "FLASH";
    case 0x0A:
      return "EEPROM";
    case 0x0B:
      return "FEPROM";
    case 0x0C:
      return "EPROM";
    case 0x0D:
      return "CDRAM";
    case 0x0E:
      return "3DRAM";
    case 0x0F:
      return "SDRAM";
    case 0x10:
      return "SGRAM";
    case 0x11:
      return "RDRAM";
    case 0x12:
      return "DDR";
    case 0x13:
      return "DDR2";
    case 0x14:
      return "DDR2 FB-DIMM";
    case 0x18:
      return "DDR3";
    case 0x19:
      return "FBD2";
    case 0x1A:
      return "DDR4";
    case 0x1B:
      return "LPDDR";
    case 0x1C:
      return "LPDDR2";
    case 0x1D:
      return "LPDDR3";
    case 0x1E:
      return "LPDDR4";
    case 0x1F:
      return "Logical non-volatile device";
    case 0x20:
      return "HBM";
    case 0x21:
      return "HBM2";
    case 0x22:
      return "DDR5";
    case 0x23:
      return "LPDDR5";
    case 0x24:
      return "HBM3";
    default:
      return "";
  }
}

// An interface name as the kernel allows it. The names come from a listing of
// <root>/sys/class/net, which a test or a damaged tree can fill with anything;
// one the kernel would refuse (too long, blanks, control characters, ':')
// must not become part of a path.
bool valid_interface_name(const std::string& name) {
  if (name.empty() || name.size() > 15 || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == ':' || static_cast<unsigned char>(c) <= ' ') return false;
  }
  return true;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The longest hardware address of any link type (the kernel's MAX_ADDR_LEN).
constexpr unsigned kMaxAddressLength = 32;

// Six address bytes as twelve upper-case hexadecimal digits; "" when all are 0
// (no address).
std::string address_text(const unsigned char* bytes) {
  std::string address;
  bool all_zero = true;
  for (int i = 0; i < 6; ++i) {
    address.push_back(kHexDigits[bytes[i] >> 4]);
    address.push_back(kHexDigits[bytes[i] & 0xf]);
    if (bytes[i] != 0) all_zero = false;
  }
  return all_zero ? std::string() : address;
}

// The current Ethernet address of an interface, or "" when it has none.
std::string current_address(const std::string& interface_dir) {
  std::string text = read_first_line(interface_dir + "/address");
  unsigned parts[6];
  char tail;
  if (sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &parts[0], &parts[1], &parts[2], &parts[3],
             &parts[4], &parts[5], &tail) != 6) {
    return std::string();
  }
  unsigned char bytes[6];
  for (int i = 0; i < 6; ++i) bytes[i] = static_cast<unsigned char>(parts[i]);
  return address_text(bytes);
}

// Whether an interface is Ethernet-type hardware: backed by a device (wired or
// wireless adapters; loopback, bridges, bonds, tunnels, VPNs, veth and dummy
// interfaces have none) and not itself a bridge, bond or tun/tap device.
bool physical_ethernet(const std::string& interface_dir) {
  if (!path_exists(interface_dir + "/device")) return false;
  std::string type = read_first_line(interface_dir + "/type");
  if (!type.empty() && type != "1") return false;  // ARPHRD_ETHER
  for (const char* marker : {"/bridge", "/bonding", "/tun_flags"}) {
    if (path_exists(interface_dir + marker)) return false;
  }
  return true;
}

// Physical Ethernet interfaces, lowest interface index first (an interface
// without a readable index after those with one, then by name).
std::vector<std::string> physical_interfaces(const std::string& root) {
  struct Interface {
    unsigned long index;
    std::string name;
  };
  std::vector<Interface> found;
  const std::string net = root + "/sys/class/net/";
  for (const std::string& name : directory_names(net)) {
    if (!valid_interface_name(name) || !physical_ethernet(net + name)) continue;
    std::string text = read_first_line(net + name + "/ifindex");
    char* end = nullptr;
    unsigned long index = strtoul(text.c_str(), &end, 10);
    if (text.empty() || *end != 0) index = ~0ul;
    found.push_back({index, name});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Interface& a, const Interface& b) { return a.index < b.index; });
  std::vector<std::string> names;
  for (const Interface& i : found) names.push_back(i.name);
  return names;
}

// Closes a descriptor when it goes.
struct ScopedFd {
  int fd;
  ~ScopedFd() {
    if (fd >= 0) close(fd);
  }
};

const char* pci_vendor_name(unsigned long vendor) {
  switch (vendor) {
    case 0x1002:
    case 0x1022:
      return "AMD";
    case 0x10de:
      return "NVIDIA";
    case 0x8086:
      return "Intel";
    case 0x106b:
      return "Apple";
    case 0x1a03:
      return "ASPEED";
    case 0x102b:
      return "Matrox";
    case 0x1234:
      return "QEMU";
    case 0x1af4:
      return "Virtio";
    case 0x15ad:
      return "VMware";
    case 0x80ee:
      return "VirtualBox";
    case 0x1414:
      return "Microsoft";
    case 0x5143:
      return "Qualcomm";
    default:
      return nullptr;
  }
}

bool read_hex(const std::string& path, unsigned long* value) {
  std::string text = read_first_line(path);
  if (text.empty()) return false;
  char* end = nullptr;
  *value = strtoul(text.c_str(), &end, 16);
  return end != text.c_str();
}

// The name of the driver bound to a sysfs device, "" when none is bound.
std::string bound_driver(const std::string& device_dir) {
  char target[4096];
  ssize_t n = readlink((device_dir + "/driver").c_str(), target, sizeof target - 1);
  if (n <= 0) return std::string();
  target[n] = 0;
  std::string path = target;
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether this machine runs 64-bit programs. Needs nothing of the system
// object, so the native architecture is known even without the archive.
bool is_64bit_machine() {
#if defined(__x86_64__) || defined(__aarch64__)
  return true;
#else
  struct utsname name;
  if (uname(&name) != 0) return false;
  std::string machine = name.machine;
  return machine == "x86_64" || machine == "aarch64";
#endif
}

}  // namespace

LinuxSystem::LinuxSystem(const std::string& root, const CPUInstructions& cpu,
                         const std::string& pci_ids)
    : BaseSystem(root, cpu), pci_ids_(pci_ids) {}

bool LinuxSystem::is_64bit_system() { return is_64bit_machine(); }

std::string LinuxSystem::os() {
  std::string distribution = distribution_name(root());
  std::string kernel = call_sysctl_string("kern.ostype", root());
  if (kernel.empty()) kernel = "Linux";
  std::string release = call_sysctl_string("kern.osrelease", root());
  if (!release.empty()) kernel += " " + release;
  if (distribution.empty()) return kernel;
  return distribution + ", " + kernel;
}

std::string LinuxSystem::model() {
  std::shared_ptr<MacModel> row = MacModel::lookup(model_id(), cpu_brand());
  if (row) return row->name;
  return model_id();
}

std::string LinuxSystem::model_id() { return call_sysctl_string("hw.model", root()); }

std::string LinuxSystem::motherboard() {
  std::shared_ptr<const SMBIOSInfo> info = smbios();
  if (!info) return model_id();
  return info->baseboard_manufacturer + " " + info->baseboard_product + " " +
         info->baseboard_version;
}

uint64_t LinuxSystem::bus_frequency() { return 0; }

uint64_t LinuxSystem::memory_size() { return call_sysctl("hw.memsize", root()); }

std::string LinuxSystem::memory_type() {
  std::shared_ptr<const SMBIOSInfo> info = smbios();
  if (!info) return std::string();
  for (const auto& device : info->memory_devices) {
    if (device->size == 0) continue;  // an empty slot
    std::string text;
    // 0 is "unknown" and 0xFFFF defers to an extended field older tables lack.
    if (device->speed != 0 && device->speed != 0xFFFF) {
      text = std::to_string(device->speed) + " MHz";
    }
    std::string type = memory_type_name(device->memory_type);
    if (!type.empty()) text += " " + type;
    return text;
  }
  return std::string();
}

std::string LinuxSystem::mac_address() {
  const std::string net = root() + "/sys/class/net/";
  std::string changing;  // the first address that may not survive a reboot
  for (const std::string& interface : physical_interfaces(root())) {
    // A Wi-Fi adapter that shows a random address per network still reports its
    // factory one here, so the identity survives address privacy too.
    std::string address = permanent_address(interface);
    if (!address.empty()) return address;
    address = current_address(net + interface);
    if (address.empty()) continue;
    // Without a factory address, only one the kernel calls permanent is stable:
    // a driver that makes one up (1) or one set by a program (3) may differ
    // after the next boot, so a later adapter with a stable one goes first.
    std::string origin = read_first_line(net + interface + "/addr_assign_type");
    if (origin.empty() || origin == "0") return address;
    if (changing.empty()) changing = address;
  }
  if (!changing.empty()) return changing;
  QM_LOG(kWarning) << "No physical Ethernet interface with a hardware address was found";
  return std::string();
}

std::string LinuxSystem::permanent_address(const std::string& interface) {
  if (!root().empty() || interface.size() >= IFNAMSIZ) return std::string();
  ScopedFd socket_fd{socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)};
  if (socket_fd.fd < 0) return std::string();
  // ethtool_perm_addr ends in a flexible array: give it room for any address.
  union {
    struct ethtool_perm_addr request;
    unsigned char bytes[sizeof(struct ethtool_perm_addr) + kMaxAddressLength];
  } buffer;
  memset(&buffer, 0, sizeof buffer);
  buffer.request.cmd = ETHTOOL_GPERMADDR;
  buffer.request.size = kMaxAddressLength;
  struct ifreq request;
  memset(&request, 0, sizeof request);
  memcpy(request.ifr_name, interface.c_str(), interface.size());
  request.ifr_data = reinterpret_cast<char*>(&buffer);
  if (ioctl(socket_fd.fd, SIOCETHTOOL, &request) != 0 || buffer.request.size != 6) {
    return std::string();
  }
  return address_text(buffer.request.data);
}

std::vector<std::string> LinuxSystem::gpu_models() {
  std::vector<std::string> models;
  PCINames names(!pci_ids_.empty() ? pci_ids_ : root() + PCINames::kDefaultDatabase);
  std::string devices = root() + "/sys/bus/pci/devices/";
  for (const std::string& slot : directory_names(devices)) {
    std::string dir = devices + slot;
    unsigned long pci_class = 0, vendor = 0, device = 0;
    if (!read_hex(dir + "/class", &pci_class) || ((pci_class >> 16) & 0xff) != 0x03) continue;
    read_hex(dir + "/vendor", &vendor);
    read_hex(dir + "/device", &device);
    vendor &= 0xffff;
    device &= 0xffff;
    std::string model = names.device(vendor, device);
    if (!model.empty()) {
      models.push_back(names.vendor(vendor) + " " + model);
      continue;
    }
    // Not in the database (a newer adapter than the database, or no database):
    // the ids say exactly what it is, and the driver hints at the family.
    const char* short_vendor = pci_vendor_name(vendor);
    std::string vendor_name = short_vendor ? short_vendor : names.vendor(vendor);
    char ids[32];
    snprintf(ids, sizeof ids, "[%04lx:%04lx]", vendor, device);
    std::string name = vendor_name.empty() ? "Graphics adapter " : vendor_name + " graphics ";
    name += ids;
    std::string driver = bound_driver(dir);
    if (!driver.empty()) name += " (" + driver + ")";
    models.push_back(name);
  }
  return models;
}

bool LinuxSystem::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

LinuxSystem* system_instance() {
  if (platform_system == nullptr) {
    // A constructor that throws leaves nothing behind, so the next call retries.
    platform_system = std::make_unique<LinuxSystem>().release();
  }
  return platform_system;
}

LinuxSystem* system_factory() { return std::make_unique<LinuxSystem>().release(); }

std::string architecture_name(Architecture architecture) {
  switch (architecture) {
    case kArchitectureX86_32:
      return "x86_32";
    case kArchitectureX86_64:
      return "x86_64";
    case kArchitectureNative:
      return is_64bit_machine() ? "x86_64" : "x86_32";
    default:
      throw std::runtime_error("Unsupported architecture");
  }
}

uint32_t threads_available() {
  uint64_t threads = 0;
  if (!sysctlbynameuint64("hw.logicalcpu", &threads) && !sysctlbynameuint64("hw.ncpu", &threads)) {
    return 1;
  }
  return static_cast<uint32_t>(threads);
}

uint64_t memory_size() { return call_sysctl("hw.memsize"); }

bool sysctlbynameuint64(const char* name, uint64_t* value) {
  uint64_t answer = call_sysctl(name);
  if (answer == 0) return false;
  *value = answer;
  return true;
}

uint64_t sysctlbynameuint64(const char* name) { return call_sysctl(name); }

std::string sysctlbynamestring(const char* name) {
  std::string text = call_sysctl_string(name);
  size_t nul = text.find('\0');
  return nul == std::string::npos ? text : text.substr(0, nul);
}

namespace detail {
void install_system_instance(LinuxSystem* system) { platform_system = system; }
}  // namespace detail

}  // namespace gadget
