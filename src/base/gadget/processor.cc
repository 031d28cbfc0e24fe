// Processor identification from CPUID, the Linux topology and the model database,
// and the dependent-addition loop that measures the effective clock.
#include "base/gadget/processor.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/gadget/cpu_model.h"
#include "base/gadget/sysctl_linux.h"
#include "base/timer.h"

namespace gadget {

namespace {

// Leaf 0 returns the 12-character vendor in EBX, EDX, ECX order, not in register order, so the
// copies follow that order; the terminator only guards the buffer, since the string is built from
// exactly 12 bytes.
std::string vendor_string(const CPUInstructions& cpu) {
  base::CPUIDRegisters r = cpu.cpuid(0);
  char text[13];
  memcpy(text, &r.ebx, 4);
  memcpy(text + 4, &r.edx, 4);
  memcpy(text + 8, &r.ecx, 4);
  text[12] = 0;
  return std::string(text, 12);
}

// The key is the low byte of a deterministic-cache EAX: bits 0-4 are the cache type and bits 5-7
// the level. For example, 0x43 is level 2, type 3 (unified), and 0x21 is level 1 data. Any other
// key, such as a level-2 data cache, is ignored.
void set_level(unsigned key, uint32_t size, uint32_t sharing, X86Cache* c) {
  switch (key) {
    case 0x21:
      c->l1_data_size = size;
      c->l1_data_sharing = sharing;
      break;
    case 0x22:
      c->l1_inst_size = size;
      c->l1_inst_sharing = sharing;
      break;
    case 0x43:
      c->l2_size = size;
      c->l2_sharing = sharing;
      break;
    case 0x63:
      c->l3_size = size;
      c->l3_sharing = sharing;
      break;
    case 0x83:
      c->l4_size = size;
      c->l4_sharing = sharing;
      break;
    default:
      break;
  }
}

// Enumerating a deterministic-cache leaf stops at the first "no cache" entry; the
// bound only protects against a processor that never reports one.
constexpr unsigned kMaxCacheSubleaves = 64;

}  // namespace

// cpu_ is a reference, so the CPUInstructions passed in must outlive this object. Every public
// field is filled before the constructor returns.
Processor::Processor(const std::string& root, const CPUInstructions& cpu) : root_(root), cpu_(cpu) {
  gather_information();
}

void Processor::gather_information() {
  std::string v = vendor_string(cpu_);
  if (v == "AuthenticAMD")
    vendor = kVendorAMD;
  else if (v == "GenuineIntel")
    vendor = kVendorIntel;
  else if (v == "CentaurHauls")
    vendor = kVendorCentaur;
  else
    vendor = kVendorOther;

  // Only AMD uses the AMD decoding rules; Intel, Centaur and unknown vendors all go through the
  // Intel rules. A resulting id looks like "GenuineIntel Family 6 Model 158 Stepping 10".
  unsigned family = 0, model = 0, stepping = 0;
  unsigned eax = cpu_.cpuid(1).eax;
  if (v == "AuthenticAMD") {
    x86_amd_processor_id(eax, &family, &model, &stepping);
  } else {
    x86_intel_processor_id(eax, &family, &model, &stepping);
  }
  id = v + " Family " + std::to_string(family) + " Model " + std::to_string(model) + " Stepping " +
       std::to_string(stepping);

  // When the model database has no row for the brand, the brand itself, including any blanks,
  // becomes the name.
  brand = processor_brand(cpu_);
  std::shared_ptr<CPUModel> row = CPUModel::lookup(brand);
  name = row ? row->name : brand;

  // The order matters: gather_clock reads brand, and gather_cache passes packages and threads to
  // the AMD path, so the counts must exist first.
  gather_processor_count();
  gather_clock();
  gather_cache();
}

// Each count falls back step by step and never stays 0, because the cache arithmetic divides by
// these counts.
void Processor::gather_processor_count() {
  threads = static_cast<uint32_t>(call_sysctl("hw.logicalcpu", root_));
  if (threads == 0) threads = static_cast<uint32_t>(call_sysctl("hw.ncpu", root_));
  if (threads == 0) threads = 1;

  cores = static_cast<uint32_t>(call_sysctl("hw.physicalcpu", root_));
  if (cores == 0) cores = threads;

  // Without a package count, it is estimated as ncpu divided by CPUID leaf 1 EBX bits 16-23, the
  // logical processors per package. For example, 16 / 8 gives 2. If ncpu is 8 and the field is 16,
  // the integer division gives 0, and the check below then sets it to 1.
  packages = static_cast<uint32_t>(call_sysctl("hw.packages", root_));
  if (packages == 0) {
    uint64_t ncpu = call_sysctl("hw.ncpu", root_);
    uint64_t per_package = (cpu_.cpuid(1).ebx >> 16) & 0xff;
    packages = (ncpu != 0 && per_package != 0) ? static_cast<uint32_t>(ncpu / per_package) : 1;
  }
  // Everything derived divides by packages and expects at most one per thread.
  if (packages == 0) packages = 1;
  if (packages > threads) packages = threads;
}

void Processor::gather_clock() {
  frequency = call_sysctl("hw.cpufrequency", root_);
  // Without cpufreq (most virtual machines) the brand's own "@ x.xxGHz" is the
  // best nominal figure there is.
  if (frequency == 0) frequency = brand_frequency(brand);
}

// The AMD path needs packages and threads for its fallback L3 sharing. The arrays are laid out
// L1i, L1d, L2, L3, L4, which is the index order the l*_cache_sharing accessors rely on.
void Processor::gather_cache() {
  X86Cache c;
  if (vendor == kVendorAMD) {
    x86_amd_cache(packages, threads, &c, cpu_);
  } else {
    x86_intel_cache(&c, cpu_);
  }
  uint32_t sizes[5] = {c.l1_inst_size, c.l1_data_size, c.l2_size, c.l3_size, c.l4_size};
  uint32_t sharing[5] = {c.l1_inst_sharing, c.l1_data_sharing, c.l2_sharing, c.l3_sharing,
                         c.l4_sharing};
  memcpy(cache_size, sizes, sizeof sizes);
  memcpy(cache_sharing, sharing, sizeof sharing);
}

// For example, with 16 threads in 2 packages, an unreported (0) sharing becomes 8.
uint32_t Processor::calculate_cache_sharing(uint32_t sharing) const {
  if (sharing != 0) return sharing;
  return packages ? threads / packages : threads;
}

// For example, with 8 threads per package and a sharing of 2, there are 4 caches. A sharing of 16
// exceeds the threads per package and gives 1, as does a sharing of 0.
uint32_t Processor::calculate_cache_count(uint32_t sharing) const {
  uint32_t per_package = packages ? threads / packages : threads;
  if (sharing == 0 || per_package < sharing) return 1;
  return per_package / sharing;
}

// For example, EAX 0x000906EA gives family 6, model 0xE + (9 << 4) = 158, stepping 10. The
// extended model is added only for families 6 and 15, and the extended family only for 15.
void x86_intel_processor_id(unsigned eax, unsigned* family, unsigned* model, unsigned* stepping) {
  *family = (eax >> 8) & 0xf;
  *model = (eax >> 4) & 0xf;
  *stepping = eax & 0xf;
  if (*family == 6 || *family == 15) *model += ((eax >> 16) & 0xf) << 4;
  if (*family == 15) *family = ((eax >> 20) & 0xff) + 15;
}

// For example, EAX 0x00A20F10 gives family 15 + 0x0A = 25, model 1 + (2 << 4) = 33, stepping 0.
// Unlike the Intel rule, both extensions apply to every base family of 15.
void x86_amd_processor_id(unsigned eax, unsigned* family, unsigned* model, unsigned* stepping) {
  *family = (eax >> 8) & 0xf;
  *model = (eax >> 4) & 0xf;
  *stepping = eax & 0xf;
  if (*family >= 15) {
    *family += (eax >> 20) & 0xff;
    *model += ((eax >> 16) & 0xf) << 4;
  }
}

// Leaf 4 is used when the highest basic leaf reaches 4. Size is ways × partitions × line size ×
// sets, each field stored minus one. For example, EBX fields 7, 0, 63 with ECX 63 give 8 × 1 × 64
// × 64 = 32768 bytes. Sharing comes from EAX bits 14-25 plus one.
void x86_intel_cache(X86Cache* cache, const CPUInstructions& cpu) {
  if (cpu.cpuid(0).eax >= 4) {
    for (unsigned sub = 0; sub < kMaxCacheSubleaves; ++sub) {
      base::CPUIDRegisters r = cpu.cpuid(4, sub);
      if ((r.eax & 0x1f) == 0) return;
      uint32_t size = (((r.ebx >> 22) & 0x3ff) + 1) * (((r.ebx >> 12) & 0x3ff) + 1) *
                      ((r.ebx & 0xfff) + 1) * (r.ecx + 1);
      uint32_t sharing = ((r.eax >> 14) & 0xfff) + 1;
      set_level(r.eax & 0xff, size, sharing, cache);
    }
    return;
  }
  // Leaf 2 fallback: the low byte of EAX says how many times to query the leaf. That byte is
  // skipped as a descriptor. A register with bit 31 set holds no descriptors, and the leaf is
  // queried again after each pass.
  base::CPUIDRegisters r = cpu.cpuid(2);
  unsigned passes = r.eax & 0xff;
  for (unsigned pass = 0; pass < passes; ++pass) {
    uint32_t regs[4] = {r.eax, r.ebx, r.ecx, r.edx};
    for (int i = 0; i < 4; ++i) {
      if (regs[i] & 0x80000000u) continue;
      for (int b = (i == 0 ? 1 : 0); b < 4; ++b)
        x86_intel_cache_lut((regs[i] >> (8 * b)) & 0xff, cache);
    }
    r = cpu.cpuid(2);
  }
}

// Only the first matching entry applies, and an unknown descriptor changes nothing. This table
// never sets the sharing counts or L4.
void x86_intel_cache_lut(unsigned descriptor, X86Cache* c) {
  struct Entry {
    unsigned char descriptor;
    unsigned char level;  // 0 L1i, 1 L1d, 2 L2, 3 L3
    uint32_t kb;
  };
  static const Entry kTable[] = {
      {0x06, 0, 8},     {0x08, 0, 16},    {0x09, 0, 32},   {0x30, 0, 32},   {0x0A, 1, 8},
      {0x0C, 1, 16},    {0x0D, 1, 16},    {0x0E, 1, 24},   {0x2C, 1, 32},   {0x60, 1, 16},
      {0x66, 1, 8},     {0x67, 1, 16},    {0x68, 1, 16},   {0x21, 2, 256},  {0x41, 2, 128},
      {0x42, 2, 256},   {0x43, 2, 512},   {0x44, 2, 1024}, {0x45, 2, 2048}, {0x48, 2, 3072},
      {0x49, 2, 4096},  {0x4E, 2, 6144},  {0x76, 2, 1024}, {0x78, 2, 1024}, {0x79, 2, 128},
      {0x7A, 2, 256},   {0x7B, 2, 512},   {0x7C, 2, 1024}, {0x7D, 2, 2048}, {0x7F, 2, 512},
      {0x80, 2, 512},   {0x82, 2, 256},   {0x83, 2, 512},  {0x84, 2, 1024}, {0x85, 2, 2048},
      {0x86, 2, 512},   {0x87, 2, 1024},  {0x22, 3, 512},  {0x23, 3, 1024}, {0x25, 3, 2048},
      {0x29, 3, 4096},  {0x46, 3, 4096},  {0x47, 3, 8192}, {0x4A, 3, 6144}, {0x4B, 3, 8192},
      {0x4C, 3, 12288}, {0x4D, 3, 16384}, {0xD0, 3, 512},  {0xD1, 3, 1024}, {0xD2, 3, 2048},
      {0xD6, 3, 1024},  {0xD7, 3, 2048},  {0xD8, 3, 4096}, {0xDC, 3, 1536}, {0xDD, 3, 3072},
      {0xDE, 3, 6144},  {0xE2, 3, 2048},  {0xE3, 3, 4096}, {0xE4, 3, 8192}, {0xEA, 3, 12288},
      {0xEB, 3, 18432}, {0xEC, 3, 24576},
  };
  for (const Entry& e : kTable) {
    if (e.descriptor != descriptor) continue;
    uint32_t bytes = e.kb * 1024;
    switch (e.level) {
      case 0:
        c->l1_inst_size = bytes;
        break;
      case 1:
        c->l1_data_size = bytes;
        break;
      case 2:
        c->l2_size = bytes;
        break;
      default:
        c->l3_size = bytes;
        break;
    }
    return;
  }
}

// The highest extended leaf is trusted only when bit 31 is set. Leaf 0x80000005 gives L1d and L1i
// in KB (bits 24-31 of ECX and EDX). Leaf 0x80000006 gives L2 in KB and L3 in 512 KB units; for
// example, an L3 field of 64 means 32 MiB.
void x86_amd_cache(unsigned packages, unsigned threads, X86Cache* c, const CPUInstructions& cpu) {
  base::CPUIDRegisters top = cpu.cpuid(0x80000000u);
  unsigned max = (top.eax & 0x80000000u) ? top.eax : 0;
  if (max >= 0x80000005u) {
    base::CPUIDRegisters r = cpu.cpuid(0x80000005u);
    c->l1_data_size = ((r.ecx >> 24) & 0xff) * 1024;
    c->l1_inst_size = ((r.edx >> 24) & 0xff) * 1024;
  }
  if (max >= 0x80000006u) {
    base::CPUIDRegisters r = cpu.cpuid(0x80000006u);
    c->l2_size = ((r.ecx >> 16) & 0xffff) * 1024;
    c->l3_size = ((r.edx >> 18) & 0x3fff) * 512 * 1024;
  }
  // Some hypervisors list leaf 0x8000001D but leave it empty; an empty first
  // sub-leaf counts as no topology leaf, so the fallback sharing still applies.
  bool topology_leaf = max >= 0x8000001Du && (cpu.cpuid(0x8000001Du, 0).eax & 0x1f) != 0;
  // Uses the same type-and-level key as set_level, but only the sharing counts are taken here;
  // sizes come from the leaves above, and an L4 entry is ignored.
  if (topology_leaf) {
    for (unsigned sub = 0; sub < kMaxCacheSubleaves; ++sub) {
      base::CPUIDRegisters r = cpu.cpuid(0x8000001Du, sub);
      if ((r.eax & 0x1f) == 0) break;
      uint32_t sharing = ((r.eax >> 14) & 0xfff) + 1;
      switch (r.eax & 0xff) {
        case 0x21:
          c->l1_data_sharing = sharing;
          break;
        case 0x22:
          c->l1_inst_sharing = sharing;
          break;
        case 0x43:
          c->l2_sharing = sharing;
          break;
        case 0x63:
          c->l3_sharing = sharing;
          break;
        default:
          break;
      }
    }
  } else {
    c->l1_data_sharing = 1;
    c->l1_inst_sharing = 1;
    c->l2_sharing = 1;
    c->l3_sharing = packages ? threads / packages : threads;
  }
  // For example, a 32 MiB L3 with a sharing of 16 is stored as 2 MiB. A sharing of 0 or 1 leaves
  // the size unchanged.
  if (c->l3_sharing >= 2) c->l3_size /= c->l3_sharing;
}

// The brand needs leaves 0x80000002 through 0x80000004, each holding 16 bytes in EAX to EDX order.
// strnlen drops the NUL padding of each part, while leading or inner blanks stay.
std::string processor_brand(const CPUInstructions& cpu) {
  if (cpu.cpuid(0x80000000u).eax <= 0x80000003u) return "";
  std::string brand;
  for (unsigned leaf = 0x80000002u; leaf <= 0x80000004u; ++leaf) {
    base::CPUIDRegisters r = cpu.cpuid(leaf);
    char bytes[16];
    memcpy(bytes, &r.eax, 4);
    memcpy(bytes + 4, &r.ebx, 4);
    memcpy(bytes + 8, &r.ecx, 4);
    memcpy(bytes + 12, &r.edx, 4);
    brand.append(bytes, strnlen(bytes, 16));
  }
  return brand;
}

// The last '@' is used, and strtod skips the blanks after it. For example, "... CPU @ 3.60GHz"
// gives 3.6 × 1e9 = 3600000000. Units other than GHz or MHz, non-positive or non-finite values,
// and anything above 1e12 Hz all give 0.
uint64_t brand_frequency(const std::string& brand) {
  size_t at = brand.rfind('@');
  if (at == std::string::npos) return 0;
  const char* p = brand.c_str() + at + 1;
  char* end = nullptr;
  double value = strtod(p, &end);
  if (end == p || !(value > 0) || !std::isfinite(value)) return 0;
  while (*end == ' ') ++end;
  double scale = 0;
  if (strncmp(end, "GHz", 3) == 0)
    scale = 1e9;
  else if (strncmp(end, "MHz", 3) == 0)
    scale = 1e6;
  if (scale == 0 || value * scale > 1e12) return 0;
  return static_cast<uint64_t>(std::llround(value * scale));
}

// The warm-up repeats whole runs until warmup_seconds have passed, so it can overshoot by one run.
// The reserve assumes up to 1e10 additions per second; for example, 1e6 iterations over 1 s
// reserves 10000 slots. Each sample is additions executed per elapsed second × 1e-6. With
// sample_seconds and min_samples both 0, no sample is taken.
std::vector<double> processor_frequency(int iterations, int min_samples, double warmup_seconds,
                                        double sample_seconds) {
  Timer warmup;
  warmup.start();
  while (warmup.elapsed() < warmup_seconds) x86_clock_instructions(iterations);
  warmup.stop();

  std::vector<double> samples;
  if (iterations > 0 && sample_seconds > 0) {
    samples.reserve(static_cast<size_t>(std::ceil(1e10 / iterations * sample_seconds)));
  }
  Timer total;
  total.start();
  for (;;) {
    if (total.elapsed() >= sample_seconds && static_cast<int>(samples.size()) >= min_samples) break;
    Timer one;
    one.start();
    int32_t executed = static_cast<int32_t>(x86_clock_instructions(iterations));
    one.stop();
    samples.push_back(executed / one.elapsed() * 1e-6);
  }
  return samples;
}

int64_t x86_clock_instructions(int64_t count) {
  // RAX starts at total = 0 and the compare comes only after each block, so even a count of 0 or
  // less runs one block. A count of 250 runs three blocks and returns 300. jl compares signed.
  int64_t total = 0;
  // One block: 100 additions, each depending on the one before, then one compare
  // and branch. Written in assembly so no optimiser can fold the chain.
  __asm__ volatile(
      "1:\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "addq $1, %%rax\n\t"
      "cmpq %1, %%rax\n\t"
      "jl 1b\n\t"
      : "+a"(total)
      : "r"(count)
      : "cc");
  return total;
}

}  // namespace gadget
