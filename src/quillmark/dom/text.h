// dom::Text: a text node of the document model, holding the text as the parser
// decoded it (character references resolved) in a region string.
#ifndef QUILLMARK_DOM_TEXT_H_
#define QUILLMARK_DOM_TEXT_H_

#include <string>

#include "quillmark/dom/allocator.h"
#include "quillmark/dom/node.h"

namespace dom {

class Text : public Node {
 public:
  // A copy of parser text node gn, in region. gn must be a parser text node (a
  // hard precondition); whitespace-only text is a node type of its own that the
  // model never copies.
  Text(base::RegionAllocator* region, const GumboInternalNode* gn);

  std::string to_str(unsigned long indent) const override;
  // Whether the text holds text as a substring (the empty string always), else
  // whether a child does.
  bool contains_text(const char* text) const override;
  size_t num_node_bytes() const override { return sizeof(Text); }

  const dom::string& text() const { return text_; }

 private:
  dom::string text_;
};

}  // namespace dom

#endif  // QUILLMARK_DOM_TEXT_H_
