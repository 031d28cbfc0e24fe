// The failures of the OpenCL layer. Every OpenCL call of the system that returns a
// non-zero code ends in a RuntimeError naming the call; building one writes the
// WARNING line, so a failure leaves a trace even when a caller swallows it.
// Program::build is the only thrower of BuildError, which also keeps the log.
#ifndef FERRITE_CL_EXCEPTION_H_
#define FERRITE_CL_EXCEPTION_H_

#include <exception>
#include <string>

namespace ferrite {

class RuntimeError : public std::exception {
 public:
  // `call` must be a constant text (it is not copied), e.g. "clCreateBuffer".
  RuntimeError(int code, const char* call);
  ~RuntimeError() override;

  // The name of the failing OpenCL function.
  const char* what() const noexcept override;
  // The OpenCL error code the call returned.
  int err() const { return err_; }
  // The symbolic name of the code ("CL_OUT_OF_RESOURCES" for -5); empty when the
  // code is not an OpenCL 1.2 error code.
  std::string err_str() const;

 private:
  int err_;
  const char* call_;
};

class BuildError : public RuntimeError {
 public:
  BuildError(int code, const char* call, std::string log);
  ~BuildError() override;

  // The program build log as the OpenCL implementation reported it.
  const std::string& log() const { return log_; }

 private:
  std::string log_;
};

// The symbolic name of an OpenCL 1.2 error code, or "" for any other value.
std::string opencl_error_name(int code);

}  // namespace ferrite

#endif  // FERRITE_CL_EXCEPTION_H_
