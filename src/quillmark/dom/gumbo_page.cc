// GumboPage.
#include "quillmark/dom/gumbo_page.h"

#include <cstring>
#include <vector>

#include "base/logging.h"

namespace quillmark {

namespace {

// Visits every node reached from root by an explicit stack: a popped element
// has its children pushed in order; nodes of other types are visited and not
// entered.
template <typename Visit>
void walk_elements(GumboNode* root, Visit visit) {
  // Children are pushed in order and popped last-first, so siblings are visited in reverse
  // document order. For children [a, b, c], c and its subtree come before b.
  std::vector<GumboNode*> stack;
  if (root != nullptr) stack.push_back(root);
  while (!stack.empty()) {
    GumboNode* node = stack.back();
    stack.pop_back();
    visit(node);
    // Text, comment and other non-element nodes are counted by visit but have no children to push.
    if (node->type != GUMBO_NODE_ELEMENT) continue;
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
      stack.push_back(static_cast<GumboNode*>(children.data[i]));
    }
  }
}

}  // namespace

// The parser reads its default options; the output record and all nodes stay owned here until
// destruction.
GumboPage::GumboPage(const char* html) : output_(gumbo_parse(html)) {
  if (output_ == nullptr)
    QM_LOG(kFatal) << "Assert failed: output_. "
                   << "gumbo_parse failed!";
}

// Frees the output with the same default options it was parsed with; nothing is freed when output_
// is null.
GumboPage::~GumboPage() {
  if (output_ != nullptr) gumbo_destroy_output(&kGumboDefaultOptions, output_);
}

// Reads the element member of the node's union, so node must be an element.
int GumboPage::get_child_count(GumboNode* node) {
  return static_cast<int>(node->v.element.children.length);
}

GumboNode* GumboPage::get_child(GumboNode* node, int i) {
  return static_cast<GumboNode*>(node->v.element.children.data[i]);
}

// The count starts at 1 and the walk also visits the root. An html element with only head and body
// therefore gives 3 visits and a result of 4.
int GumboPage::count_elements() const {
  if (root() == nullptr) return 0;
  int count = 1;
  walk_elements(root(), [&count](GumboNode*) { ++count; });
  return count;
}

// Without output, root() is null, the walk visits nothing, and the result is 0.
int GumboPage::count_elements_with_class_name(GumboTag tag, const char* name) const {
  int count = 0;
  walk_elements(root(), [&](GumboNode* node) {
    if (node->type != GUMBO_NODE_ELEMENT || node->v.element.tag != tag) return;
    const GumboAttribute* cls = gumbo_get_attribute(&node->v.element.attributes, "class");
    // A substring test, so "nav" also matches class "navbar", and an empty name matches any class
    // attribute.
    if (cls != nullptr && std::strstr(cls->value, name) != nullptr) ++count;
  });
  return count;
}

}  // namespace quillmark
