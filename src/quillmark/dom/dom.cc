// quillmark::DOM.
#include "quillmark/dom/dom.h"

namespace quillmark {

DOM::DOM(const GumboInternalNode* root, size_t region_size)
    : allocator_(region_size), root_(&allocator_, root) {}

// Members go in reverse order: the tree (each region node destroyed in place),
// then the region in one step.
DOM::~DOM() = default;

std::unique_ptr<dom::Collection> DOM::get_elements_by_class_name(const std::string& name) {
  return filter_elements([&name](dom::Node* node) {
    return node->is_element_node() && static_cast<dom::Element*>(node)->match_class_name(name);
  });
}

std::unique_ptr<dom::Collection> DOM::get_elements_by_tag(const char* tag) {
  return filter_elements([tag](dom::Node* node) {
    return node->is_element_node() && static_cast<dom::Element*>(node)->tagname() == tag;
  });
}

std::unique_ptr<dom::Collection> DOM::filter_elements(const dom::Predicate& pred) {
  auto result = std::make_unique<dom::Collection>();
  root_.filter_elements(pred, result.get());
  return result;
}

}  // namespace quillmark
