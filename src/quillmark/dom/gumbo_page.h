// GumboPage: owns one complete HTML5 parse (the parser's output record and every
// node in it) and frees it in one call. The parser reads the text up to its first
// NUL byte with its default options. The counters walk the tree with an explicit
// stack and descend into elements only.
#ifndef QUILLMARK_DOM_GUMBO_PAGE_H_
#define QUILLMARK_DOM_GUMBO_PAGE_H_

#include <gumbo.h>

namespace quillmark {

class GumboPage {
 public:
  // Parses html. When the parser gives no output, logs a FATAL line and keeps
  // none (root() is then null).
  explicit GumboPage(const char* html);
  ~GumboPage();

  GumboPage(const GumboPage&) = delete;
  GumboPage& operator=(const GumboPage&) = delete;

  // The parse output and its root (html) element; null without output.
  GumboOutput* output() const { return output_; }
  GumboNode* root() const { return output_ == nullptr ? nullptr : output_->root; }

  // Children of element node (element nodes only; i below the count).
  static int get_child_count(GumboNode* node);
  static GumboNode* get_child(GumboNode* node, int i);

  // One more than the number of nodes reached from the root element, every
  // node type counted; 0 without output.
  int count_elements() const;
  // Elements with tag whose class attribute contains name as a substring.
  int count_elements_with_class_name(GumboTag tag, const char* name) const;

 private:
  GumboOutput* output_;  // owned
};

}  // namespace quillmark

#endif  // QUILLMARK_DOM_GUMBO_PAGE_H_
