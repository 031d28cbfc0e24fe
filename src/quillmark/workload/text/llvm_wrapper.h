// LLVMWrapper: one compilation through LLVM's C interface. It owns a context and
// a module, parses textual IR into the module, verifies it, runs an empty
// function pass manager over it and generates 32-bit ARM assembler text from it
// in memory. Every wrapper has its own context, so wrappers on different threads
// share no LLVM state; the ARM back end is registered once per process.
#ifndef QUILLMARK_WORKLOAD_TEXT_LLVM_WRAPPER_H_
#define QUILLMARK_WORKLOAD_TEXT_LLVM_WRAPPER_H_

#include <llvm-c/Types.h>

#include <cstddef>
#include <string>

namespace quillmark {

class LLVMWrapper {
 public:
  // A new context holding an empty module named "module". optimize chooses the
  // code generator's level: aggressive (3) when set, none (0) otherwise.
  explicit LLVMWrapper(bool optimize);
  ~LLVMWrapper();
  LLVMWrapper(const LLVMWrapper&) = delete;
  LLVMWrapper& operator=(const LLVMWrapper&) = delete;

  // Parses text as LLVM IR into the module without copying it (the string's
  // terminating NUL ends the parser's buffer); text must outlive the call only.
  // Returns false, with one ERROR line holding the parser's message, when the
  // text does not parse; the module is then left as it was.
  bool parse_IR(const std::string& text);
  // The same for the text of the named asset. The registry's exception leaves
  // when the asset does not exist.
  bool parse_IR_from_asset_file(const std::string& name);

  // True when the whole module verifies.
  bool verify_module();
  // True when every function with a body verifies; stops at the first that
  // does not.
  bool verify_each_function();
  // Runs a function pass manager without passes over every function with a
  // body, in module order. Always true.
  bool optimize();
  // Functions of the module, declarations included.
  size_t number_of_functions() const;
  // The module as ARM assembler text for armv7-none-linux-android on a
  // Cortex-A5. Throws std::runtime_error naming the LLVM call that failed.
  std::string codegen();

 private:
  bool optimize_;           // code generator level 3 (true) or 0 (false)
  LLVMContextRef context_;  // owned
  LLVMModuleRef module_;    // owned: the empty module, then the parsed one
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_TEXT_LLVM_WRAPPER_H_
