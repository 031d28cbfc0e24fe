// llvm-digest IR_FILE [--O0]: compiles the IR file exactly as the LLVM workload's
// worker does and prints the MD5 of the assembler text, in hexadecimal and as
// the initializer of LLVMWorkload::kExpectedDigest.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "quillmark/workload/text/llvm_workload.h"
#include "quillmark/workload/text/llvm_wrapper.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--O0") != 0)) {
    std::fprintf(stderr, "usage: llvm-digest IR_FILE [--O0]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "llvm-digest: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    quillmark::LLVMWrapper wrapper(argc == 2);
    if (!wrapper.parse_IR(text.str())) {
      std::fprintf(stderr, "llvm-digest: %s does not parse\n", argv[1]);
      return 1;
    }
    const size_t functions = wrapper.number_of_functions();
    const std::string assembler = wrapper.codegen();
    const auto digest = quillmark::LLVMWorkload::digest(assembler);
    std::printf("%s  (%zu functions, %zu bytes of assembler)\n",
                quillmark::LLVMWorkload::hex(digest).c_str(), functions, assembler.size());
    std::printf("{");
    for (size_t i = 0; i < digest.size(); ++i) {
      std::printf("%s0x%02x", i == 0 ? "" : ", ", digest[i]);
    }
    std::printf("}\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "llvm-digest: %s\n", e.what());
    return 1;
  }
  return 0;
}
