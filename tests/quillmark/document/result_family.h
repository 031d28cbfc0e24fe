// Checks every result family must pass, shared by the battery, stress and
// thermal document tests: a document saved to a file reads back through
// Document::create as its own class and genuine, and the same file with one
// signed number changed reads back, but not genuine. Also a page dumper for
// looking at rendered pages in a browser.
#ifndef TESTS_QUILLMARK_DOCUMENT_RESULT_FAMILY_H_
#define TESTS_QUILLMARK_DOCUMENT_RESULT_FAMILY_H_

#include <gtest/gtest.h>
#include <jansson.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/file_path.h"
#include "quillmark/document/document.h"

namespace quillmark {
namespace test_support {

struct FamilyReleaser {
  void operator()(Refcountable* node) const {
    if (node != nullptr) node->release();
  }
};
template <typename T>
using FamilyPtr = std::unique_ptr<T, FamilyReleaser>;

// Writes a page to $QM_PAGE_DUMP_DIR/name when that is set.
inline void dump_page(const std::string& name, const std::string& page) {
  const char* dir = std::getenv("QM_PAGE_DUMP_DIR");
  if (dir == nullptr) return;
  std::ofstream(std::string(dir) + "/" + name) << page;
}

// A file in a fresh temporary directory, removed with the object.
class TemporaryFile {
 public:
  TemporaryFile() {
    char pattern[] = "/tmp/result_family.XXXXXX";
    if (mkdtemp(pattern) != nullptr) dir_ = pattern;
    path_ = dir_ + "/result.qk4";
  }
  ~TemporaryFile() {
    unlink(path_.c_str());
    rmdir(dir_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// `document` is finished and signed. T is its class; `key` names a top-level
// integer it signs, which the tampered copy sets to `tampered`.
template <typename T>
void expect_saved_copy_genuine_until_edited(Document* document, const char* key, int tampered) {
  TemporaryFile file;
  ASSERT_TRUE(document->save_document(FilePath(file.path())));

  FamilyPtr<Document> copy(Document::load(FilePath(file.path())));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(dynamic_cast<T*>(copy.get()), nullptr);
  EXPECT_TRUE(copy->genuine());
  EXPECT_EQ(copy->json(), document->json());

  json_t* root = json_loads(read_text(file.path()).c_str(), 0, nullptr);
  ASSERT_NE(root, nullptr);
  ASSERT_NE(json_object_get(root, key), nullptr) << key;
  json_object_set_new(root, key, json_integer(tampered));
  char* text = json_dumps(root, JSON_INDENT(2) | JSON_PRESERVE_ORDER);
  json_decref(root);
  std::ofstream(file.path(), std::ios::trunc) << text;
  free(text);

  FamilyPtr<Document> edited(Document::load(FilePath(file.path())));
  ASSERT_NE(edited, nullptr);
  EXPECT_NE(dynamic_cast<T*>(edited.get()), nullptr);
  EXPECT_FALSE(edited->genuine()) << key;
  // The update protocol never signs the tampered copy.
  edited->begin_update();
  edited->end_update();
  EXPECT_FALSE(edited->genuine());
}

}  // namespace test_support
}  // namespace quillmark

#endif  // TESTS_QUILLMARK_DOCUMENT_RESULT_FAMILY_H_
