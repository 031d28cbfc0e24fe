// The Linux machine description on made-up machines: firmware, memory, network
// identity, graphics adapters and the operating system name, each with and without
// the files that carry it, plus the processor facts the system object forwards.
#include "base/gadget/linux_system.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/crypto/sha1.h"
#include "base/gadget/gadget.h"
#include "base/gadget/pci_names.h"
#include "base/gadget/sysinfo_format.h"
#include "gadget/fake_machine.h"

namespace gadget {
namespace {

using test_support::add_laptop;
using test_support::FakeCPU;
using test_support::FakeTree;
using test_support::kFixturePciIds;
using test_support::smbios_memory_device;
using test_support::smbios_structure;

std::vector<unsigned char> concat(std::initializer_list<std::vector<unsigned char>> parts) {
  std::vector<unsigned char> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// BIOS, baseboard, chassis (type 0x0A notebook with the lock bit set), an empty
// memory slot and a 16 GB DDR4-2400 module.
std::vector<unsigned char> full_smbios_table() {
  std::vector<unsigned char> bios(0x18 - 4, 0);
  bios[0x04 - 4] = 1;
  bios[0x05 - 4] = 2;
  bios[0x08 - 4] = 3;
  std::vector<unsigned char> board(0x08 - 4, 0);
  board[0x04 - 4] = 1;
  board[0x05 - 4] = 2;
  board[0x06 - 4] = 3;
  std::vector<unsigned char> chassis(0x09 - 4, 0);
  chassis[0x04 - 4] = 1;
  chassis[0x05 - 4] = 0x8A;
  return concat({smbios_structure(0, 0x18, bios, {"Fake BIOS Inc.", "1.2.3", "01/02/2020"}),
                 smbios_structure(2, 0x08, board, {"Board Maker", "X123", "Rev 1"}),
                 smbios_structure(3, 0x09, chassis, {"Case Maker"}),
                 smbios_memory_device(0, 0, 0x02), smbios_memory_device(16384, 2400, 0x1A),
                 smbios_structure(127, 4, {}, {})});
}

class LinuxSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { tree_.add_cpu_topology(); }

  std::unique_ptr<LinuxSystem> make_system() {
    return std::make_unique<LinuxSystem>(tree_.root(), cpu_);
  }

  FakeTree tree_;
  FakeCPU cpu_;
};

TEST_F(LinuxSystemTest, ProcessorFactsComeFromTheProcessor) {
  auto system = make_system();
  EXPECT_EQ(system->cpu_brand(), FakeCPU::kBrand);
  EXPECT_EQ(system->cpu_name(), FakeCPU::kBrand);  // no database row for it
  EXPECT_EQ(system->cpu_id(), "GenuineIntel Family 6 Model 158 Stepping 9");
  EXPECT_EQ(system->thread_count(), 8u);
  EXPECT_EQ(system->core_count(), 4u);
  EXPECT_EQ(system->processor_count(), 1u);
  EXPECT_EQ(system->cpu_frequency(), 2000000000u);  // from the brand: no cpufreq here
  EXPECT_EQ(system->cpu_l1_inst_cache(), 32768u);
  EXPECT_EQ(system->cpu_l1_data_cache(), 32768u);
  EXPECT_EQ(system->cpu_l2_cache(), 262144u);
  EXPECT_EQ(system->cpu_l3_cache(), 8388608u);
  EXPECT_EQ(system->cpu_l4_cache(), 0u);
  EXPECT_EQ(system->cpu_l1_data_cache_count(), 4u);
  EXPECT_EQ(system->cpu_l2_cache_count(), 4u);
  EXPECT_EQ(system->cpu_l3_cache_count(), 1u);
  EXPECT_EQ(system->cpu_current_frequency(0), 0u);
  EXPECT_EQ(system->processor_topology(), sysinfo_format_topology(1, 4, 8));
}

// A subclass that changes a count changes the topology text too.
TEST_F(LinuxSystemTest, TopologyUsesTheVirtualCounts) {
  struct TwoPackages : LinuxSystem {
    using LinuxSystem::LinuxSystem;
    uint64_t processor_count() override { return 2; }
    uint64_t thread_count() override { return 4; }
  };
  TwoPackages system(tree_.root(), cpu_);
  EXPECT_EQ(system.processor_topology(), sysinfo_format_topology(2, 4, 4));
}

TEST_F(LinuxSystemTest, FirmwareFactsWithSMBIOS) {
  tree_.write("sys/firmware/dmi/tables/DMI", full_smbios_table());
  tree_.write("sys/class/dmi/id/product_name", "Fake Laptop 13\n");
  auto system = make_system();
  EXPECT_EQ(system->bios(), "Fake BIOS Inc. 1.2.3");
  EXPECT_EQ(system->chassis_manufacturer(), "Case Maker");
  EXPECT_EQ(system->chassis_type(), 0x0Au);
  EXPECT_EQ(system->motherboard(), "Board Maker X123 Rev 1");
  EXPECT_EQ(system->model_id(), "Fake Laptop 13");
  EXPECT_EQ(system->model(), "Fake Laptop 13");  // no database row: the id itself
  // The empty first slot is skipped.
  EXPECT_EQ(system->memory_type(), "2400 MHz DDR4");
}

TEST_F(LinuxSystemTest, FirmwareFactsWithoutSMBIOS) {
  tree_.write("sys/class/dmi/id/product_name", "Standard PC (Q35 + ICH9, 2009)\n");
  auto system = make_system();
  EXPECT_EQ(system->bios(), "");
  EXPECT_EQ(system->chassis_manufacturer(), "");
  EXPECT_EQ(system->chassis_type(), 2u);
  EXPECT_EQ(system->motherboard(), system->model_id());
  EXPECT_EQ(system->model_id(), "Standard PC (Q35 + ICH9, 2009)");
  EXPECT_EQ(system->memory_type(), "");
}

// Each firmware fact from the best source a user can read: the raw table (root),
// else the world-readable files, else nothing. Facts only the raw table holds
// (memory speed and type) stay empty without it; serial numbers never show.
TEST_F(LinuxSystemTest, FirmwareFactsFromEachSource) {
  struct Case {
    const char* source;
    bool raw_table;
    bool dmi_files;
    const char* bios;
    const char* chassis_manufacturer;
    uint64_t chassis_type;
    const char* motherboard;
    const char* memory_type;
  } cases[] = {
      {"raw table (and files)", true, true, "Fake BIOS Inc. 1.2.3", "Case Maker", 0x0A,
       "Board Maker X123 Rev 1", "2400 MHz DDR4"},
      {"world-readable files only", false, true, "Insyde Corp. 1.07.0", "Fictional Computers", 10,
       "Fictional Computers FB14 Mainboard A01", ""},
      {"neither", false, false, "", "", 2, "Fictional Book 14", ""},
  };
  for (const Case& c : cases) {
    FakeTree tree;
    tree.add_cpu_topology();
    if (c.raw_table) tree.write("sys/firmware/dmi/tables/DMI", full_smbios_table());
    if (c.dmi_files) {
      add_laptop(tree);
    } else {
      tree.write("sys/class/dmi/id/product_name", "Fictional Book 14\n");
    }
    LinuxSystem system(tree.root(), cpu_);
    EXPECT_EQ(system.bios(), c.bios) << c.source;
    EXPECT_EQ(system.chassis_manufacturer(), c.chassis_manufacturer) << c.source;
    EXPECT_EQ(system.chassis_type(), c.chassis_type) << c.source;
    EXPECT_EQ(system.motherboard(), c.motherboard) << c.source;
    EXPECT_EQ(system.memory_type(), c.memory_type) << c.source;
    EXPECT_EQ(system.model_id(), "Fictional Book 14") << c.source;
  }
}

TEST_F(LinuxSystemTest, NoFirmwareAtAll) {
  auto system = make_system();
  EXPECT_EQ(system->model_id(), "");
  EXPECT_EQ(system->model(), "");
  EXPECT_EQ(system->motherboard(), "");
}

TEST_F(LinuxSystemTest, MemoryTypeParts) {
  struct Case {
    uint16_t speed;
    uint8_t type;
    const char* text;
  } cases[] = {
      {3200, 0x22, "3200 MHz DDR5"},
      {1600, 0x02, "1600 MHz"},  // "unknown" type adds nothing
      {0, 0x18, " DDR3"},        // no speed: the type keeps its leading blank
      {0xFFFF, 0x07, " RAM"},    // speed in the extended field only
      {0, 0x01, ""},
  };
  for (const Case& c : cases) {
    FakeTree tree;
    tree.write("sys/firmware/dmi/tables/DMI", concat({smbios_memory_device(8192, c.speed, c.type),
                                                      smbios_structure(127, 4, {}, {})}));
    LinuxSystem system(tree.root(), cpu_);
    EXPECT_EQ(system.memory_type(), c.text) << c.speed << " " << int(c.type);
  }
}

TEST_F(LinuxSystemTest, MemorySizeFromMeminfo) {
  tree_.write("proc/meminfo", "MemTotal:       24682156 kB\nMemFree:        16957364 kB\n");
  auto system = make_system();
  EXPECT_EQ(system->memory_size(), 24682156ull * 1024);
  EXPECT_EQ(system->bus_frequency(), 0u);
}

TEST_F(LinuxSystemTest, MemorySizeWithoutMeminfoIsZero) {
  EXPECT_EQ(make_system()->memory_size(), 0u);
}

TEST_F(LinuxSystemTest, OperatingSystemName) {
  struct Case {
    const char* os_release;  // null: no file
    const char* release;     // null: no kernel files
    const char* text;
  } cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       "6.1.0-18-amd64", "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64"},
      {"# comment\nPRETTY_NAME='Single \"quoted\"'\n", "6.1.0", "Single \"quoted\", Linux 6.1.0"},
      {"PRETTY_NAME=\"Escaped \\\"name\\\" \\$HOME\"\n", "6.1.0",
       "Escaped \"name\" $HOME, Linux 6.1.0"},
      {"PRETTY_NAME=Plain  \n", "6.1.0", "Plain, Linux 6.1.0"},
      {"NAME=Fedora\nVERSION=\"39 (Workstation)\"\n", "6.5.6",
       "Fedora 39 (Workstation), Linux 6.5.6"},
      {nullptr, "6.1.0", "Linux 6.1.0"},
      {"PRETTY_NAME=\"Debian\"\n", nullptr, "Debian, Linux"},
  };
  for (const Case& c : cases) {
    FakeTree tree;
    if (c.os_release) tree.write("etc/os-release", c.os_release);
    if (c.release) {
      tree.write("proc/sys/kernel/ostype", "Linux\n");
      tree.write("proc/sys/kernel/osrelease", std::string(c.release) + "\n");
    }
    LinuxSystem system(tree.root(), cpu_);
    EXPECT_EQ(system.os(), c.text);
  }
}

TEST_F(LinuxSystemTest, OsReleaseFallsBackToUsrLib) {
  tree_.write("usr/lib/os-release", "PRETTY_NAME=\"From usr/lib\"\n");
  EXPECT_EQ(make_system()->os(), "From usr/lib, Linux");
}

// A laptop keeps its identity wherever its traffic goes: over cable, over Wi-Fi,
// through a VPN, or offline. The wired adapter is the first physical interface.
TEST_F(LinuxSystemTest, SystemIdDoesNotFollowTheRoute) {
  const std::vector<std::vector<std::pair<std::string, int>>> routes = {
      {{"enp0s31f6", 100}},
      {{"wlp0s20f3", 600}},
      {{"wlp0s20f3", 600}, {"enp0s31f6", 100}},
      {{"wg0", 50}, {"wlp0s20f3", 600}},
      {},
  };
  std::set<std::string> ids;
  for (const auto& route : routes) {
    FakeTree tree;
    add_laptop(tree);
    tree.set_default_routes(route);
    LinuxSystem system(tree.root(), cpu_);
    EXPECT_EQ(system.mac_address(), "8C8CAA010203") << route.size() << " routes";
    ids.insert(system.system_id());
  }
  EXPECT_EQ(ids.size(), 1u);
}

// Which interface is the primary one: the first Ethernet-type interface backed by
// a device, by interface index (not by name), with a stable address.
TEST_F(LinuxSystemTest, PrimaryInterfaceIsTheFirstPhysicalOneByIndex) {
  struct Interface {
    const char* name;
    const char* address;
    bool device;
    const char* type;
    int ifindex;
    const char* marker;  // "name": a directory that makes it virtual; "name=value": a file
  };
  struct Case {
    const char* what;
    std::vector<Interface> interfaces;
    const char* expected;
  } cases[] = {
      {"index order, not name order",
       {{"wlan0", "66:77:88:99:aa:bb", true, "1", 2, nullptr},
        {"eth0", "00:11:22:33:44:55", true, "1", 3, nullptr}},
       "66778899AABB"},
      {"bridges, bonds, taps and veths never count, even with a device",
       {{"br0", "02:00:00:00:00:01", true, "1", 2, "bridge"},
        {"bond0", "02:00:00:00:00:02", true, "1", 3, "bonding"},
        {"tap0", "02:00:00:00:00:03", true, "1", 4, "tun_flags"},
        {"veth1a2b", "02:00:00:00:00:04", false, "1", 5, nullptr},
        {"enp3s0", "52:54:00:ab:cd:ef", true, "1", 6, nullptr}},
       "525400ABCDEF"},
      {"hardware that is not Ethernet-type does not count",
       {{"wwan0", "", true, "65534", 2, nullptr},
        {"eth0", "00:11:22:33:44:55", true, "1", 3, nullptr}},
       "001122334455"},
      {"an adapter without an address is passed over",
       {{"eth0", "00:00:00:00:00:00", true, "1", 2, nullptr},
        {"eth1", "00:11:22:33:44:56", true, "1", 3, nullptr}},
       "001122334456"},
      {"an adapter whose address may change is passed over for a stable one",
       {{"enx0a1b2c3d4e5f", "0a:1b:2c:3d:4e:5f", true, "1", 2, "addr_assign_type=1"},
        {"wlan0", "ee:00:00:00:00:01", true, "1", 3, "addr_assign_type=3"},
        {"eth0", "00:11:22:33:44:57", true, "1", 4, "addr_assign_type=0"}},
       "001122334457"},
      {"no adapter with a stable address: the first one's",
       {{"enx0a1b2c3d4e5f", "0a:1b:2c:3d:4e:5f", true, "1", 2, "addr_assign_type=1"},
        {"wlan0", "ee:00:00:00:00:01", true, "1", 3, "addr_assign_type=3"}},
       "0A1B2C3D4E5F"},
      {"only virtual interfaces: no address",
       {{"lo", "00:00:00:00:00:00", false, "772", 1, nullptr},
        {"docker0", "02:42:ac:11:00:01", false, "1", 2, "bridge"}},
       ""},
  };
  for (const Case& c : cases) {
    FakeTree tree;
    tree.add_cpu_topology();
    for (const Interface& i : c.interfaces) {
      tree.add_interface(i.name, i.address, i.device, i.type, i.ifindex);
      std::string dir = std::string("sys/class/net/") + i.name + "/";
      std::string marker = i.marker ? i.marker : "";
      size_t eq = marker.find('=');
      if (eq != std::string::npos) {
        tree.write(dir + marker.substr(0, eq), marker.substr(eq + 1) + "\n");
      } else if (!marker.empty()) {
        tree.mkdir(dir + marker);
      }
    }
    LinuxSystem system(tree.root(), cpu_);
    EXPECT_EQ(system.mac_address(), c.expected) << c.what;
  }
}

// A kernel that reports permanent (factory) addresses for some interfaces.
class KernelWithPermanentAddresses : public LinuxSystem {
 public:
  KernelWithPermanentAddresses(const std::string& root, const CPUInstructions& cpu,
                               std::map<std::string, std::string> permanent)
      : LinuxSystem(root, cpu), permanent_(std::move(permanent)) {}

 protected:
  std::string permanent_address(const std::string& interface) override {
    auto found = permanent_.find(interface);
    return found == permanent_.end() ? std::string() : found->second;
  }

 private:
  std::map<std::string, std::string> permanent_;
};

// The permanent address wins over the one the interface shows now (Wi-Fi address
// privacy changes that one per network); without one the current address serves.
TEST_F(LinuxSystemTest, PermanentAddressWhereTheKernelKnowsIt) {
  tree_.add_interface("wlp2s0", "3e:7a:11:22:33:44", true, "1", 2);
  tree_.add_interface("enp3s0", "8c:8c:aa:01:02:03", true, "1", 3);
  KernelWithPermanentAddresses with(tree_.root(), cpu_, {{"wlp2s0", "A4C3F0112233"}});
  EXPECT_EQ(with.mac_address(), "A4C3F0112233");
  KernelWithPermanentAddresses without(tree_.root(), cpu_, {{"enp3s0", "001122334455"}});
  EXPECT_EQ(without.mac_address(), "3E7A11223344");
}

// On this kernel: interfaces without a permanent Ethernet address answer "", and
// the query never fails loudly. Loopback exists on every Linux system.
TEST(PermanentAddress, InterfacesWithoutOne) {
  struct ThisKernel : LinuxSystem {
    using LinuxSystem::permanent_address;
  } system;
  EXPECT_EQ(system.permanent_address("lo"), "");
  EXPECT_EQ(system.permanent_address("qmnosuchif0"), "");
  EXPECT_EQ(system.permanent_address("name-longer-than-the-kernel-allows"), "");
}

const char kRouteHeader[] =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST_F(LinuxSystemTest, MacAddressFallsBackToTheFirstHardwareInterface) {
  // The default route leaves by a tunnel without an Ethernet address; the route
  // table also names a path-like interface that must never be looked up.
  tree_.write("proc/net/route",
              std::string(kRouteHeader) +
                  "../../x\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"
                  "tun0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n");
  tree_.write("sys/x/address", "de:ad:be:ef:00:01\n");  // where "../../x" would lead
  tree_.add_interface("tun0", "", false, "65534");
  tree_.add_interface("lo", "00:00:00:00:00:00", false, "772");
  tree_.add_interface("ifb0", "12:34:56:78:9a:bc", false);   // virtual: no device
  tree_.add_interface("enp0s3", "00:00:00:00:00:00", true);  // no address
  tree_.add_interface("enp1s0", "52:54:00:12:34:56", true);
  tree_.add_interface("enp2s0", "52:54:00:ab:cd:ef", true);
  EXPECT_EQ(make_system()->mac_address(), "525400123456");
}

TEST_F(LinuxSystemTest, NoMacAddressGivesNoSystemId) {
  tree_.add_interface("lo", "00:00:00:00:00:00", false, "772");
  auto system = make_system();
  EXPECT_EQ(system->mac_address(), "");
  EXPECT_EQ(system->system_id(), "");
}

TEST_F(LinuxSystemTest, SystemIdIsTheSaltedHashOfTheAddress) {
  tree_.add_interface("eth0", "52:54:00:12:34:56", true);
  auto system = make_system();
  std::string id = system->system_id();
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{40}"))) << id;
  EXPECT_EQ(id, crypto::sha1_hex_digest(std::string(kSystemIdSalt) + "525400123456"));
  EXPECT_EQ(make_system()->system_id(), id);  // stable across objects
  EXPECT_EQ(strlen(kSystemIdSalt), 32u);
  EXPECT_TRUE(std::regex_match(kSystemIdSalt, std::regex("[0-9a-f]{32}")));
}

TEST_F(LinuxSystemTest, GraphicsAdaptersInBusOrder) {
  tree_.add_pci_device("0000:00:00.0", "0x060000", "0x8086", "0x0d57");  // host bridge
  tree_.add_pci_device("0000:03:00.0", "0x030000", "0x10de", "0x2484", "nvidia");
  tree_.add_pci_device("0000:00:02.0", "0x038000", "0x8086", "0x9bc4", "i915");
  tree_.add_pci_device("0000:00:01.0", "0x030000", "0x1b36",
                       "0x0100");  // unknown vendor, no driver
  tree_.add_pci_device("0000:00:05.0", "0xff0000", "0x1af4", "0x1045");  // not a display class
  std::vector<std::string> expected = {"Graphics adapter [1b36:0100]",
                                       "Intel graphics [8086:9bc4] (i915)",
                                       "NVIDIA graphics [10de:2484] (nvidia)"};
  EXPECT_EQ(make_system()->gpu_models(), expected);
}

// Adapters the database knows are named by it; the others by vendor and ids.
TEST_F(LinuxSystemTest, GraphicsAdaptersNamedFromThePciIdDatabase) {
  tree_.write("pci.ids", kFixturePciIds);
  tree_.add_pci_device("0000:00:02.0", "0x030000", "0x8086", "0xa7a0", "i915");
  tree_.add_pci_device("0000:01:00.0", "0x030200", "0x10de", "0x28a0", "nvidia");
  tree_.add_pci_device("0000:03:00.0", "0x030000", "0x1002", "0x73ff", "amdgpu");
  tree_.add_pci_device("0000:04:00.0", "0x030000", "0x1d17", "0x3d00");
  tree_.add_pci_device("0000:05:00.0", "0x030000", "0x1b36", "0x0100");
  LinuxSystem system(tree_.root(), cpu_, tree_.root() + "/pci.ids");
  std::vector<std::string> expected = {
      "Intel Corporation Raptor Lake-P [Iris Xe Graphics]",
      "NVIDIA Corporation AD107M [GeForce RTX 4060 Max-Q / Mobile]",
      "AMD graphics [1002:73ff] (amdgpu)",  // vendor known, device not
      "Zhaoxin graphics [1d17:3d00]",       // vendor only in the database
      "Graphics adapter [1b36:0100]",       // in neither
  };
  EXPECT_EQ(system.gpu_models(), expected);
}

// Where the database comes from, and what a missing or damaged one gives: names
// by ids, never the end of the program. A fake tree reads its own default
// database, never this machine's.
TEST_F(LinuxSystemTest, GraphicsAdapterDatabaseSources) {
  const std::string named = "Intel Corporation Raptor Lake-P [Iris Xe Graphics]";
  const std::string by_ids = "Intel graphics [8086:a7a0] (i915)";
  struct Case {
    const char* what;
    const char* file;      // written into the tree, or null
    const char* contents;  // of that file
    bool pass_path;        // give the file's path to the object
    std::string expected;
  } cases[] = {
      {"given file", "pci.ids", kFixturePciIds, true, named},
      {"the tree's default database", PCINames::kDefaultDatabase + 1, kFixturePciIds, false, named},
      {"no database in the tree", nullptr, nullptr, false, by_ids},
      {"missing file", nullptr, nullptr, true, by_ids},
      {"empty file", "pci.ids", "", true, by_ids},
      {"damaged file", "pci.ids",
       "8086  Intel Corporation\n\ta7a0  Raptor Lake-P [Iris Xe Graphics]\n\tzz broken\n", true,
       by_ids},
  };
  for (const Case& c : cases) {
    FakeTree tree;
    tree.add_cpu_topology();
    tree.add_pci_device("0000:00:02.0", "0x030000", "0x8086", "0xa7a0", "i915");
    if (c.file) tree.write(c.file, c.contents);
    LinuxSystem system(tree.root(), cpu_, c.pass_path ? tree.root() + "/pci.ids" : "");
    EXPECT_EQ(system.gpu_models(), std::vector<std::string>{c.expected}) << c.what;
  }
}

// A laptop read by a normal user, as the metric cache (and so the result pages
// and the desktop application) holds it.
TEST(LaptopAsANormalUser, WhatTheMachineDescriptionHolds) {
  FakeTree tree;
  std::string pci_ids = add_laptop(tree);
  FakeCPU cpu;
  LinuxSystem system(tree.root(), cpu, pci_ids);
  SystemMetricCache cache;
  detail::fill_metric_cache(&system, &cache);
  auto text = [&cache](SystemMetricType type) {
    auto found = cache.find(type);
    return found == cache.end() ? std::string("(none)") : found->second.value;
  };
  EXPECT_EQ(text(kSystemMetricOS), "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-28-amd64");
  EXPECT_EQ(text(kSystemMetricModelId), "Fictional Book 14");
  EXPECT_EQ(text(kSystemMetricModel), "Fictional Book 14");
  EXPECT_EQ(text(kSystemMetricMotherboard), "Fictional Computers FB14 Mainboard A01");
  EXPECT_EQ(text(kSystemMetricBios), "Insyde Corp. 1.07.0");
  EXPECT_EQ(text(kSystemMetricChassisManufacturer), "Fictional Computers");
  EXPECT_EQ(cache[kSystemMetricChassisType].ivalue, 10);
  EXPECT_EQ(text(kSystemMetricMemory), sysinfo_format(16084212LL * 1024, kSystemMetricUnitBytes));
  EXPECT_EQ(text(kSystemMetricMemoryType), "");  // only the raw table describes memory
  EXPECT_EQ(text(kSystemMetricGPU1), "Intel Corporation Raptor Lake-P [Iris Xe Graphics]");
  EXPECT_EQ(text(kSystemMetricGPU2), "NVIDIA Corporation AD107M [GeForce RTX 4060 Max-Q / Mobile]");
  EXPECT_EQ(text(kSystemMetricGPU3), "(none)");
  EXPECT_EQ(system.system_id(),
            crypto::sha1_hex_digest(std::string(kSystemIdSalt) + "8C8CAA010203"));
  for (const auto& entry : cache) {
    EXPECT_EQ(entry.second.value.find("ROOT-ONLY"), std::string::npos) << entry.first;
    EXPECT_EQ(entry.second.value.find("00000000-1111"), std::string::npos) << entry.first;
  }
}

TEST_F(LinuxSystemTest, NoGraphicsAdapter) {
  tree_.add_pci_device("0000:00:03.0", "0x020000", "0x1af4", "0x1041");
  EXPECT_TRUE(make_system()->gpu_models().empty());
}

TEST_F(LinuxSystemTest, BatteryAndDisplayAreNeverOfferedEvenWhenPresent) {
  // The stand-in runs no battery benchmark and leaves the screen alone: a
  // machine that has a battery and a backlight still reports neither, so the
  // battery benchmark is never offered and nothing is dimmed.
  tree_.write("sys/class/power_supply/BAT0/type", "Battery\n");
  tree_.write("sys/class/power_supply/BAT0/present", "1\n");
  tree_.write("sys/class/power_supply/BAT0/capacity", "80\n");
  tree_.write("sys/class/power_supply/BAT0/cycle_count", "12\n");
  tree_.write("sys/class/power_supply/BAT0/technology", "Li-ion\n");
  tree_.write("sys/class/power_supply/BAT0/status", "Discharging\n");
  tree_.write("sys/class/backlight/intel_backlight/brightness", "300\n");
  tree_.write("sys/class/backlight/intel_backlight/max_brightness", "600\n");
  auto system = make_system();
  EXPECT_FALSE(system->battery_present());
  EXPECT_EQ(system->battery_level(), -1);
  EXPECT_EQ(system->battery_cycle(), -1);
  EXPECT_EQ(system->battery_technology(), "");
  EXPECT_FALSE(system->is_unplugged());
  EXPECT_EQ(system->brightness_level(), -1);
  EXPECT_FALSE(system->set_brightness_level(5));
  EXPECT_EQ(system->brightness_level(), -1);
  EXPECT_FALSE(system->keep_system_awake(true));
  EXPECT_TRUE(system->is_64bit_system());
}

TEST_F(LinuxSystemTest, PlatformAndCompilerTellTheTruth) {
  auto system = make_system();
  EXPECT_EQ(system->platform(), "Linux x86 (64-bit)");
  std::string compiler = system->compiler();
#if defined(__clang__)
  EXPECT_EQ(compiler.rfind("Clang ", 0), 0u) << compiler;
#else
  EXPECT_EQ(compiler, std::string("GCC ") + __VERSION__);
#endif
  EXPECT_EQ(compiler.find("clang-800"), std::string::npos);
}

TEST_F(LinuxSystemTest, RenameMovesAFile) {
  tree_.write("a.txt", "x");
  auto system = make_system();
  EXPECT_TRUE(system->rename(tree_.root() + "/a.txt", tree_.root() + "/b.txt"));
  EXPECT_FALSE(system->rename(tree_.root() + "/a.txt", tree_.root() + "/c.txt"));
}

TEST(ArchitectureName, NamesAndNative) {
  EXPECT_EQ(architecture_name(kArchitectureX86_32), "x86_32");
  EXPECT_EQ(architecture_name(kArchitectureX86_64), "x86_64");
  EXPECT_EQ(architecture_name(kArchitectureNative), "x86_64");
  try {
    architecture_name(static_cast<Architecture>(3));
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unsupported architecture");
  }
}

TEST(SystemInstance, IsOneObject) {
  LinuxSystem* first = system_instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(system_instance(), first);
  std::unique_ptr<LinuxSystem> own(system_factory());
  EXPECT_NE(own.get(), first);
  EXPECT_EQ(own->cpu_brand(), first->cpu_brand());
}

TEST(MachineHelpers, ThreadsAndMemoryOfThisMachine) {
  EXPECT_EQ(threads_available(), static_cast<uint32_t>(sysconf(_SC_NPROCESSORS_ONLN)));
  EXPECT_EQ(memory_size(), static_cast<uint64_t>(system_instance()->memory_size()));
  uint64_t value = 12345;
  EXPECT_FALSE(sysctlbynameuint64("hw.no.such.name", &value));
  EXPECT_EQ(value, 12345u);
  EXPECT_TRUE(sysctlbynameuint64("hw.ncpu", &value));
  EXPECT_EQ(value, threads_available());
  EXPECT_EQ(sysctlbynameuint64("hw.no.such.name"), 0u);
  EXPECT_EQ(sysctlbynamestring("no.such.name"), "");
}

}  // namespace
}  // namespace gadget
