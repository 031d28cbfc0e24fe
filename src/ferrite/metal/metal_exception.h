// MetalException: the failure the Metal compute workloads throw, with a code (2
// for a kernel library that does not build from source) and a message. Building
// one writes its WARNING line.
#ifndef FERRITE_METAL_METAL_EXCEPTION_H_
#define FERRITE_METAL_METAL_EXCEPTION_H_

#include <cstdint>
#include <exception>
#include <string>

class MetalException : public std::exception {
 public:
  enum error_code : int32_t {
    kLibraryBuildFailed = 2,
  };

  MetalException(error_code code, std::string message);
  // The message is `first` + " " + `second` (an error domain and its description).
  MetalException(error_code code, std::string first, std::string second);
  ~MetalException() override;

  const char* what() const noexcept override { return message_.c_str(); }
  error_code err() const { return code_; }

 private:
  error_code code_;
  std::string message_;
};

#endif  // FERRITE_METAL_METAL_EXCEPTION_H_
