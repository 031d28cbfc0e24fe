// RuntimeError and BuildError, and the table of OpenCL 1.2 error names that
// err_str answers from.
#include "ferrite/cl/exception.h"

#include <map>
#include <utility>

#include "base/logging.h"

namespace ferrite {

namespace {

// Built on first use; function-local static initialisation is thread-safe.
const std::map<int, const char*>& error_map() {
  // Built once, on the first call. Keys are the OpenCL 1.2 error codes, mapped to their macro
  // names; codes with no entry, such as -20 to -29 or any positive value, are unknown to
  // opencl_error_name.
  static const std::map<int, const char*> map = {
      {0, "CL_SUCCESS"},
      {-1, "CL_DEVICE_NOT_FOUND"},
      {-2, "CL_DEVICE_NOT_AVAILABLE"},
      {-3, "CL_COMPILER_NOT_AVAILABLE"},
      {-4, "CL_MEM_OBJECT_ALLOCATION_FAILURE"},
      {-5, "CL_OUT_OF_RESOURCES"},
      {-6, "CL_OUT_OF_HOST_MEMORY"},
      {-7, "CL_PROFILING_INFO_NOT_AVAILABLE"},
      {-8, "CL_MEM_COPY_OVERLAP"},
      {-9, "CL_IMAGE_FORMAT_MISMATCH"},
      {-10, "CL_IMAGE_FORMAT_NOT_SUPPORTED"},
      {-11, "CL_BUILD_PROGRAM_FAILURE"},
      {-12, "CL_MAP_FAILURE"},
      {-13, "CL_MISALIGNED_SUB_BUFFER_OFFSET"},
      {-14, "CL_EXEC_STATUS_ERROR_FOR_EVENTS_IN_WAIT_LIST"},
      {-15, "CL_COMPILE_PROGRAM_FAILURE"},
      {-16, "CL_LINKER_NOT_AVAILABLE"},
      {-17, "CL_LINK_PROGRAM_FAILURE"},
      {-18, "CL_DEVICE_PARTITION_FAILED"},
      {-19, "CL_KERNEL_ARG_INFO_NOT_AVAILABLE"},
      {-30, "CL_INVALID_VALUE"},
      {-31, "CL_INVALID_DEVICE_TYPE"},
      {-32, "CL_INVALID_PLATFORM"},
      {-33, "CL_INVALID_DEVICE"},
      {-34, "CL_INVALID_CONTEXT"},
      {-35, "CL_INVALID_QUEUE_PROPERTIES"},
      {-36, "CL_INVALID_COMMAND_QUEUE"},
      {-37, "CL_INVALID_HOST_PTR"},
      {-38, "CL_INVALID_MEM_OBJECT"},
      {-39, "CL_INVALID_IMAGE_FORMAT_DESCRIPTOR"},
      {-40, "CL_INVALID_IMAGE_SIZE"},
      {-41, "CL_INVALID_SAMPLER"},
      {-42, "CL_INVALID_BINARY"},
      {-43, "CL_INVALID_BUILD_OPTIONS"},
      {-44, "CL_INVALID_PROGRAM"},
      {-45, "CL_INVALID_PROGRAM_EXECUTABLE"},
      {-46, "CL_INVALID_KERNEL_NAME"},
      {-47, "CL_INVALID_KERNEL_DEFINITION"},
      {-48, "CL_INVALID_KERNEL"},
      {-49, "CL_INVALID_ARG_INDEX"},
      {-50, "CL_INVALID_ARG_VALUE"},
      {-51, "CL_INVALID_ARG_SIZE"},
      {-52, "CL_INVALID_KERNEL_ARGS"},
      {-53, "CL_INVALID_WORK_DIMENSION"},
      {-54, "CL_INVALID_WORK_GROUP_SIZE"},
      {-55, "CL_INVALID_WORK_ITEM_SIZE"},
      {-56, "CL_INVALID_GLOBAL_OFFSET"},
      {-57, "CL_INVALID_EVENT_WAIT_LIST"},
      {-58, "CL_INVALID_EVENT"},
      {-59, "CL_INVALID_OPERATION"},
      {-60, "CL_INVALID_GL_OBJECT"},
      {-61, "CL_INVALID_BUFFER_SIZE"},
      {-62, "CL_INVALID_MIP_LEVEL"},
      {-63, "CL_INVALID_GLOBAL_WORK_SIZE"},
      {-64, "CL_INVALID_PROPERTY"},
      {-65, "CL_INVALID_IMAGE_DESCRIPTOR"},
      {-66, "CL_INVALID_COMPILER_OPTIONS"},
      {-67, "CL_INVALID_LINKER_OPTIONS"},
      {-68, "CL_INVALID_DEVICE_PARTITION_COUNT"},
  };
  // The map is returned by reference and lives until the program exits, so the name pointers it
  // holds stay valid for every caller.
  return map;
}

}  // namespace

// The name is copied into a new string. For example, -5 gives "CL_OUT_OF_RESOURCES", 0 gives
// "CL_SUCCESS", and -25 gives the empty string.
std::string opencl_error_name(int code) {
  const auto& map = error_map();
  auto it = map.find(code);
  return it == map.end() ? std::string() : std::string(it->second);
}

// Only the pointer is stored, so `call` must outlive the exception. The warning is written here,
// so each construction logs even when the error is caught and discarded.
RuntimeError::RuntimeError(int code, const char* call) : err_(code), call_(call) {
  QM_LOG(kWarning) << "ferrite::RuntimeError " << code << " " << call;
}

RuntimeError::~RuntimeError() = default;

// what() gives the failing call's name, not a description; err_str gives the code's name.
const char* RuntimeError::what() const noexcept { return call_; }

// The code is looked up again on each call rather than stored as text.
std::string RuntimeError::err_str() const { return opencl_error_name(err_); }

// The base constructor has already written the warning line; the build log is moved in and is not
// logged.
BuildError::BuildError(int code, const char* call, std::string log)
    : RuntimeError(code, call), log_(std::move(log)) {}

BuildError::~BuildError() = default;

}  // namespace ferrite
