// MetalException construction and its WARNING line.
#include "ferrite/metal/metal_exception.h"

#include <utility>

#include "base/logging.h"

MetalException::MetalException(error_code code, std::string message)
    : code_(code), message_(std::move(message)) {
  // Logs at construction, so each thrown MetalException leaves one WARNING line such as
  // "MetalException 2 <message>" for kLibraryBuildFailed.
  QM_LOG(kWarning) << "MetalException " << static_cast<int32_t>(code_) << " " << message_;
}

MetalException::MetalException(error_code code, std::string first, std::string second)
    : code_(code), message_(first + " " + second) {
  // Writes the two parts around one space, the same text message_ holds.
  QM_LOG(kWarning) << "MetalException " << static_cast<int32_t>(code_) << " " << first << " "
                   << second;
}

MetalException::~MetalException() = default;
