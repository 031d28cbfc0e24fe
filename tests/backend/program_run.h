// Running the installed programs as a user would, for the whole-program tests:
// a scratch directory that goes away with the test, a run through the shell
// with its output kept, and the checks of the document the run saved.
#ifndef TESTS_BACKEND_PROGRAM_RUN_H_
#define TESTS_BACKEND_PROGRAM_RUN_H_

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_path.h"
#include "base/refcount.h"
#include "quillmark/document/document.h"
#include "quillmark/document/section_document.h"
#include "quillmark/document/workload_node.h"

namespace test_support {

// A fresh directory "/tmp/<prefix>XXXXXX", removed with what it holds when the
// object goes; path() is empty when it could not be made.
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(const std::string& prefix) {
    std::string name = "/tmp/" + prefix + "XXXXXX";
    if (mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~TemporaryDirectory() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs `program` with `args` through the shell, `environment` (assignments
// "NAME=value ...", already quoted as the shell needs) set for it and no
// input; fills `output` with what it printed on both streams, kept in
// `directory`/output.txt, and returns its exit status (-1 when it did not exit).
inline int run_program(const std::string& directory, const std::string& environment,
                       const std::string& program, const std::vector<std::string>& args,
                       std::string* output) {
  const std::string out_file = directory + "/output.txt";
  std::string line = environment + " '" + program + "'";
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

// Loads the document a run saved at `path` as one of `type` into `*document`,
// which must load and be genuine.
inline void load_saved_document(const std::string& path, quillmark::DocumentType type,
                                RefPtr<quillmark::Document>* document) {
  *document = adopt_ref(quillmark::Document::create_by_type(type));
  ASSERT_NE(*document, nullptr);
  ASSERT_TRUE((*document)->load_document(FilePath(path)));
  EXPECT_TRUE((*document)->genuine());
}

// The one-workload document a run saved at `path` is genuine and holds
// workload `id`, valid.
inline void expect_valid_workload_document(const std::string& path, int id) {
  RefPtr<quillmark::Document> document;
  ASSERT_NO_FATAL_FAILURE(load_saved_document(path, quillmark::kDocumentTypeWorkload, &document));
  auto* workload_document = dynamic_cast<quillmark::WorkloadDocument*>(document.get());
  ASSERT_NE(workload_document, nullptr);
  ASSERT_NE(workload_document->workload(), nullptr);
  EXPECT_EQ(workload_document->workload()->id(), id);
  EXPECT_TRUE(workload_document->workload()->valid());
}

}  // namespace test_support

#endif  // TESTS_BACKEND_PROGRAM_RUN_H_
