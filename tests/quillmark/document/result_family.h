// Checks every result family must pass, shared by the family tests: a document
// saved to a file reads back through Document::create as its own class and
// genuine, and the same file with one signed number changed reads back, but not
// genuine; and whatever a result file holds, every form written of it (JSON,
// a saved file, XML) is exactly as genuine as the file was. Also a page dumper
// for looking at rendered pages in a browser.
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
#include <typeinfo>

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

// `text` is a result file. It reads as a document whose genuine() is
// `genuine`, and so does everything written of it: its JSON form read again
// (and that copy after an update, as an upload's record is added), the file
// save_document writes, read with load. The copies are of the same class and
// write the same JSON and XML. The XML form says <genuine>0</genuine> just
// when the file is not genuine; a genuine file is written back byte for byte,
// and its XML is the node's XML under the declaration, as it always was.
inline void expect_written_forms_as_genuine_as(const std::string& text, bool genuine) {
  FamilyPtr<Document> document(Document::create(text));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->genuine(), genuine);
  const std::string json = document->json();
  const std::string xml = document->xml();
  EXPECT_EQ(xml.find("<genuine>0</genuine>") != std::string::npos, !genuine) << xml;
  if (genuine) {
    EXPECT_EQ(json, text);
    EXPECT_EQ(xml, "<?xml version=\"1.0\"?>\n" + document->Node::xml());
  }

  FamilyPtr<Document> again(Document::create(json));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(typeid(*again), typeid(*document));
  EXPECT_EQ(again->genuine(), genuine);
  EXPECT_EQ(again->json(), json);
  EXPECT_EQ(again->xml(), xml);
  again->begin_update();
  again->end_update();
  EXPECT_EQ(again->genuine(), genuine);
  FamilyPtr<Document> updated(Document::create(again->json()));
  ASSERT_NE(updated, nullptr);
  EXPECT_EQ(updated->genuine(), genuine);

  TemporaryFile file;
  ASSERT_TRUE(document->save_document(FilePath(file.path())));
  FamilyPtr<Document> saved(Document::load(FilePath(file.path())));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(typeid(*saved), typeid(*document));
  EXPECT_EQ(saved->genuine(), genuine);
  EXPECT_EQ(saved->json(), json);
}

}  // namespace test_support
}  // namespace quillmark

#endif  // TESTS_QUILLMARK_DOCUMENT_RESULT_FAMILY_H_
