// The LLVM workload: one full compilation of the archive's IR per worker call.
#include "quillmark/workload/text/llvm_workload.h"

#include <llvm-c/Core.h>
#include <llvm-c/Initialization.h>

#include <stdexcept>

#include "base/asset_manager.h"
#include "base/crypto/md5.h"
#include "base/file_asset.h"
#include "quillmark/workload/text/llvm_wrapper.h"

namespace quillmark {

const char kLLVMIRAsset[] = "workload/llvm/stb_vorbis.ll";

const LLVMWorkload::Digest LLVMWorkload::kExpectedDigest = {
    0x52, 0x03, 0x06, 0x70, 0xb0, 0x85, 0xde, 0xbf, 0x29, 0xdd, 0x52, 0xb2, 0x78, 0xec, 0xca, 0x0f};

std::unique_ptr<Workload> LLVMWorkload::factory(SectionType section,
                                                const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new LLVMWorkload(section, options));
}

LLVMWorkload::LLVMWorkload(SectionType section, const WorkloadOptions* options, bool optimize,
                           const std::string& asset, const Digest& expected)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      optimize_(optimize),
      expected_(expected),
      ir_(AssetManager::find_file(asset)->string()) {
  LLVMPassRegistryRef registry = LLVMGetGlobalPassRegistry();
  LLVMInitializeCore(registry);
  LLVMInitializeTransformUtils(registry);
  LLVMInitializeScalarOpts(registry);
  LLVMInitializeObjCARCOpts(registry);
  LLVMInitializeVectorization(registry);
  LLVMInitializeInstCombine(registry);
  LLVMInitializeIPO(registry);
  LLVMInitializeInstrumentation(registry);
  LLVMInitializeAnalysis(registry);
  LLVMInitializeIPA(registry);
  LLVMInitializeCodeGen(registry);
  LLVMInitializeTarget(registry);
}

void LLVMWorkload::reset(int tid) {
  if (tid == 0) work_.store(0);
}

void LLVMWorkload::worker(int /*tid*/) {
  LLVMWrapper wrapper(optimize_);
  // The archive's IR always parses; anything else would be measured as an
  // empty module, so it stops the run.
  if (!wrapper.parse_IR(ir_)) throw std::runtime_error("The IR does not parse");
  // The verifications are part of the measured work; a module they would
  // reject shows as a different digest below.
  wrapper.verify_module();
  wrapper.verify_each_function();
  wrapper.optimize();
  wrapper.verify_module();
  wrapper.verify_each_function();
  // Counted before code generation, which may declare library functions of
  // its own in the module.
  const size_t functions = wrapper.number_of_functions();
  const std::string text = wrapper.codegen();
  if (digest(text) != expected_) throw std::runtime_error("Validation failed");
  work_.fetch_add(static_cast<uint32_t>(functions));
}

LLVMWorkload::Digest LLVMWorkload::digest(const std::string& text) {
  Digest result;
  crypto::md5(reinterpret_cast<const unsigned char*>(text.data()),
              static_cast<unsigned int>(text.size()), result.data());
  return result;
}

std::string LLVMWorkload::hex(const Digest& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char byte : digest) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

}  // namespace quillmark
