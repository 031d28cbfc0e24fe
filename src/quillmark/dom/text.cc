// dom::Text.
#include "quillmark/dom/text.h"

#include <gumbo.h>

#include "base/logging.h"

namespace dom {

// The base sees a text node, not an element, so no children are copied.
Text::Text(base::RegionAllocator* region, const GumboNode* gn)
    : Node(kTextNode, region, gn), text_(allocator<char>(region)) {
  QM_CHECK(gn != nullptr);
  QM_CHECK(gn->type == GUMBO_NODE_TEXT);
  // Copies the parser's NUL-terminated text into the region-backed string.
  text_ = gn->v.text.text;
}

// Text nodes built from a parser have no children, but one given children by append_child dumps
// them one level deeper.
std::string Text::to_str(unsigned long indent) const {
  std::string out(indent, ' ');
  out += std::to_string(indent) + " text " + std::string(text_.data(), text_.size()) + "\n";
  for (size_t i = 0; i < child_count(); ++i) out += child(i)->to_str(indent + 1);
  return out;
}

// An empty text is found at position 0, so it always matches. Otherwise the search falls through
// to any appended children.
bool Text::contains_text(const char* text) const {
  if (text_.find(text) != dom::string::npos) return true;
  for (size_t i = 0; i < child_count(); ++i) {
    if (child(i)->contains_text(text)) return true;
  }
  return false;
}

}  // namespace dom
