// CUDAError, the exception of every failing CUDA driver call the system makes, and
// QM_CUDA_CALL, the throw site that logs the failing call's text first.
#ifndef FERRITE_CUDA_CUDA_COMMON_H_
#define FERRITE_CUDA_CUDA_COMMON_H_

#include <exception>
#include <string>

#include "base/logging.h"
#include "ferrite/cuda/cuda_driver_api.h"

class CUDAError : public std::exception {
 public:
  // `call` must be a constant text (it is not copied). Logs nothing: the throw
  // sites write the WARNING line.
  CUDAError(CUresult err, const char* call) : err_(err), call_(call) {}
  ~CUDAError() override;

  // The failing call in source form, e.g. "cuDeviceGet(&device, device_id)".
  const char* what() const noexcept override { return call_; }
  CUresult err() const { return err_; }
  // The driver's description of the code. A failing description query logs its
  // own WARNING line and throws CUDAError for it.
  std::string err_str() const;

 private:
  CUresult err_;
  const char* call_;
};

// Runs one driver call; a result other than CUDA_SUCCESS logs "<call> returned
// <code>" at WARNING and throws CUDAError(code, "<call>").
#define QM_CUDA_CALL(call) QM_CUDA_CALL_AS(#call, call)

// The same with the call's text given: for calls whose reported text is fixed
// wording rather than the source as the formatter lays it out. `text` must be
// a string literal.
#define QM_CUDA_CALL_AS(text, call)                            \
  do {                                                         \
    const CUresult qm_cuda_result = (call);                    \
    if (qm_cuda_result != CUDA_SUCCESS) {                      \
      QM_LOG(kWarning) << text " returned " << qm_cuda_result; \
      throw CUDAError(qm_cuda_result, text);                   \
    }                                                          \
  } while (0)

#endif  // FERRITE_CUDA_CUDA_COMMON_H_
