// The backend program's CUDA runs, with the driver library it loads chosen by
// the library search path: a directory holding "libcuda.so.1" as a link to the
// executing fake driver, to a damaged one, or to nothing.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_path.h"
#include "base/string_table.h"
#include "quillmark/document/document.h"
#include "quillmark/document/section_document.h"
#include "quillmark/document/workload_node.h"

namespace {

const std::string kBackend = std::string(QM_BIN_DIR) + "/quillmark_x86_64";

// A directory whose "libcuda.so.1" links to `library` (none when empty).
class DriverDirectory {
 public:
  explicit DriverDirectory(const std::string& library) {
    char name[] = "/tmp/qm_cuda_backendXXXXXX";
    if (mkdtemp(name) != nullptr) path_ = name;
    if (!library.empty()) {
      std::filesystem::create_symlink(library, path_ + "/libcuda.so.1");
    }
  }
  ~DriverDirectory() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs the backend's console form with the driver directory first on the
// library search path; returns its exit status and fills `output` with what it
// printed.
int run_console(const DriverDirectory& drivers, const std::vector<std::string>& args,
                const std::string& environment, std::string* output) {
  const std::string out_file = drivers.path() + "/output.txt";
  std::string line = "LD_LIBRARY_PATH='" + drivers.path() + "' " + environment + " '" + kBackend +
                     "' --argv0 /usr/local/bin/quillmark4";
  for (const std::string& a : args) line += " '" + a + "'";
  line += " >'" + out_file + "' 2>&1 </dev/null";
  const int status = system(line.c_str());
  output->clear();
  if (std::FILE* f = std::fopen(out_file.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) output->append(buffer, n);
    std::fclose(f);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
  const RefPtr<quillmark::Document> document =
      adopt_ref(quillmark::Document::create_by_type(quillmark::kDocumentTypeWorkload));
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->load_document(FilePath(result)));
  EXPECT_TRUE(document->genuine());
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
  const RefPtr<quillmark::Document> document =
      adopt_ref(quillmark::Document::create_by_type(quillmark::kDocumentTypeWorkload));
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->load_document(FilePath(result)));
  EXPECT_TRUE(document->genuine());
  auto* workload_document = dynamic_cast<quillmark::WorkloadDocument*>(document.get());
  ASSERT_NE(workload_document, nullptr);
  ASSERT_NE(workload_document->workload(), nullptr);
  EXPECT_EQ(workload_document->workload()->id(), 309);
  EXPECT_TRUE(workload_document->workload()->valid());
  EXPECT_EQ(output.find("failed validation"), std::string::npos) << output;
}

}  // namespace
