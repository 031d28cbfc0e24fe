// Engine start-up. The started flag is atomic so that a second caller on another
// thread cannot repeat the work, though the application calls this once, first.
#include "quillmark/startup.h"

#include <atomic>

#include "base/logging.h"
#include "ferrite/cl/opencl_library.h"
#include "ferrite/cuda/cuda_library.h"

namespace quillmark {

void quillmark_startup() {
  static std::atomic<bool> started{false};
  if (started.exchange(true)) return;
  logging::SetMinLogLevel(logging::kError);
  // Neither outcome matters here: the catalogue asks again when it lists sections.
  initialize_cuda();
  ferrite::initialize_opencl();
}

void quillmark_shutdown() {}

}  // namespace quillmark
