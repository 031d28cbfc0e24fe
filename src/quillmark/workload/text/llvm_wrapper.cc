// LLVMWrapper: parsing, verification, the empty pass manager and ARM code
// generation through LLVM's C interface.
#include "quillmark/workload/text/llvm_wrapper.h"

#include <llvm-c/Analysis.h>
#include <llvm-c/Core.h>
#include <llvm-c/IRReader.h>
#include <llvm-c/Target.h>
#include <llvm-c/TargetMachine.h>

#include <mutex>
#include <stdexcept>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"

namespace quillmark {
namespace {

// LLVM's target registry is process-wide: register the ARM back end once, even
// when several workers reach their first code generation together.
void register_arm_target() {
  static std::once_flag once;
  std::call_once(once, [] {
    LLVMInitializeARMTarget();
    LLVMInitializeARMTargetInfo();
    LLVMInitializeARMTargetMC();
    LLVMInitializeARMAsmPrinter();
  });
}

// Owns a target machine for the length of one code generation.
struct TargetMachine {
  LLVMTargetMachineRef ref;
  ~TargetMachine() { LLVMDisposeTargetMachine(ref); }
};

}  // namespace

LLVMWrapper::LLVMWrapper(bool optimize)
    : optimize_(optimize),
      context_(LLVMContextCreate()),
      module_(LLVMModuleCreateWithNameInContext("module", context_)) {}

LLVMWrapper::~LLVMWrapper() {
  LLVMDisposeModule(module_);
  LLVMContextDispose(context_);
}

bool LLVMWrapper::parse_IR(const std::string& text) {
  // The parser reads up to the NUL that std::string keeps after its last byte.
  LLVMMemoryBufferRef buffer =
      LLVMCreateMemoryBufferWithMemoryRange(text.c_str(), text.size(), "IR", 1);
  if (buffer == nullptr) return false;
  LLVMModuleRef parsed = nullptr;
  char* message = nullptr;
  // The parser takes the buffer over, whatever the outcome.
  if (LLVMParseIRInContext(context_, buffer, &parsed, &message) != 0) {
    QM_LOG(kError) << "The IR does not parse: " << (message != nullptr ? message : "");
    LLVMDisposeMessage(message);
    return false;
  }
  LLVMDisposeModule(module_);
  module_ = parsed;
  return true;
}

bool LLVMWrapper::parse_IR_from_asset_file(const std::string& name) {
  return parse_IR(AssetManager::find_file(name)->string());
}

bool LLVMWrapper::verify_module() {
  return LLVMVerifyModule(module_, LLVMReturnStatusAction, nullptr) == 0;
}

bool LLVMWrapper::verify_each_function() {
  for (LLVMValueRef f = LLVMGetFirstFunction(module_); f != nullptr; f = LLVMGetNextFunction(f)) {
    if (LLVMIsDeclaration(f)) continue;
    if (LLVMVerifyFunction(f, LLVMReturnStatusAction) != 0) return false;
  }
  return true;
}

bool LLVMWrapper::optimize() {
  LLVMPassManagerRef manager = LLVMCreateFunctionPassManagerForModule(module_);
  for (LLVMValueRef f = LLVMGetFirstFunction(module_); f != nullptr; f = LLVMGetNextFunction(f)) {
    if (!LLVMIsDeclaration(f)) LLVMRunFunctionPassManager(manager, f);
  }
  LLVMDisposePassManager(manager);
  return true;
}

size_t LLVMWrapper::number_of_functions() const {
  size_t count = 0;
  for (LLVMValueRef f = LLVMGetFirstFunction(module_); f != nullptr; f = LLVMGetNextFunction(f)) {
    ++count;
  }
  return count;
}

std::string LLVMWrapper::codegen() {
  register_arm_target();
  LLVMTargetRef target = LLVMGetTargetFromName("arm");
  if (target == nullptr || !LLVMTargetHasAsmBackend(target)) {
    throw std::runtime_error("LLVMTargetHasAsmBackend");
  }
  TargetMachine machine{
      LLVMCreateTargetMachine(target, "armv7-none-linux-android", "cortex-a5", "",
                              optimize_ ? LLVMCodeGenLevelAggressive : LLVMCodeGenLevelNone,
                              LLVMRelocDefault, LLVMCodeModelDefault)};
  if (machine.ref == nullptr) throw std::runtime_error("LLVMCreateTargetMachine");
  // LLVM writes its error message through the pointer on failure, so one is
  // always passed (a null one would be written through).
  char* message = nullptr;
  LLVMMemoryBufferRef buffer = nullptr;
  if (LLVMTargetMachineEmitToMemoryBuffer(machine.ref, module_, LLVMAssemblyFile, &message,
                                          &buffer) != 0) {
    QM_LOG(kError) << "Code generation failed: " << (message != nullptr ? message : "");
    LLVMDisposeMessage(message);
    throw std::runtime_error("LLVMTargetMachineEmitToMemoryBuffer");
  }
  std::string text(LLVMGetBufferStart(buffer), LLVMGetBufferSize(buffer));
  LLVMDisposeMemoryBuffer(buffer);
  return text;
}

}  // namespace quillmark
