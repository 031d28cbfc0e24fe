// Processor identification on a made-up processor (CPUID seam) and fake sysfs
// trees, and cross-checked against this machine's own /proc/cpuinfo.
#include "base/gadget/processor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "base/gadget/sysctl_linux.h"

namespace gadget {
namespace {

// CPUID answers by (leaf, sub-leaf); unknown leaves answer zeros.
class FakeCPU : public CPUInstructions {
 public:
  base::CPUIDRegisters cpuid(unsigned leaf) const override { return cpuid(leaf, 0); }
  base::CPUIDRegisters cpuid(unsigned leaf, unsigned subleaf) const override {
    auto it = leaves.find({leaf, subleaf});
    return it == leaves.end() ? base::CPUIDRegisters{0, 0, 0, 0} : it->second;
  }
  uint64_t xgetbv(unsigned) const override { return 0; }

  void set(unsigned leaf, unsigned subleaf, uint32_t eax, uint32_t ebx, uint32_t ecx,
           uint32_t edx) {
    leaves[{leaf, subleaf}] = base::CPUIDRegisters{eax, ebx, ecx, edx};
  }
  void set_vendor(const char* vendor, unsigned max_leaf) {
    uint32_t r[3];
    memcpy(r, vendor, 12);
    set(0, 0, max_leaf, r[0], r[2], r[1]);  // EBX, EDX, ECX spell the vendor
  }
  void set_brand(const std::string& brand) {
    char bytes[48] = {};
    memcpy(bytes, brand.data(), std::min<size_t>(brand.size(), 48));
    set(0x80000000u, 0, 0x80000008u, 0, 0, 0);
    for (unsigned i = 0; i < 3; ++i) {
      uint32_t r[4];
      memcpy(r, bytes + 16 * i, 16);
      set(0x80000002u + i, 0, r[0], r[1], r[2], r[3]);
    }
  }

  std::map<std::pair<unsigned, unsigned>, base::CPUIDRegisters> leaves;
};

// A fake /sys tree: `threads` logical processors in `packages` packages, two
// threads per core.
class FakeRoot {
 public:
  FakeRoot(unsigned threads, unsigned packages, uint64_t base_khz) {
    char dir[] = "/tmp/qm_cpuXXXXXX";
    path = mkdtemp(dir);
    std::string cpu = path + "/sys/devices/system/cpu";
    std::filesystem::create_directories(cpu);
    write(cpu + "/online", "0-" + std::to_string(threads - 1));
    for (unsigned t = 0; t < threads; ++t) {
      std::string topo = cpu + "/cpu" + std::to_string(t) + "/topology";
      std::filesystem::create_directories(topo);
      unsigned per_package = threads / packages;
      write(topo + "/physical_package_id", std::to_string(t / per_package));
      write(topo + "/core_id", std::to_string((t % per_package) / 2));
    }
    if (base_khz != 0) {
      std::filesystem::create_directories(cpu + "/cpu0/cpufreq");
      write(cpu + "/cpu0/cpufreq/base_frequency", std::to_string(base_khz));
    }
  }
  ~FakeRoot() { std::filesystem::remove_all(path); }
  static void write(const std::string& file, const std::string& text) {
    std::ofstream(file) << text << "\n";
  }
  std::string path;
};

TEST(ProcessorClock, InstructionBlocksOfHundred) {
  EXPECT_EQ(x86_clock_instructions(0), 100);
  EXPECT_EQ(x86_clock_instructions(1), 100);
  EXPECT_EQ(x86_clock_instructions(250), 300);
  EXPECT_EQ(x86_clock_instructions(1000), 1000);
}

TEST(ProcessorClock, MinimumSamplesEvenWhenTimeIsUp) {
  std::vector<double> samples = processor_frequency(10000, 5, 0.0, 0.0);
  ASSERT_GE(samples.size(), 5u);
  for (double mhz : samples) EXPECT_GT(mhz, 0.0);
}

TEST(ProcessorId, FamilyModelStepping) {
  struct Case {
    bool amd;
    unsigned eax, family, model, stepping;
  };
  const Case cases[] = {
      {false, 0x000906E9, 6, 158, 9},  // family 6 takes the extended model
      {false, 0x00000F41, 15, 4, 1},   // family 15 adds the extended family
      {false, 0x00100F41, 16, 4, 1},
      {false, 0x000005A2, 5, 10, 2},  // other families keep the base model
      {true, 0x00B40F40, 26, 68, 0},  // AMD family 15 + 0x0B
      {true, 0x00000612, 6, 1, 2},    // AMD below 15: no extension
  };
  for (const Case& c : cases) {
    unsigned f = 0, m = 0, s = 0;
    if (c.amd)
      x86_amd_processor_id(c.eax, &f, &m, &s);
    else
      x86_intel_processor_id(c.eax, &f, &m, &s);
    EXPECT_EQ(f, c.family) << std::hex << c.eax;
    EXPECT_EQ(m, c.model) << std::hex << c.eax;
    EXPECT_EQ(s, c.stepping) << std::hex << c.eax;
  }
}

TEST(ProcessorCache, IntelLeafFour) {
  FakeCPU cpu;
  cpu.set_vendor("GenuineIntel", 0x16);
  // L1d: 8 ways, 1 partition, 64-byte lines, 64 sets, shared by 2.
  cpu.set(4, 0, 0x21 | (1u << 14), (7u << 22) | (0u << 12) | 63u, 63, 0);
  // L1i: the same geometry.
  cpu.set(4, 1, 0x22 | (1u << 14), (7u << 22) | 63u, 63, 0);
  // L2: 4 ways, 64-byte lines, 1024 sets = 256 KiB, shared by 2.
  cpu.set(4, 2, 0x43 | (1u << 14), (3u << 22) | 63u, 1023, 0);
  // L3: 16 ways, 64-byte lines, 8192 sets = 8 MiB, shared by 16.
  cpu.set(4, 3, 0x63 | (15u << 14), (15u << 22) | 63u, 8191, 0);
  X86Cache c;
  x86_intel_cache(&c, cpu);
  EXPECT_EQ(c.l1_data_size, 32768u);
  EXPECT_EQ(c.l1_data_sharing, 2u);
  EXPECT_EQ(c.l1_inst_size, 32768u);
  EXPECT_EQ(c.l2_size, 262144u);
  EXPECT_EQ(c.l3_size, 8u * 1024 * 1024);
  EXPECT_EQ(c.l3_sharing, 16u);
  EXPECT_EQ(c.l4_size, 0u);
}

TEST(ProcessorCache, IntelLeafTwoDescriptors) {
  FakeCPU cpu;
  cpu.set_vendor("GenuineIntel", 2);
  // One pass; EAX low byte is the pass count, 0x2C = 32 KiB L1d, 0x49 = 4 MiB L2;
  // EDX has bit 31 set and holds nothing.
  cpu.set(2, 0, 0x00492C01, 0, 0, 0x80000030);
  X86Cache c;
  x86_intel_cache(&c, cpu);
  EXPECT_EQ(c.l1_data_size, 32768u);
  EXPECT_EQ(c.l1_data_sharing, 0u);
  EXPECT_EQ(c.l2_size, 4096u * 1024);
  EXPECT_EQ(c.l1_inst_size, 0u);  // 0x30 sat in a register marked empty

  X86Cache unknown;
  x86_intel_cache_lut(0xFF, &unknown);
  x86_intel_cache_lut(0x00, &unknown);
  EXPECT_EQ(unknown.l1_data_size + unknown.l2_size + unknown.l3_size, 0u);
}

TEST(ProcessorCache, AmdWithoutTopologyLeafDividesL3) {
  FakeCPU cpu;
  cpu.set_vendor("AuthenticAMD", 0x10);
  cpu.set(0x80000000u, 0, 0x80000008u, 0, 0, 0);
  cpu.set(0x80000005u, 0, 0, 0, 32u << 24, 64u << 24);
  cpu.set(0x80000006u, 0, 0, 0, 512u << 16, 64u << 18);  // L3 = 64 x 512 KiB = 32 MiB
  X86Cache c;
  x86_amd_cache(1, 8, &c, cpu);
  EXPECT_EQ(c.l1_data_size, 32768u);
  EXPECT_EQ(c.l1_inst_size, 65536u);
  EXPECT_EQ(c.l2_size, 512u * 1024);
  EXPECT_EQ(c.l3_sharing, 8u);
  EXPECT_EQ(c.l3_size, 32u * 1024 * 1024 / 8);
  EXPECT_EQ(c.l1_data_sharing, 1u);
  EXPECT_EQ(c.l2_sharing, 1u);
}

// A listed but empty topology leaf (as some hypervisors show it) falls back too.
TEST(ProcessorCache, AmdEmptyTopologyLeafFallsBack) {
  FakeCPU cpu;
  cpu.set(0x80000000u, 0, 0x80000021u, 0, 0, 0);
  cpu.set(0x80000006u, 0, 0, 0, 1024u << 16, 64u << 18);
  X86Cache c;
  x86_amd_cache(1, 8, &c, cpu);
  EXPECT_EQ(c.l3_sharing, 8u);
  EXPECT_EQ(c.l3_size, 4u * 1024 * 1024);
  EXPECT_EQ(c.l2_sharing, 1u);
}

TEST(ProcessorCache, AmdTopologyLeafGivesSharing) {
  FakeCPU cpu;
  cpu.set(0x80000000u, 0, 0x80000020u, 0, 0, 0);
  cpu.set(0x80000006u, 0, 0, 0, 1024u << 16, 64u << 18);
  cpu.set(0x8000001Du, 0, 0x21 | (1u << 14), 0, 0, 0);
  cpu.set(0x8000001Du, 1, 0x22 | (1u << 14), 0, 0, 0);
  cpu.set(0x8000001Du, 2, 0x43 | (1u << 14), 0, 0, 0);
  cpu.set(0x8000001Du, 3, 0x63 | (15u << 14), 0, 0, 0);
  X86Cache c;
  x86_amd_cache(1, 16, &c, cpu);
  EXPECT_EQ(c.l2_sharing, 2u);
  EXPECT_EQ(c.l3_sharing, 16u);
  EXPECT_EQ(c.l3_size, 2u * 1024 * 1024);
}

TEST(ProcessorFrequency, BrandSuffix) {
  EXPECT_EQ(brand_frequency("Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz"), 3700000000ull);
  EXPECT_EQ(brand_frequency("Some CPU @ 800MHz"), 800000000ull);
  EXPECT_EQ(brand_frequency("AMD EPYC"), 0u);
  EXPECT_EQ(brand_frequency("odd @ GHz"), 0u);
  EXPECT_EQ(brand_frequency("odd @ -1GHz"), 0u);
}

// The whole gathering on a fake machine; the name lookup reads the real archive.
TEST(ProcessorGather, FakeMachine) {
  FakeCPU cpu;
  cpu.set_vendor("GenuineIntel", 0x16);
  cpu.set(1, 0, 0x000906EA, 0, 0, 0);
  cpu.set_brand("  Made-up CPU @ 2.50GHz");
  cpu.set(4, 0, 0x43 | (1u << 14), (3u << 22) | 63u, 1023, 0);
  cpu.set(4, 1, 0x63, (15u << 22) | 63u, 8191, 0);  // sharing 1 as reported
  FakeRoot root(8, 1, 0);

  Processor p(root.path, cpu);
  EXPECT_EQ(p.vendor, kVendorIntel);
  EXPECT_EQ(p.id, "GenuineIntel Family 6 Model 158 Stepping 10");
  EXPECT_EQ(p.brand, "  Made-up CPU @ 2.50GHz");  // leading blanks kept
  EXPECT_EQ(p.name, p.brand);                     // not in the model database
  EXPECT_EQ(p.threads, 8u);
  EXPECT_EQ(p.cores, 4u);
  EXPECT_EQ(p.packages, 1u);
  EXPECT_EQ(p.frequency, 2500000000ull);  // no cpufreq: from the brand
  EXPECT_EQ(p.l2_cache_sharing(), 2u);
  EXPECT_EQ(p.l2_cache_count(), 4u);
  EXPECT_EQ(p.l1d_cache_sharing(), 8u);  // not reported: threads / packages
  EXPECT_EQ(p.l1d_cache_count(), 1u);
  p.cache_sharing[3] = 16;
  EXPECT_EQ(p.l3_cache_count(), 1u);
}

TEST(ProcessorGather, CpufreqAndTwoPackages) {
  FakeCPU cpu;
  cpu.set_vendor("GenuineIntel", 1);
  cpu.set_brand("Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz");
  FakeRoot root(16, 2, 3200000);
  Processor p(root.path, cpu);
  EXPECT_EQ(p.name, "Intel Core i7-8700K");
  EXPECT_EQ(p.threads, 16u);
  EXPECT_EQ(p.cores, 8u);
  EXPECT_EQ(p.packages, 2u);
  EXPECT_EQ(p.frequency, 3200000000ull);
}

TEST(ProcessorGather, EmptyTreeFallsBackToOne) {
  FakeCPU cpu;
  cpu.set_vendor("CentaurHauls", 1);
  Processor p("/nonexistent-root", cpu);
  EXPECT_EQ(p.vendor, kVendorCentaur);
  EXPECT_EQ(p.threads, 1u);
  EXPECT_EQ(p.cores, 1u);
  EXPECT_EQ(p.packages, 1u);
  EXPECT_EQ(p.brand, "");
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  size_t e = s.find_last_not_of(" \t");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// This machine, checked against what the kernel reports. The brand is not
// compared: a hypervisor may show the kernel another brand than the CPUID that
// user programs execute (this project's own VMs do), while vendor, family, model
// and stepping agree.
TEST(ProcessorThisMachine, MatchesProcCpuinfo) {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  std::map<std::string, std::string> first;
  while (std::getline(in, line)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = trim(line.substr(0, colon));
    key.erase(key.find_last_not_of("\t ") + 1);
    if (!first.count(key)) first[key] = trim(line.substr(colon + 1));
  }
  if (!first.count("vendor_id") || !first.count("cpu family"))
    GTEST_SKIP() << "no x86 /proc/cpuinfo";
  Processor p;
  std::string expected_id = first["vendor_id"] + " Family " + first["cpu family"] + " Model " +
                            first["model"] + " Stepping " + first["stepping"];
  EXPECT_EQ(p.id, expected_id);
  EXPECT_FALSE(p.brand.empty());
  EXPECT_FALSE(p.name.empty());
  EXPECT_EQ(p.threads, static_cast<uint32_t>(sysconf(_SC_NPROCESSORS_ONLN)));
  EXPECT_GE(p.cores, 1u);
  EXPECT_LE(p.cores, p.threads);
  EXPECT_GT(p.cache_size[1], 0u);
}

}  // namespace
}  // namespace gadget
