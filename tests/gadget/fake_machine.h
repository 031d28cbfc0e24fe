// A made-up machine for the system description tests: a processor answering CPUID
// from fixed tables, and a directory tree standing in for /proc, /sys and /etc
// that each test fills with the files it needs (SMBIOS table, network interfaces,
// PCI devices, ...). The tree is removed when the fixture goes.
#ifndef TESTS_GADGET_FAKE_MACHINE_H_
#define TESTS_GADGET_FAKE_MACHINE_H_

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cpu_features.h"

namespace gadget {
namespace test_support {

// Intel family 6 model 158 stepping 9, eight logical processors per package,
// caches from leaf 4: 32 KB L1i and L1d and 256 KB L2 per 2 threads, 8 MB L3 per
// 16 threads; brand "Fake Test CPU @ 2.00GHz".
class FakeCPU : public base::detail::CPUInstructions {
 public:
  static constexpr const char* kBrand = "Fake Test CPU @ 2.00GHz";

  base::CPUIDRegisters cpuid(unsigned leaf) const override { return cpuid(leaf, 0); }
  base::CPUIDRegisters cpuid(unsigned leaf, unsigned subleaf) const override {
    base::CPUIDRegisters r{};
    switch (leaf) {
      case 0:
        r.eax = 0xd;
        memcpy(&r.ebx, "Genu", 4);
        memcpy(&r.edx, "ineI", 4);
        memcpy(&r.ecx, "ntel", 4);
        break;
      case 1:
        r.eax = 0x000906E9;
        r.ebx = 8u << 16;
        break;
      case 4: {
        // {type|level<<5, sharing-1, ways-1, line-1, sets-1}
        static const unsigned kLevels[4][5] = {{0x21, 1, 7, 63, 63},
                                               {0x22, 1, 7, 63, 63},
                                               {0x43, 1, 3, 63, 1023},
                                               {0x63, 15, 15, 63, 8191}};
        if (subleaf < 4) {
          const unsigned* l = kLevels[subleaf];
          r.eax = l[0] | (l[1] << 14);
          r.ebx = (l[2] << 22) | l[3];
          r.ecx = l[4];
        }
        break;
      }
      case 0x80000000u:
        r.eax = 0x80000008u;
        break;
      case 0x80000002u:
      case 0x80000003u:
      case 0x80000004u: {
        char brand[48] = {};
        memcpy(brand, kBrand, strlen(kBrand));
        memcpy(&r, brand + 16 * (leaf - 0x80000002u), 16);
        break;
      }
      default:
        break;
    }
    return r;
  }
  uint64_t xgetbv(unsigned) const override { return 0; }
};

// A temporary root directory. Paths given to the writers are relative to it.
class FakeTree {
 public:
  FakeTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm_machine_XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    root_ = mkdtemp(buffer.data());
  }
  ~FakeTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  FakeTree(const FakeTree&) = delete;
  FakeTree& operator=(const FakeTree&) = delete;

  const std::string& root() const { return root_; }

  void write(const std::string& path, const std::string& content) const {
    std::filesystem::path full = root_ + "/" + path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << content;
  }
  void write(const std::string& path, const std::vector<unsigned char>& bytes) const {
    write(path, std::string(bytes.begin(), bytes.end()));
  }
  void mkdir(const std::string& path) const {
    std::filesystem::create_directories(root_ + "/" + path);
  }
  void symlink(const std::string& target, const std::string& path) const {
    std::filesystem::path full = root_ + "/" + path;
    std::filesystem::create_directories(full.parent_path());
    std::filesystem::create_symlink(target, full);
  }

  // Eight logical processors: one package, two threads per core.
  void add_cpu_topology() const {
    write("sys/devices/system/cpu/online", "0-7\n");
    for (int cpu = 0; cpu < 8; ++cpu) {
      std::string dir = "sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/topology/";
      write(dir + "physical_package_id", "0\n");
      write(dir + "core_id", std::to_string(cpu / 2) + "\n");
    }
  }

  // A network interface; `device` makes it hardware-backed.
  void add_interface(const std::string& name, const std::string& address, bool device,
                     const std::string& type = "1") const {
    std::string dir = "sys/class/net/" + name + "/";
    write(dir + "address", address + "\n");
    write(dir + "type", type + "\n");
    if (device) mkdir(dir + "device");
  }

  // A PCI function with class, vendor and device ids and an optional driver.
  void add_pci_device(const std::string& slot, const std::string& pci_class,
                      const std::string& vendor, const std::string& device,
                      const std::string& driver = "") const {
    std::string dir = "sys/bus/pci/devices/" + slot + "/";
    write(dir + "class", pci_class + "\n");
    write(dir + "vendor", vendor + "\n");
    write(dir + "device", device + "\n");
    if (!driver.empty()) symlink("../../../bus/pci/drivers/" + driver, dir + "driver");
  }

 private:
  std::string root_;
};

// SMBIOS structures for a fake table: header, formatted fields from 04h (padded
// with zeros to `length`), then the string set.
inline std::vector<unsigned char> smbios_structure(uint8_t type, uint8_t length,
                                                   std::vector<unsigned char> fields,
                                                   const std::vector<std::string>& strings) {
  std::vector<unsigned char> out = {type, length, 0x00, 0x10};
  fields.resize(length - 4u, 0);
  out.insert(out.end(), fields.begin(), fields.end());
  for (const std::string& s : strings) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
  }
  if (strings.empty()) out.push_back(0);
  out.push_back(0);
  return out;
}

// A memory device (type 17) of `size_mb` (0: empty slot) at `speed` MT/s.
inline std::vector<unsigned char> smbios_memory_device(uint16_t size_mb, uint16_t speed,
                                                       uint8_t memory_type) {
  std::vector<unsigned char> f(0x1B - 4, 0);
  f[0x0C - 4] = size_mb & 0xff;
  f[0x0D - 4] = size_mb >> 8;
  f[0x10 - 4] = 1;  // device locator
  f[0x12 - 4] = memory_type;
  f[0x15 - 4] = speed & 0xff;
  f[0x16 - 4] = speed >> 8;
  return smbios_structure(17, 0x1B, f, {"DIMM 0"});
}

}  // namespace test_support
}  // namespace gadget

#endif  // TESTS_GADGET_FAKE_MACHINE_H_
