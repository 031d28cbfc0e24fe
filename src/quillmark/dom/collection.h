// dom::Collection: the result of a document query, a list of nodes in document
// order. It does not own its nodes; the document does, so a collection must not
// outlive the document or an edit that removes one of its members.
#ifndef QUILLMARK_DOM_COLLECTION_H_
#define QUILLMARK_DOM_COLLECTION_H_

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "quillmark/dom/node.h"

namespace dom {

class Collection {
 public:
  size_t length() const { return nodes_.size(); }
  Node* at(size_t i) const { return nodes_.at(i); }
  void push_back(Node* node) { nodes_.push_back(node); }
  std::vector<Node*>::const_iterator begin() const { return nodes_.begin(); }
  std::vector<Node*>::const_iterator end() const { return nodes_.end(); }

  // Keeps, in order, the members for which pred is true.
  void filter(const Predicate& pred);
  // A new collection of every node, in the subtree of each member in turn, for
  // which pred is true.
  std::unique_ptr<Collection> filter_elements(const Predicate& pred) const;
  // "Collection i: " and the member's dump, for each member.
  std::string to_str() const;

 private:
  std::vector<Node*> nodes_;
};

}  // namespace dom

#endif  // QUILLMARK_DOM_COLLECTION_H_
