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
#include <utility>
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

  // A network interface; `device` makes it hardware-backed; `ifindex` 0 leaves
  // the index file out.
  void add_interface(const std::string& name, const std::string& address, bool device,
                     const std::string& type = "1", int ifindex = 0) const {
    std::string dir = "sys/class/net/" + name + "/";
    write(dir + "address", address + "\n");
    write(dir + "type", type + "\n");
    if (device) mkdir(dir + "device");
    if (ifindex > 0) write(dir + "ifindex", std::to_string(ifindex) + "\n");
  }

  // The default routes of /proc/net/route, one per interface in the given
  // order, each with its metric.
  void set_default_routes(const std::vector<std::pair<std::string, int>>& routes) const {
    std::string table =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    for (const auto& route : routes) {
      table += route.first + "\t00000000\t0101A8C0\t0003\t0\t0\t" + std::to_string(route.second) +
               "\t00000000\t0\t0\t0\n";
    }
    write("proc/net/route", table);
  }

  // World-readable firmware files of /sys/class/dmi/id, as the kernel writes them.
  void add_dmi_id(const std::vector<std::pair<std::string, std::string>>& files) const {
    for (const auto& file : files) write("sys/class/dmi/id/" + file.first, file.second + "\n");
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

// A small PCI ID database in the format of pci.ids: two graphics adapters the
// laptop below has, one more Intel adapter, and vendors without devices.
constexpr const char kFixturePciIds[] =
    "# Fixture for the tests, in the format of the PCI ID database.\n"
    "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
    "10de  NVIDIA Corporation\n"
    "\t28a0  AD107M [GeForce RTX 4060 Max-Q / Mobile]\n"
    "\t\t17aa 3c5e  GeForce RTX 4060 Laptop GPU\n"
    "1d17  Zhaoxin\n"
    "8086  Intel Corporation\n"
    "\t9bc4  CometLake-H GT2 [UHD Graphics]\n"
    "\ta7a0  Raptor Lake-P [Iris Xe Graphics]\n"
    "C 03  Display controller\n"
    "\t00  VGA compatible controller\n";

// A laptop as a normal user sees it: no raw SMBIOS table (root's alone), the
// world-readable firmware files (and the root-only serial and UUID files, which
// must never show), an integrated and a discrete graphics adapter, wired and
// wireless Ethernet beside loopback, a container bridge and a VPN tunnel, the
// default route over Wi-Fi. The PCI ID database is written to "pci.ids" in the
// tree; returns its path.
inline std::string add_laptop(const FakeTree& tree) {
  tree.add_cpu_topology();
  tree.write("etc/os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
  tree.write("proc/sys/kernel/ostype", "Linux\n");
  tree.write("proc/sys/kernel/osrelease", "6.1.0-28-amd64\n");
  tree.write("proc/meminfo", "MemTotal:       16084212 kB\n");
  tree.add_dmi_id({{"bios_vendor", "Insyde Corp."},
                   {"bios_version", "1.07.0"},
                   {"bios_date", "03/14/2023"},
                   {"bios_release", "1.7"},
                   {"board_vendor", "Fictional Computers"},
                   {"board_name", "FB14 Mainboard"},
                   {"board_version", "A01"},
                   {"board_serial", "ROOT-ONLY-BOARD-SERIAL"},
                   {"chassis_vendor", "Fictional Computers"},
                   {"chassis_type", "10"},
                   {"chassis_serial", "ROOT-ONLY-CHASSIS-SERIAL"},
                   {"sys_vendor", "Fictional Computers"},
                   {"product_name", "Fictional Book 14"},
                   {"product_version", "Gen 2"},
                   {"product_serial", "ROOT-ONLY-PRODUCT-SERIAL"},
                   {"product_uuid", "00000000-1111-2222-3333-444444444444"}});
  tree.add_pci_device("0000:00:00.0", "0x060000", "0x8086", "0xa706");  // host bridge
  tree.add_pci_device("0000:00:02.0", "0x030000", "0x8086", "0xa7a0", "i915");
  tree.add_pci_device("0000:00:14.3", "0x028000", "0x8086", "0x51f1", "iwlwifi");
  tree.add_pci_device("0000:00:1f.6", "0x020000", "0x8086", "0x1a1e", "e1000e");
  tree.add_pci_device("0000:01:00.0", "0x030200", "0x10de", "0x28a0", "nvidia");
  tree.add_interface("lo", "00:00:00:00:00:00", false, "772", 1);
  tree.add_interface("enp0s31f6", "8c:8c:aa:01:02:03", true, "1", 2);
  tree.write("sys/class/net/enp0s31f6/addr_assign_type", "0\n");
  tree.add_interface("wlp0s20f3", "3e:7a:11:22:33:44", true, "1", 3);  // address privacy
  tree.write("sys/class/net/wlp0s20f3/addr_assign_type", "3\n");
  tree.add_interface("docker0", "02:42:ac:11:00:01", false, "1", 4);
  tree.mkdir("sys/class/net/docker0/bridge");
  tree.add_interface("wg0", "", false, "65534", 5);
  tree.set_default_routes({{"wlp0s20f3", 600}});
  tree.write("pci.ids", kFixturePciIds);
  return tree.root() + "/pci.ids";
}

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
