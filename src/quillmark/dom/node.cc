// dom::Node: building children from a parse tree, the counts, the stackless walk
// and the edits that keep the parent and index links right.
#include "quillmark/dom/node.h"

#include <gumbo.h>

#include <new>
#include <utility>

#include "base/logging.h"
#include "quillmark/dom/allocator.h"
#include "quillmark/dom/collection.h"
#include "quillmark/dom/element.h"
#include "quillmark/dom/text.h"

namespace dom {

namespace {

// A T built from gn in region's memory. The memory of a constructor that throws
// stays in the region (it is never reused), nothing else is left behind.
template <typename T>
NodePtr make_region_node(base::RegionAllocator* region, const GumboNode* gn) {
  void* memory = region_allocate(region, sizeof(T));
  return NodePtr(new (memory) T(region, gn), NodeDeleter{true});
}

}  // namespace

void NodeDeleter::operator()(Node* node) const {
  if (in_region) {
    node->~Node();
  } else {
    delete node;
  }
}

Node::Node(int type, base::RegionAllocator* region, const GumboNode* gn)
    : type_(type), allocator_(region) {
  if (gn == nullptr || gn->type != GUMBO_NODE_ELEMENT) return;
  const GumboVector& kids = gn->v.element.children;
  for (unsigned i = 0; i < kids.length; ++i) {
    const auto* kid = static_cast<const GumboNode*>(kids.data[i]);
    // A child that throws leaves children_ holding what was built so far, which
    // the member's own destruction releases.
    if (kid->type == GUMBO_NODE_TEXT) {
      append_child(make_region_node<Text>(region, kid));
    } else if (kid->type == GUMBO_NODE_ELEMENT) {
      append_child(make_region_node<Element>(region, kid));
    }
  }
}

Node::~Node() = default;

size_t Node::num_nodes() const {
  size_t count = 1;
  for (const NodePtr& child : children_) count += child->num_nodes();
  return count;
}

void Node::walk(const std::function<void(Node*)>& visit) {
  Node* current = this;
  for (;;) {
    visit(current);
    if (!current->children_.empty()) {
      current = current->children_.front().get();
      continue;
    }
    // Climb to the next sibling of the nearest node that has one, never leaving
    // the subtree.
    for (;;) {
      if (current == this) return;
      Node* parent = current->parent_;
      if (parent == nullptr) return;
      if (current->index_ + 1 < parent->children_.size()) {
        current = parent->children_[current->index_ + 1].get();
        break;
      }
      if (parent == this) return;
      current = parent;
    }
  }
}

size_t Node::in_place_num_nodes() {
  size_t count = 0;
  walk([&count](Node*) { ++count; });
  return count;
}

void Node::filter_elements(const Predicate& pred, Collection* out) {
  walk([&](Node* node) {
    if (pred(node)) out->push_back(node);
  });
}

void Node::append_child(NodePtr child) {
  QM_CHECK(child != nullptr);
  child->parent_ = this;
  child->index_ = children_.size();
  children_.push_back(std::move(child));
}

NodePtr Node::replace_child(size_t i, NodePtr replacement) {
  QM_CHECK(i < children_.size());
  QM_CHECK(replacement != nullptr);
  NodePtr old = std::move(children_[i]);
  old->parent_ = nullptr;
  old->index_ = 0;
  replacement->parent_ = this;
  replacement->index_ = i;
  children_[i] = std::move(replacement);
  return old;
}

std::vector<NodePtr> Node::take_children() {
  std::vector<NodePtr> taken = std::move(children_);
  children_.clear();
  for (NodePtr& child : taken) {
    child->parent_ = nullptr;
    child->index_ = 0;
  }
  return taken;
}

}  // namespace dom
