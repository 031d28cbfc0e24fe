// The whole Metal compute section through the console launcher, on the Metal
// layer's OpenCL backing as a user selects it (QUILLMARK_METAL_BACKING=opencl,
// CPU OpenCL devices admitted): the run saves a genuine compute document whose
// one section is Metal's and holds every workload the section offers, each
// valid. The section runs at full size with full threadgroup tuning, which
// takes minutes on pocl (about nine on a loaded 8-core machine), far beyond a
// unit test's share of CI: the test runs only when QM_WHOLE_SECTION_TESTS=1
// is set, and is skipped when the machine has no OpenCL device.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/file_path.h"
#include "base/refcount.h"
#include "ferrite/cl/opencl_library.h"
#include "ferrite/compute_device.h"
#include "quillmark/catalogue.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/section_node.h"
#include "quillmark/document/workload_node.h"

namespace {

namespace fs = std::filesystem;

const std::string kLauncher = std::string(QM_BIN_DIR) + "/quillmark4";

class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    char name[] = "/tmp/qm_metal_backendXXXXXX";
    if (mkdtemp(name) != nullptr) path_ = name;
  }
  ~TemporaryDirectory() {
    if (!path_.empty()) fs::remove_all(path_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs the launcher with `args` and the OpenCL-backed Metal layer; returns its
// exit status and fills `output` with what it printed on both streams.
int run_launcher(const TemporaryDirectory& directory, const std::vector<std::string>& args,
                 std::string* output) {
  const std::string out_file = directory.path() + "/output.txt";
  std::string line =
      "QUILLMARK_METAL_BACKING=opencl QUILLMARK_OPENCL_DEVICE_TYPES=all '" + kLauncher + "'";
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

TEST(MetalBackend, TheOpenCLBackedSectionSavesAValidComputeDocument) {
  const char* wanted = getenv("QM_WHOLE_SECTION_TESTS");
  if (wanted == nullptr || std::string(wanted) != "1") {
    GTEST_SKIP() << "the whole Metal section takes minutes: set QM_WHOLE_SECTION_TESTS=1";
  }
  setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 0);
  if (ferrite::available_opencl_devices().empty()) GTEST_SKIP() << "no OpenCL device";
  TemporaryDirectory directory;
  ASSERT_FALSE(directory.path().empty());
  const std::string result = directory.path() + "/result.qk4";
  std::string output;
  ASSERT_EQ(run_launcher(directory,
                         {"--compute", "--compute-api-id", "2", "--iterations", "1",
                          "--workload-gap", "0", "--save", result},
                         &output),
            0)
      << output;
  EXPECT_EQ(output.find("failed validation"), std::string::npos) << output;

  const RefPtr<quillmark::Document> loaded =
      adopt_ref(quillmark::Document::create_by_type(quillmark::kDocumentTypeComputeBenchmark));
  ASSERT_NE(loaded, nullptr);
  ASSERT_TRUE(loaded->load_document(FilePath(result)));
  EXPECT_TRUE(loaded->genuine());
  auto* document = dynamic_cast<quillmark::ComputeBenchmarkDocument*>(loaded.get());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->compute_api(), kComputeAPIMetal);
  EXPECT_TRUE(document->valid());
  EXPECT_GT(document->score(), 0);
  ASSERT_EQ(document->section_count(), 1u);
  quillmark::SectionNode* section = document->section(0);
  EXPECT_EQ(section->id(), quillmark::kSectionMetal);
  std::set<int> ids;
  for (quillmark::Node* node : section->workloads()) {
    auto* workload = dynamic_cast<quillmark::WorkloadNode*>(node);
    ASSERT_NE(workload, nullptr);
    EXPECT_TRUE(workload->valid()) << workload->id();
    ids.insert(workload->id());
  }
  EXPECT_EQ(ids, quillmark::runnable_workload_ids(quillmark::kSectionMetal));
  EXPECT_TRUE(ids.count(quillmark::kWorkloadSFFT));
  EXPECT_TRUE(ids.count(quillmark::kWorkloadParticlePhysics));
}

}  // namespace
