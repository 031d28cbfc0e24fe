// Sanitizer settings of this test program. clFFT frees its plans' actions with
// the size of another type (a mismatch inside the library, not in our calls),
// and the OpenCL runtime's LLVM keeps its own alternate signal stack on the
// threads it runs on.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
  return "use_sigaltstack=0:new_delete_type_mismatch=0";
}
#endif
