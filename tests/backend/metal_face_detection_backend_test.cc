// The backend program's Metal run of Face Detection, with the Metal layer
// backed by OpenCL as a user selects it (QUILLMARK_METAL_BACKING=opencl, CPU
// OpenCL devices admitted): the console form saves a genuine document whose
// workload validated. Skipped where no OpenCL device exists.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/file_path.h"
#include "ferrite/metal/metal_layer.h"
#include "quillmark/document/document.h"
#include "quillmark/document/section_document.h"
#include "quillmark/document/workload_node.h"

namespace {

const std::string kBackend = std::string(QM_BIN_DIR) + "/quillmark_x86_64";

TEST(MetalBackend, OpenCLBackedRunValidatesFaceDetection) {
  // Overwriting is forced for the backing so this process's own device check below sees the OpenCL
  // backing, while the device-type setting keeps any value already set; the child program gets
  // both settings from the command line instead.
  setenv(metal_layer::kBackingVariable, metal_layer::kOpenCLBacking, 1);
  setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 0);
  if (metal_layer::MTLCopyAllDevices().empty()) GTEST_SKIP() << "no OpenCL device";

  // mkdtemp replaces the six X's in place, so the name must be a writable array; it returns null
  // when no directory could be made.
  char name[] = "/tmp/qm_metal_backendXXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string directory = name;
  const std::string result = directory + "/result.qk4";
  const std::string output_file = directory + "/output.txt";
  // Paths are single-quoted so spaces survive the shell, both output streams go to one file, and
  // input comes from /dev/null so the program can never wait on the terminal.
  const std::string line = "QUILLMARK_METAL_BACKING=opencl QUILLMARK_OPENCL_DEVICE_TYPES=all '" +
                           kBackend +
                           "' --argv0 /usr/local/bin/quillmark4 --compute --compute-api-id 2 "
                           "--workload 309 --iterations 1 --workload-gap 0 --save '" +
                           result + "' >'" + output_file + "' 2>&1 </dev/null";
  // system returns a wait status rather than the exit code, which is why the check below unpacks
  // it with WIFEXITED and WEXITSTATUS.
  const int status = system(line.c_str());
  std::string output;
  if (std::FILE* f = std::fopen(output_file.c_str(), "r")) {
    char buffer[4096];
    // Reads 4096-byte chunks until fread returns 0, so output of any length is kept.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) output.append(buffer, n);
    std::fclose(f);
  }
  // The output is read before this check so a failed run shows what the program printed.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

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
  std::filesystem::remove_all(directory);
}

}  // namespace
