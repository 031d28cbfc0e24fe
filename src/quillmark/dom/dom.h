// quillmark::DOM: one document of the model, copied from a parse tree into a
// region of its own. The root element lives inside the DOM object, every node
// below it in the region, so building thousands of nodes costs one malloc. The
// queries walk the whole tree without recursion and hand back collections in
// document order (the root first when it matches).
#ifndef QUILLMARK_DOM_DOM_H_
#define QUILLMARK_DOM_DOM_H_

#include <cstddef>
#include <memory>
#include <string>

#include "base/region_allocator.h"
#include "quillmark/dom/collection.h"
#include "quillmark/dom/element.h"

struct GumboInternalNode;

namespace quillmark {

class DOM {
 public:
  // The region of one document: 24 MiB.
  static constexpr size_t kRegionSize = size_t{24} << 20;

  // The document of parser element root (normally the html element) and its
  // subtree, in a region of region_size bytes. Throws std::bad_alloc, having
  // released what it built, when the region is too small.
  explicit DOM(const GumboInternalNode* root, size_t region_size = kRegionSize);
  ~DOM();

  DOM(const DOM&) = delete;
  DOM& operator=(const DOM&) = delete;

  // Every element with a class name equal to name (whole names, case-sensitive).
  std::unique_ptr<dom::Collection> get_elements_by_class_name(const std::string& name);
  // Every element whose tag name equals tag exactly.
  std::unique_ptr<dom::Collection> get_elements_by_tag(const char* tag);
  // Every node, element or text, for which pred is true.
  std::unique_ptr<dom::Collection> filter_elements(const dom::Predicate& pred);

  size_t num_nodes() const { return root_.num_nodes(); }
  size_t in_place_num_nodes() { return root_.in_place_num_nodes(); }

  dom::Element* root() { return &root_; }
  base::RegionAllocator* region() { return &allocator_; }

 private:
  base::RegionAllocator allocator_;  // declared first: outlives every node
  dom::Element root_;
};

}  // namespace quillmark

#endif  // QUILLMARK_DOM_DOM_H_
