// The CPU feature probes against made-up processors: which flag each probe reads,
// the order of its conditions, and that leaf 7 and XGETBV are never executed once an
// earlier condition has failed (XGETBV faults when the OS has not enabled it). Then
// the test override on the real probes.
#include "base/cpu_features.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using base::CPUIDRegisters;

// A processor described by its leaves 0, 1 and 7 and its XCR0; it records every
// instruction executed.
class FakeCPU : public base::detail::CPUInstructions {
 public:
  FakeCPU(uint32_t max_leaf, CPUIDRegisters leaf1, CPUIDRegisters leaf7, uint64_t xcr0)
      : xcr0_(xcr0) {
    leaves_[0] = {max_leaf, 0x756e6547, 0x6c65746e, 0x49656e69};
    leaves_[1] = leaf1;
    leaves_[7] = leaf7;
  }

  CPUIDRegisters cpuid(unsigned leaf) const override {
    log_.push_back("cpuid " + std::to_string(leaf));
    return lookup(leaf);
  }
  CPUIDRegisters cpuid(unsigned leaf, unsigned subleaf) const override {
    log_.push_back("cpuid " + std::to_string(leaf) + "." + std::to_string(subleaf));
    return lookup(leaf);
  }
  uint64_t xgetbv(unsigned xcr) const override {
    log_.push_back("xgetbv " + std::to_string(xcr));
    return xcr0_;
  }

  bool executed(const std::string& prefix) const {
    for (const auto& entry : log_) {
      if (entry.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
  }
  void clear_log() { log_.clear(); }

 private:
  CPUIDRegisters lookup(unsigned leaf) const {
    auto it = leaves_.find(leaf);
    // A real processor answers leaves above its maximum with some other leaf's data;
    // here such a leaf claims every feature, so reading it would show.
    return it == leaves_.end() ? CPUIDRegisters{~0u, ~0u, ~0u, ~0u} : it->second;
  }

  std::map<unsigned, CPUIDRegisters> leaves_;
  uint64_t xcr0_;
  mutable std::vector<std::string> log_;
};

constexpr uint32_t bit(unsigned n) { return uint32_t{1} << n; }
constexpr uint32_t kOSXSAVE = bit(27);
constexpr uint32_t kLeaf1AllECX = bit(0) | bit(12) | bit(25) | bit(27) | bit(28);
constexpr uint32_t kLeaf1AllEDX = bit(25) | bit(26);
constexpr uint32_t kLeaf7AllEBX = bit(5) | bit(16) | bit(29);

struct Probe {
  const char* name;
  bool (*fn)(const base::detail::CPUInstructions&);
};

const Probe kProbes[] = {
    {"sse", base::detail::is_sse_available},     {"sse2", base::detail::is_sse2_available},
    {"sse3", base::detail::is_sse3_available},   {"fma", base::detail::is_fma_available},
    {"aesni", base::detail::is_aesni_available}, {"avx", base::detail::is_avx_available},
    {"avx2", base::detail::is_avx2_available},   {"avx512f", base::detail::is_avx512f_available},
    {"shani", base::detail::is_shani_available},
};

std::map<std::string, bool> answers(const FakeCPU& cpu) {
  std::map<std::string, bool> out;
  for (const Probe& p : kProbes) out[p.name] = p.fn(cpu);
  return out;
}

TEST(CPUFeaturesTest, EveryFlagIsReadFromItsOwnBit) {
  const FakeCPU all(7, {0, 0, kLeaf1AllECX, kLeaf1AllEDX}, {0, kLeaf7AllEBX, 0, 0}, 0xE7);
  for (const auto& [name, value] : answers(all)) EXPECT_TRUE(value) << name;

  // Clearing one flag turns off its probe and no other.
  const struct {
    const char* probe;
    int leaf;  // 1 or 7
    int reg;   // 0 ebx, 1 ecx, 2 edx
    unsigned bit_number;
  } flags[] = {{"sse", 1, 2, 25}, {"sse2", 1, 2, 26},    {"sse3", 1, 1, 0},
               {"fma", 1, 1, 12}, {"aesni", 1, 1, 25},   {"avx", 1, 1, 28},
               {"avx2", 7, 0, 5}, {"avx512f", 7, 0, 16}, {"shani", 7, 0, 29}};
  for (const auto& f : flags) {
    CPUIDRegisters leaf1{0, 0, kLeaf1AllECX, kLeaf1AllEDX};
    CPUIDRegisters leaf7{0, kLeaf7AllEBX, 0, 0};
    CPUIDRegisters& target = f.leaf == 1 ? leaf1 : leaf7;
    uint32_t& reg = f.reg == 0 ? target.ebx : f.reg == 1 ? target.ecx : target.edx;
    reg &= ~bit(f.bit_number);
    for (const auto& [name, value] : answers(FakeCPU(7, leaf1, leaf7, 0xE7))) {
      EXPECT_EQ(value, name != f.probe) << "flag of " << f.probe << " cleared, probe " << name;
    }
  }
}

TEST(CPUFeaturesTest, MaxLeafZeroAnswersFalseWithoutReadingFurther) {
  const FakeCPU cpu(0, {~0u, ~0u, ~0u, ~0u}, {~0u, ~0u, ~0u, ~0u}, ~0ull);
  for (const Probe& p : kProbes) EXPECT_FALSE(p.fn(cpu)) << p.name;
  for (unsigned mask : {0u, 0x6u, 0xE0u}) EXPECT_FALSE(base::detail::xcr0_bitcheck(cpu, mask));
  EXPECT_FALSE(cpu.executed("cpuid 1"));
  EXPECT_FALSE(cpu.executed("cpuid 7"));
  EXPECT_FALSE(cpu.executed("xgetbv"));
}

TEST(CPUFeaturesTest, LowMaxLeafNeverReadsLeaf7) {
  for (uint32_t max_leaf = 1; max_leaf <= 6; ++max_leaf) {
    FakeCPU cpu(max_leaf, {0, 0, kLeaf1AllECX, kLeaf1AllEDX}, {0, kLeaf7AllEBX, 0, 0}, 0xE7);
    const auto a = answers(cpu);
    EXPECT_FALSE(a.at("avx2")) << max_leaf;
    EXPECT_FALSE(a.at("avx512f")) << max_leaf;
    EXPECT_FALSE(a.at("shani")) << max_leaf;
    EXPECT_TRUE(a.at("sse2")) << max_leaf;
    EXPECT_TRUE(a.at("avx")) << max_leaf;
    EXPECT_TRUE(a.at("aesni")) << max_leaf;
    EXPECT_FALSE(cpu.executed("cpuid 7")) << max_leaf;
  }
}

TEST(CPUFeaturesTest, WithoutOSXSAVENoXGETBVAndNoAVX) {
  FakeCPU cpu(7, {0, 0, kLeaf1AllECX & ~kOSXSAVE, kLeaf1AllEDX}, {0, kLeaf7AllEBX, 0, 0}, 0xE7);
  for (unsigned mask : {0u, 0x6u, 0xE0u}) {
    EXPECT_FALSE(base::detail::xcr0_bitcheck(cpu, mask)) << mask;
  }
  const auto a = answers(cpu);
  EXPECT_FALSE(a.at("avx"));
  EXPECT_FALSE(a.at("avx2"));
  EXPECT_FALSE(a.at("avx512f"));
  EXPECT_TRUE(a.at("fma"));  // the FMA probe reads its flag alone
  EXPECT_TRUE(a.at("shani"));
  EXPECT_FALSE(cpu.executed("xgetbv"));
}

TEST(CPUFeaturesTest, XCR0MasksDecideTheWideRegisterProbes) {
  const CPUIDRegisters leaf1{0, 0, kLeaf1AllECX, kLeaf1AllEDX};
  const CPUIDRegisters leaf7{0, kLeaf7AllEBX, 0, 0};
  {
    // OSXSAVE set: an empty mask is always contained.
    FakeCPU cpu(7, leaf1, leaf7, 0);
    EXPECT_TRUE(base::detail::xcr0_bitcheck(cpu, 0));
    EXPECT_TRUE(cpu.executed("xgetbv 0"));
    EXPECT_FALSE(base::detail::xcr0_bitcheck(cpu, 0x2));
  }
  const struct {
    uint64_t xcr0;
    bool avx, avx2, avx512f;
  } cases[] = {
      {0x7, true, true, false},                      // AVX state only
      {0x7 | 0x60, true, true, false},               // bit 7 missing
      {0x7 | 0xA0, true, true, false},               // bit 6 missing
      {0xE7, true, true, true},                      // everything
      {0x3 | 0xE0, false, false, false},             // upper halves of the 256-bit registers off
      {0xFFFFFFFF00000000ull, false, false, false},  // only the low 32 bits are tested
  };
  for (const auto& c : cases) {
    FakeCPU cpu(7, leaf1, leaf7, c.xcr0);
    const auto a = answers(cpu);
    EXPECT_EQ(a.at("avx"), c.avx) << std::hex << c.xcr0;
    EXPECT_EQ(a.at("avx2"), c.avx2) << std::hex << c.xcr0;
    EXPECT_EQ(a.at("avx512f"), c.avx512f) << std::hex << c.xcr0;
  }
}

TEST(CPUFeaturesTest, ArmProbesAreFalse) {
  EXPECT_FALSE(base::is_armv7_neon_available());
  EXPECT_FALSE(base::is_armv8_neon_available());
  EXPECT_FALSE(base::is_armv8_aes_available());
  EXPECT_FALSE(base::is_armv8_sha1_available());
  EXPECT_FALSE(base::is_armv8_sha2_available());
}

// The override takes a feature away from exactly its own probe, whatever this
// processor has, and the scope restores the previous answers.
TEST(CPUFeaturesTest, OverrideMasksExactlyTheNamedProbe) {
  const std::pair<unsigned, bool (*)()> probes[] = {
      {base::kCPUFeatureSSE, base::is_sse_available},
      {base::kCPUFeatureSSE2, base::is_sse2_available},
      {base::kCPUFeatureSSE3, base::is_sse3_available},
      {base::kCPUFeatureFMA, base::is_fma_available},
      {base::kCPUFeatureAESNI, base::is_aesni_available},
      {base::kCPUFeatureAVX, base::is_avx_available},
      {base::kCPUFeatureAVX2, base::is_avx2_available},
      {base::kCPUFeatureAVX512F, base::is_avx512f_available},
      {base::kCPUFeatureSHANI, base::is_shani_available},
  };
  ASSERT_EQ(base::disabled_cpu_features(), 0u);
  std::vector<bool> baseline;
  for (const auto& p : probes) baseline.push_back(p.second());

  for (const auto& masked : probes) {
    base::ScopedDisableCPUFeatures scope(masked.first);
    EXPECT_EQ(base::disabled_cpu_features(), masked.first);
    for (size_t i = 0; i < std::size(probes); ++i) {
      const bool expected = probes[i].first == masked.first ? false : baseline[i];
      EXPECT_EQ(probes[i].second(), expected) << "mask " << masked.first << ", probe " << i;
    }
  }
  EXPECT_EQ(base::disabled_cpu_features(), 0u);
  {
    base::ScopedDisableCPUFeatures all(base::kCPUFeatureAll);
    for (const auto& p : probes) EXPECT_FALSE(p.second());
    {
      base::ScopedDisableCPUFeatures none(0);
      for (size_t i = 0; i < std::size(probes); ++i) EXPECT_EQ(probes[i].second(), baseline[i]);
    }
    EXPECT_EQ(base::disabled_cpu_features(), base::kCPUFeatureAll);
  }
  for (size_t i = 0; i < std::size(probes); ++i) EXPECT_EQ(probes[i].second(), baseline[i]);
}

}  // namespace
