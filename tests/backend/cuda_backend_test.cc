// The backend program's CUDA runs, with the driver library it loads chosen by
// the library search path: a directory holding "libcuda.so.1" as a link to the
// executing fake driver, to a damaged one, or to nothing.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backend/program_run.h"
#include "base/string_table.h"
#include "quillmark/document/document.h"

namespace {

const std::string kBackend = std::string(QM_BIN_DIR) + "/quillmark_x86_64";

// A directory whose "libcuda.so.1" links to `library` (none when empty).
class DriverDirectory {
 public:
  explicit DriverDirectory(const std::string& library) : directory_("qm_cuda_backend") {
    if (!library.empty()) {
      std::filesystem::create_symlink(library, directory_.path() + "/libcuda.so.1");
    }
  }
  const std::string& path() const { return directory_.path(); }

 private:
  test_support::TemporaryDirectory directory_;
};

// Runs the backend's console form with the driver directory first on the
// library search path; returns its exit status and fills `output` with what it
// printed.
int run_console(const DriverDirectory& drivers, const std::vector<std::string>& args,
                const std::string& environment, std::string* output) {
  std::vector<std::string> line = {"--argv0", "/usr/local/bin/quillmark4"};
  line.insert(line.end(), args.begin(), args.end());
  return test_support::run_program(drivers.path(),
                                   "LD_LIBRARY_PATH='" + drivers.path() + "' " + environment,
                                   kBackend, line, output);
}

TEST(CUDABackend, WithoutAUsableDriverTheCUDARunSaysSo) {
  const std::string unavailable =
      StringTable::instance()->get_string("console_error_cuda_unavailable", "", "", "", "");
  ASSERT_FALSE(unavailable.empty());
  struct Case {
    const char* what;
    std::string library;
  };
  std::vector<Case> cases = {{"a driver missing an entry point", QM_FAKE_CUDA_NO_LAST_LIBRARY}};
  // With no library at all only where the machine has no driver of its own.
  if (void* real = dlopen("libcuda.so.1", RTLD_LAZY)) {
    dlclose(real);
  } else {
    cases.push_back({"no driver", ""});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DriverDirectory drivers(c.library);
    std::string output;
    EXPECT_EQ(run_console(drivers,
                          {"--compute", "--compute-api-id", "1", "--iterations", "1",
                           "--workload-gap", "0"},
                          "", &output),
              1);
    EXPECT_NE(output.find(unavailable), std::string::npos) << output;
  }
}

// One CUDA workload (Histogram Equalization, the quickest of the section on
// the fake driver) through the whole program: it runs,
// validates, and its document carries the device's CUDA metrics.
TEST(CUDABackend, FakeDriverRunMakesADocumentWithTheCUDAMetrics) {
  DriverDirectory drivers(QM_FAKE_CUDA_LIBRARY);
  const std::string result = drivers.path() + "/result.qk4";
  std::string output;
  ASSERT_EQ(run_console(drivers,
                        {"--compute", "--compute-api-id", "1", "--workload", "210", "--iterations",
                         "2", "--workload-gap", "0", "--save", result},
                        "QM_FAKE_CUDA_DEVICES=7.5 "
                        "QM_FAKE_CUDA_ATTRIBUTES=1=256,2=256,3=256,4=64,5=2147483647,6=65535,"
                        "7=65535,8=49152,10=32 QM_FAKE_CUDA_ATTRIBUTE_DEFAULT=1",
                        &output),
            0)
      << output;
  RefPtr<quillmark::Document> document;
  ASSERT_NO_FATAL_FAILURE(
      test_support::load_saved_document(result, quillmark::kDocumentTypeWorkload, &document));
  EXPECT_EQ(document->find_metric(3000), "Fake CUDA Device 0 (sm_75)");
  EXPECT_EQ(document->find_metric(3002), "256");
  EXPECT_EQ(output.find("failed validation"), std::string::npos) << output;
}

// Face Detection through the whole program on the face picture. The device
// offers one thread per block, so the tuner has one candidate per kernel and
// the emulated block scans stay quick; the tuner still runs the emulated
// cascade over every window of the picture fifteen times, which an unoptimised
// sanitizer build cannot afford (its unit tests cover the workload there).
TEST(CUDABackend, FakeDriverRunValidatesFaceDetection) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the emulated full-size cascade is too slow in a sanitizer build";
#endif
  DriverDirectory drivers(QM_FAKE_CUDA_LIBRARY);
  const std::string result = drivers.path() + "/result.qk4";
  std::string output;
  ASSERT_EQ(run_console(drivers,
                        {"--compute", "--compute-api-id", "1", "--workload", "309", "--iterations",
                         "1", "--workload-gap", "0", "--save", result},
                        "QM_FAKE_CUDA_DEVICES=7.5 "
                        "QM_FAKE_CUDA_ATTRIBUTES=1=1,2=1,3=1,4=1,5=2147483647,6=65535,"
                        "7=65535,8=49152,10=1 QM_FAKE_CUDA_ATTRIBUTE_DEFAULT=1",
                        &output),
            0)
      << output;
  ASSERT_NO_FATAL_FAILURE(test_support::expect_valid_workload_document(result, 309));
  EXPECT_EQ(output.find("failed validation"), std::string::npos) << output;
}

}  // namespace
