// CPUID/XGETBV probes. The probe logic is written once against CPUInstructions so
// tests can drive it with made-up processors; the public probes bind it to the real
// instructions and apply the test override mask.
#include "base/cpu_features.h"

#include <cpuid.h>

#include <atomic>

namespace base {
namespace {

// XCR0 bits 1 and 2: SSE and the upper halves of the 256-bit registers.
constexpr unsigned kXCR0AVXState = 0x6;
// XCR0 bits 5 to 7: opmask registers and both halves of the 512-bit register file.
constexpr unsigned kXCR0AVX512State = 0xE0;

constexpr uint32_t bit(unsigned n) { return uint32_t{1} << n; }

class HardwareInstructions final : public detail::CPUInstructions {
 public:
  CPUIDRegisters cpuid(unsigned leaf) const override {
    CPUIDRegisters r;
    __cpuid(leaf, r.eax, r.ebx, r.ecx, r.edx);
    return r;
  }
  CPUIDRegisters cpuid(unsigned leaf, unsigned subleaf) const override {
    CPUIDRegisters r;
    __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
    return r;
  }
  uint64_t xgetbv(unsigned xcr) const override {
    uint32_t eax, edx;
    // Spelled as an instruction rather than the intrinsic so no function needs the
    // xsave target; callers only get here after checking OSXSAVE.
    __asm__ volatile("xgetbv" : "=a"(eax), "=d"(edx) : "c"(xcr));
    return (uint64_t{edx} << 32) | eax;
  }
};

// Only tests and benchmarks change it; relaxed ordering is enough because each
// probe reads it once and no other data hangs on it.
std::atomic<unsigned> g_disabled_features{0};

bool enabled(unsigned feature) {
  return (g_disabled_features.load(std::memory_order_relaxed) & feature) == 0;
}

uint32_t max_basic_leaf(const detail::CPUInstructions& cpu) { return cpu.cpuid(0).eax; }

}  // namespace

namespace detail {

// A function-local object so a probe called from another file's static initialiser
// never meets it unconstructed.
const CPUInstructions& hardware_instructions() {
  static const HardwareInstructions hardware;
  return hardware;
}

bool xcr0_bitcheck(const CPUInstructions& cpu, unsigned mask) {
  if (max_basic_leaf(cpu) == 0) return false;
  // Without OSXSAVE the operating system has not enabled XGETBV: executing it faults.
  if ((cpu.cpuid(1, 0).ecx & bit(27)) == 0) return false;
  const uint32_t xcr0 = static_cast<uint32_t>(cpu.xgetbv(0));
  return (xcr0 & mask) == mask;
}

bool is_sse_available(const CPUInstructions& cpu) {
  return max_basic_leaf(cpu) != 0 && (cpu.cpuid(1, 0).edx & bit(25)) != 0;
}

bool is_sse2_available(const CPUInstructions& cpu) {
  return max_basic_leaf(cpu) != 0 && (cpu.cpuid(1, 0).edx & bit(26)) != 0;
}

bool is_sse3_available(const CPUInstructions& cpu) {
  return max_basic_leaf(cpu) != 0 && (cpu.cpuid(1, 0).ecx & bit(0)) != 0;
}

bool is_fma_available(const CPUInstructions& cpu) {
  return max_basic_leaf(cpu) != 0 && (cpu.cpuid(1, 0).ecx & bit(12)) != 0;
}

bool is_aesni_available(const CPUInstructions& cpu) {
  return max_basic_leaf(cpu) != 0 && (cpu.cpuid(1).ecx & bit(25)) != 0;
}

bool is_avx_available(const CPUInstructions& cpu) {
  return xcr0_bitcheck(cpu, kXCR0AVXState) && max_basic_leaf(cpu) != 0 &&
         (cpu.cpuid(1, 0).ecx & bit(28)) != 0;
}

bool is_avx2_available(const CPUInstructions& cpu) {
  return xcr0_bitcheck(cpu, kXCR0AVXState) && max_basic_leaf(cpu) >= 7 &&
         (cpu.cpuid(7, 0).ebx & bit(5)) != 0;
}

bool is_avx512f_available(const CPUInstructions& cpu) {
  return xcr0_bitcheck(cpu, kXCR0AVXState) && xcr0_bitcheck(cpu, kXCR0AVX512State) &&
         max_basic_leaf(cpu) >= 7 && (cpu.cpuid(7, 0).ebx & bit(16)) != 0;
}

bool is_shani_available(const CPUInstructions& cpu) {
  return max_basic_leaf(cpu) >= 7 && (cpu.cpuid(7, 0).ebx & bit(29)) != 0;
}

}  // namespace detail

CPUIDRegisters cpuid(unsigned leaf) { return detail::hardware_instructions().cpuid(leaf); }

CPUIDRegisters cpuid(unsigned leaf, unsigned subleaf) {
  return detail::hardware_instructions().cpuid(leaf, subleaf);
}

bool xcr0_bitcheck(unsigned mask) {
  return detail::xcr0_bitcheck(detail::hardware_instructions(), mask);
}

namespace {

// The processor's answers, probed once. Under a hypervisor every CPUID traps
// (about 1.4 us measured on our VMs), and the hashes and ciphers ask on every
// call: an HMAC would spend more time probing than hashing. The answers cannot
// change while the process runs, so keeping them changes no result.
unsigned hardware_features() {
  static const unsigned features = []() {
    const detail::CPUInstructions& cpu = detail::hardware_instructions();
    unsigned f = 0;
    if (detail::is_sse_available(cpu)) f |= kCPUFeatureSSE;
    if (detail::is_sse2_available(cpu)) f |= kCPUFeatureSSE2;
    if (detail::is_sse3_available(cpu)) f |= kCPUFeatureSSE3;
    if (detail::is_fma_available(cpu)) f |= kCPUFeatureFMA;
    if (detail::is_aesni_available(cpu)) f |= kCPUFeatureAESNI;
    if (detail::is_avx_available(cpu)) f |= kCPUFeatureAVX;
    if (detail::is_avx2_available(cpu)) f |= kCPUFeatureAVX2;
    if (detail::is_avx512f_available(cpu)) f |= kCPUFeatureAVX512F;
    if (detail::is_shani_available(cpu)) f |= kCPUFeatureSHANI;
    return f;
  }();
  return features;
}

bool available(unsigned feature) {
  return enabled(feature) && (hardware_features() & feature) != 0;
}

}  // namespace

bool is_sse_available() { return available(kCPUFeatureSSE); }

bool is_sse2_available() { return available(kCPUFeatureSSE2); }

bool is_sse3_available() { return available(kCPUFeatureSSE3); }

bool is_fma_available() { return available(kCPUFeatureFMA); }

bool is_aesni_available() { return available(kCPUFeatureAESNI); }

bool is_avx_available() { return available(kCPUFeatureAVX); }

bool is_avx2_available() { return available(kCPUFeatureAVX2); }

bool is_avx512f_available() { return available(kCPUFeatureAVX512F); }

bool is_shani_available() { return available(kCPUFeatureSHANI); }

bool is_armv7_neon_available() { return false; }
bool is_armv8_neon_available() { return false; }
bool is_armv8_aes_available() { return false; }
bool is_armv8_sha1_available() { return false; }
bool is_armv8_sha2_available() { return false; }

unsigned set_disabled_cpu_features(unsigned mask) {
  return g_disabled_features.exchange(mask, std::memory_order_relaxed);
}

unsigned disabled_cpu_features() { return g_disabled_features.load(std::memory_order_relaxed); }

}  // namespace base
