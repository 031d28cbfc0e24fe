// dom::Node: the common part of the document model's element and text nodes. A
// node knows its parent and its position among the parent's children, so a
// subtree can be walked in document order without recursion or a stack; every
// edit below keeps those two links right. Nodes copied from a parse tree are
// placed in their document's region and destroyed in place; nodes that callers
// create later live on the ordinary heap. NodePtr, the owning child pointer,
// remembers which of the two a node is.
#ifndef QUILLMARK_DOM_NODE_H_
#define QUILLMARK_DOM_NODE_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/region_allocator.h"

struct GumboInternalNode;

namespace dom {

class Node;
class Collection;

// Destroys a node the way it was made: in place when it sits in a region,
// through delete when it came from the heap.
struct NodeDeleter {
  bool in_region = false;
  void operator()(Node* node) const;
};
using NodePtr = std::unique_ptr<Node, NodeDeleter>;

// A test on one node, used by the walks and filters.
using Predicate = std::function<bool(Node*)>;

class Node {
 public:
  // Node types, numbered as in the W3C DOM.
  enum : int { kElementNode = 1, kTextNode = 3 };

  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Dump of the subtree, one line per node, indent growing by one per level.
  virtual std::string to_str(unsigned long indent) const = 0;
  // Whether a text node of this subtree contains text as a byte substring.
  virtual bool contains_text(const char* text) const = 0;
  // The size of this node's own object (what it takes from a region).
  virtual size_t num_node_bytes() const = 0;

  int type() const { return type_; }
  bool is_element_node() const { return type_ == kElementNode; }
  bool is_text_node() const { return type_ == kTextNode; }
  base::RegionAllocator* region() const { return allocator_; }
  Node* parent() const { return parent_; }
  // Position in the parent's children (0 for a node without parent).
  size_t index() const { return index_; }
  size_t child_count() const { return children_.size(); }
  Node* child(size_t i) const { return children_.at(i).get(); }

  // Nodes in this subtree, itself included, counted recursively.
  size_t num_nodes() const;
  // The same count by the stackless walk (which trusts the parent and index
  // links, so the two agree exactly when the links are right).
  size_t in_place_num_nodes();
  // Appends to out, in document order starting with this node, every node of
  // the subtree for which pred is true. An empty pred throws
  // std::bad_function_call.
  void filter_elements(const Predicate& pred, Collection* out);
  // Calls visit on this node and each descendant in document order, by the
  // stackless walk.
  void walk(const std::function<void(Node*)>& visit);

  // Edits. Each keeps parent and index links consistent with the children.
  // Appends child as the last child.
  void append_child(NodePtr child);
  // Puts replacement at position i and hands back the node that was there,
  // detached (no parent). i must be a valid position.
  NodePtr replace_child(size_t i, NodePtr replacement);
  // Detaches and hands back all children, in order.
  std::vector<NodePtr> take_children();

 protected:
  // A node of the given type in region. When gn is a parser element with
  // children, its element and text children are copied below this node (whole
  // subtrees, depth first); comments, whitespace-only text and every other
  // parser node type are skipped. With null or another kind of node, no
  // children.
  Node(int type, base::RegionAllocator* region, const GumboInternalNode* gn);

 private:
  int type_;                          // kElementNode or kTextNode
  base::RegionAllocator* allocator_;  // where children and strings come from
  Node* parent_ = nullptr;            // null for a root or a detached node
  size_t index_ = 0;                  // position in parent_->children_
  std::vector<NodePtr> children_;     // in document order
};

}  // namespace dom

#endif  // QUILLMARK_DOM_NODE_H_
