// The LLVM workload (212, functions per second): every worker call compiles the
// archive's IR module (the Ogg Vorbis decoder of stb, built for 32-bit ARM) to
// ARM assembler text in memory, through parsing, verification, an empty pass
// manager and the code generator at its aggressive level, and checks the MD5 of
// the text against the digest stored here. Each call owns its own LLVM context.
#ifndef QUILLMARK_WORKLOAD_TEXT_LLVM_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_TEXT_LLVM_WORKLOAD_H_

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "quillmark/workload/cpu_workload.h"

namespace quillmark {

// The archive entry of the IR: "workload/llvm/stb_vorbis.ll".
extern const char kLLVMIRAsset[];

class LLVMWorkload : public CPUWorkload {
 public:
  using Digest = std::array<unsigned char, 16>;

  // The MD5 of the assembler text that LLVM 15 generates from kLLVMIRAsset at
  // the aggressive level. Regenerate it with tools/llvm-digest whenever the IR
  // or the LLVM release changes.
  static const Digest kExpectedDigest;

  // The workload over kLLVMIRAsset, generating code at the aggressive level.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);

  // Reads the IR asset once (the registry's exception leaves when it is
  // missing) and registers LLVM's passes. optimize and expected choose the code
  // generation level and the digest its text must have.
  LLVMWorkload(SectionType section, const WorkloadOptions* options, bool optimize = true,
               const std::string& asset = kLLVMIRAsset, const Digest& expected = kExpectedDigest);

  int workload_id() const override { return kWorkloadLLVM; }
  // 13.5 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{18} << 20; }
  WorkloadUnit units() const override { return kUnitFunctionsSec; }
  void reset(int tid) override;
  // Compiles the IR once. Throws std::runtime_error "Validation failed" when
  // the text's digest differs from the expected one, "The IR does not parse"
  // for IR that does not parse, and the code generator's errors.
  void worker(int tid) override;
  // Functions compiled (declarations included) in the current iteration.
  uint64_t compute_work() const override { return work_.load(); }

  // The MD5 of text.
  static Digest digest(const std::string& text);
  // The digest as 32 lower-case hexadecimal digits.
  static std::string hex(const Digest& digest);

 private:
  bool optimize_;
  Digest expected_;
  std::string ir_;  // the asset's text, shared and read-only
  std::atomic<uint32_t> work_{0};
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_TEXT_LLVM_WORKLOAD_H_
