// CPU feature probes: thin wrappers over CPUID and XGETBV that say whether this
// processor offers an x86-64 instruction-set extension and, for the wide-register
// extensions, whether the operating system has enabled the register state. The
// hashes and ciphers ask on every call to pick their plain or accelerated path, the
// processor identification reads raw leaves, the CPU workloads pick SIMD kernels.
// Nothing is cached; the only process-wide value is the test override below.
#ifndef BASE_CPU_FEATURES_H_
#define BASE_CPU_FEATURES_H_

#include <cstdint>

namespace base {

// The registers after one CPUID execution.
struct CPUIDRegisters {
  uint32_t eax;
  uint32_t ebx;
  uint32_t ecx;
  uint32_t edx;
};

// CPUID with EAX = leaf and ECX left as it is: only for leaves without sub-leaves
// (0, 1, 0x80000000 to 0x80000004).
CPUIDRegisters cpuid(unsigned leaf);
// CPUID with EAX = leaf and ECX = subleaf.
CPUIDRegisters cpuid(unsigned leaf, unsigned subleaf);

// True when every bit of `mask` is set in the low 32 bits of XCR0. XGETBV runs only
// when the operating system has enabled it (OSXSAVE); otherwise false for any mask.
bool xcr0_bitcheck(unsigned mask);

// The instruction-set probes. The processor is asked once per process (its
// answers cannot change); the test override below applies on every call.
bool is_sse_available();
bool is_sse2_available();
bool is_sse3_available();
// The FMA flag alone: callers use FMA kernels only when is_avx_available() holds too.
bool is_fma_available();
bool is_aesni_available();
bool is_avx_available();
bool is_avx2_available();
bool is_avx512f_available();
bool is_shani_available();

// Arm features: always false on x86-64.
bool is_armv7_neon_available();
bool is_armv8_neon_available();
bool is_armv8_aes_available();
bool is_armv8_sha1_available();
bool is_armv8_sha2_available();

// For tests and benchmarks only: the probes answer false for every feature in the
// disabled mask, whatever the processor offers, so the plain code paths can be run
// and compared with the accelerated ones on any machine. Each bit masks its own
// probe only (masking AVX leaves the AVX2 answer alone). The programs never set it.
// Features can only be taken away: a path the processor lacks is never forced on.
enum CPUFeature : unsigned {
  kCPUFeatureSSE = 1u << 0,
  kCPUFeatureSSE2 = 1u << 1,
  kCPUFeatureSSE3 = 1u << 2,
  kCPUFeatureFMA = 1u << 3,
  kCPUFeatureAESNI = 1u << 4,
  kCPUFeatureAVX = 1u << 5,
  kCPUFeatureAVX2 = 1u << 6,
  kCPUFeatureAVX512F = 1u << 7,
  kCPUFeatureSHANI = 1u << 8,
  kCPUFeatureAll = (1u << 9) - 1,
};

// Sets the disabled mask (thread-safe; takes effect on the next probe) and returns
// the previous one.
unsigned set_disabled_cpu_features(unsigned mask);
unsigned disabled_cpu_features();

// Disables the given features for its lifetime and restores the previous mask.
class ScopedDisableCPUFeatures {
 public:
  explicit ScopedDisableCPUFeatures(unsigned mask) : previous_(set_disabled_cpu_features(mask)) {}
  ~ScopedDisableCPUFeatures() { set_disabled_cpu_features(previous_); }
  ScopedDisableCPUFeatures(const ScopedDisableCPUFeatures&) = delete;
  ScopedDisableCPUFeatures& operator=(const ScopedDisableCPUFeatures&) = delete;

 private:
  unsigned previous_;
};

namespace detail {

// The two instructions the probes execute. The public probes run the real ones;
// tests pass a made-up processor to check which conditions are asked, in which
// order, and that leaf 7 and XGETBV are never executed when an earlier test fails.
class CPUInstructions {
 public:
  virtual ~CPUInstructions() = default;
  virtual CPUIDRegisters cpuid(unsigned leaf) const = 0;
  virtual CPUIDRegisters cpuid(unsigned leaf, unsigned subleaf) const = 0;
  virtual uint64_t xgetbv(unsigned xcr) const = 0;
};

// The processor this code runs on.
const CPUInstructions& hardware_instructions();

bool xcr0_bitcheck(const CPUInstructions& cpu, unsigned mask);
bool is_sse_available(const CPUInstructions& cpu);
bool is_sse2_available(const CPUInstructions& cpu);
bool is_sse3_available(const CPUInstructions& cpu);
bool is_fma_available(const CPUInstructions& cpu);
bool is_aesni_available(const CPUInstructions& cpu);
bool is_avx_available(const CPUInstructions& cpu);
bool is_avx2_available(const CPUInstructions& cpu);
bool is_avx512f_available(const CPUInstructions& cpu);
bool is_shani_available(const CPUInstructions& cpu);

}  // namespace detail
}  // namespace base

#endif  // BASE_CPU_FEATURES_H_
