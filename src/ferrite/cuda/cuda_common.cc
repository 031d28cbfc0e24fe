// CUDAError's description lookup.
#include "ferrite/cuda/cuda_common.h"

CUDAError::~CUDAError() = default;

std::string CUDAError::err_str() const {
  const char* error_string = nullptr;
  QM_CUDA_CALL(cuGetErrorString(err_, &error_string));
  // A successful query that leaves the pointer null yields an empty string instead of building one
  // from null.
  return error_string != nullptr ? std::string(error_string) : std::string();
}
