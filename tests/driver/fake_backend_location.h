// Where the driver tests' stand-in backend lives, and how a test lets the driver
// find it. The stand-in is built as quillmark_fake in a directory of its own in
// the build tree, away from the programs: the console launcher starts whatever
// quillmark_<name> sits beside it, so a stand-in there would answer to
// "--arch fake". The driver looks beside its program and then in the resource
// directory; a ScopedFakeBackend points the latter at the stand-in's directory.
#ifndef TESTS_DRIVER_FAKE_BACKEND_LOCATION_H_
#define TESTS_DRIVER_FAKE_BACKEND_LOCATION_H_

#include <string>

#include "base/file_path.h"
#include "base/path_service.h"

namespace test_support {

// The stand-in's directory and its architecture name for the driver.
inline std::string fake_backend_directory() { return QM_FAKE_BACKEND_DIR; }
inline std::string fake_backend_path() { return fake_backend_directory() + "/quillmark_fake"; }
constexpr char kFakeArchitecture[] = "fake";

// For its lifetime the driver finds the stand-in as architecture "fake"; the
// resource directory returns to what it was afterwards. Path overrides are not
// locked: make it before the thread that runs the driver starts.
class ScopedFakeBackend {
 public:
  ScopedFakeBackend() : saved_(PathService::get(kPathResourceDirectory)) {
    PathService::override(kPathResourceDirectory, FilePath(fake_backend_directory()));
  }
  ~ScopedFakeBackend() { PathService::override(kPathResourceDirectory, saved_); }
  ScopedFakeBackend(const ScopedFakeBackend&) = delete;
  ScopedFakeBackend& operator=(const ScopedFakeBackend&) = delete;

 private:
  FilePath saved_;
};

}  // namespace test_support

#endif  // TESTS_DRIVER_FAKE_BACKEND_LOCATION_H_
