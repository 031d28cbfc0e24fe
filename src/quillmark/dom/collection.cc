// dom::Collection.
#include "quillmark/dom/collection.h"

#include <algorithm>

namespace dom {

// Survivors keep their relative order because std::remove_if is stable in that sense; members [a,
// b, c] with pred true for a and c become [a, c].
void Collection::filter(const Predicate& pred) {
  nodes_.erase(
      std::remove_if(nodes_.begin(), nodes_.end(), [&](Node* node) { return !pred(node); }),
      nodes_.end());
}

// Each member's subtree is walked separately, so when one member lies inside another's subtree,
// its matches are appended twice.
std::unique_ptr<Collection> Collection::filter_elements(const Predicate& pred) const {
  auto result = std::make_unique<Collection>();
  for (Node* node : nodes_) node->filter_elements(pred, result.get());
  return result;
}

// Members are numbered from 0, and each dump starts at indent 0.
std::string Collection::to_str() const {
  std::string out;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    out += "Collection " + std::to_string(i) + ": " + nodes_[i]->to_str(0);
  }
  return out;
}

}  // namespace dom
