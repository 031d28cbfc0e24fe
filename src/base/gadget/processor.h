// The machine's processor: vendor, identification, brand and marketing name,
// nominal clock, thread/core/package counts and the caches, gathered once from
// CPUID, the topology of the running system and the model database. Also the
// measured-clock routine the result documents record.
#ifndef BASE_GADGET_PROCESSOR_H_
#define BASE_GADGET_PROCESSOR_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/cpu_features.h"

namespace gadget {

enum ProcessorVendor : int {
  kVendorAMD = 0,
  kVendorIntel = 2,
  kVendorCentaur = 4,
  kVendorOther = 5,
};

// Size in bytes and sharing count of each cache level.
struct X86Cache {
  uint32_t l1_inst_size = 0, l1_inst_sharing = 0;
  uint32_t l1_data_size = 0, l1_data_sharing = 0;
  uint32_t l2_size = 0, l2_sharing = 0;
  uint32_t l3_size = 0, l3_sharing = 0;
  uint32_t l4_size = 0, l4_sharing = 0;
};

using CPUInstructions = base::detail::CPUInstructions;

class Processor {
 public:
  // Gathers everything at once. `root` prefixes /sys and /proc ("" for this
  // machine); `cpu` answers CPUID (the real processor unless a test passes one).
  // Model-database failures propagate as std::runtime_error.
  explicit Processor(const std::string& root = "",
                     const CPUInstructions& cpu = base::detail::hardware_instructions());

  void gather_information();
  void gather_processor_count();
  void gather_clock();
  void gather_cache();

  // The sharing count, or threads / packages when the level did not report one.
  uint32_t calculate_cache_sharing(uint32_t sharing) const;
  uint32_t l1i_cache_sharing() const { return calculate_cache_sharing(cache_sharing[0]); }
  uint32_t l1d_cache_sharing() const { return calculate_cache_sharing(cache_sharing[1]); }
  uint32_t l2_cache_sharing() const { return calculate_cache_sharing(cache_sharing[2]); }
  uint32_t l3_cache_sharing() const { return calculate_cache_sharing(cache_sharing[3]); }
  uint32_t l4_cache_sharing() const { return calculate_cache_sharing(cache_sharing[4]); }

  // Caches of one level in one package.
  uint32_t calculate_cache_count(uint32_t sharing) const;
  uint32_t l1i_cache_count() const { return calculate_cache_count(l1i_cache_sharing()); }
  uint32_t l1d_cache_count() const { return calculate_cache_count(l1d_cache_sharing()); }
  uint32_t l2_cache_count() const { return calculate_cache_count(l2_cache_sharing()); }
  uint32_t l3_cache_count() const { return calculate_cache_count(l3_cache_sharing()); }
  uint32_t l4_cache_count() const { return calculate_cache_count(l4_cache_sharing()); }

  int vendor = kVendorOther;
  std::string id;
  std::string brand;       // as CPUID reports it, blanks kept
  std::string name;        // the model database's name for the brand, else the brand
  uint64_t frequency = 0;  // nominal, Hz; 0 when unknown
  uint32_t threads = 0;
  uint32_t cores = 0;
  uint32_t packages = 0;
  uint32_t cache_size[5] = {};     // L1i, L1d, L2, L3, L4 in bytes
  uint32_t cache_sharing[5] = {};  // logical processors per cache, 0 when not reported

 private:
  std::string root_;
  const CPUInstructions& cpu_;
};

// Decode CPUID leaf 1 EAX.
void x86_intel_processor_id(unsigned eax, unsigned* family, unsigned* model, unsigned* stepping);
void x86_amd_processor_id(unsigned eax, unsigned* family, unsigned* model, unsigned* stepping);

void x86_intel_cache(X86Cache* cache,
                     const CPUInstructions& cpu = base::detail::hardware_instructions());
void x86_amd_cache(unsigned packages, unsigned threads, X86Cache* cache,
                   const CPUInstructions& cpu = base::detail::hardware_instructions());
// Applies one CPUID leaf-2 descriptor byte.
void x86_intel_cache_lut(unsigned descriptor, X86Cache* cache);

// The CPUID brand string (empty when the processor has none).
std::string processor_brand(const CPUInstructions& cpu = base::detail::hardware_instructions());

// Nominal clock from an "@ 3.60GHz"-style brand suffix, in Hz; 0 when absent.
uint64_t brand_frequency(const std::string& brand);

// Clock samples in MHz of the calling thread's core: warm up, then time
// x86_clock_instructions(iterations) until both `sample_seconds` have passed and
// `min_samples` samples exist.
std::vector<double> processor_frequency(int iterations, int min_samples, double warmup_seconds,
                                        double sample_seconds);

// Executes blocks of 100 dependent additions until at least `count` ran; returns
// how many ran (a positive multiple of 100).
int64_t x86_clock_instructions(int64_t count);

}  // namespace gadget

#endif  // BASE_GADGET_PROCESSOR_H_
