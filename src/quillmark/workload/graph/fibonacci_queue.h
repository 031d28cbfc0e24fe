// The priority queue behind the Dijkstra workload: an abstract min-queue with
// decrease-key, and a Fibonacci heap implementing it. Heap nodes come from an
// allocator given as a template parameter and are never handed back one by one:
// the allocator releases them all when the queue goes (the Dijkstra workload's
// pool hands out slots with a bump pointer). The heap's invariants (a pop needs
// a node, a key only decreases, a root's degree stays within the bound of a heap
// of that size) are hard preconditions: only a programming error breaks them.
#ifndef QUILLMARK_WORKLOAD_GRAPH_FIBONACCI_QUEUE_H_
#define QUILLMARK_WORKLOAD_GRAPH_FIBONACCI_QUEUE_H_

#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

#include "base/logging.h"

namespace quillmark {

// One entry of a queue: its key and the value it carries.
template <typename K, typename V>
struct QueueNode {
  K key_;
  V value_;
};

// A Fibonacci heap node. Siblings form a circular doubly linked list through
// right_ and left_; a lone node links to itself.
template <typename K, typename V>
struct FibQueueNode : QueueNode<K, V> {
  FibQueueNode* parent_;  // null for a root
  FibQueueNode* right_;
  FibQueueNode* left_;
  FibQueueNode* child_;  // any one child, null when there is none
  size_t degree_;        // number of children
  bool mark_;            // lost a child since it last became a child
};

template <typename K, typename V>
class PriorityQueue {
 public:
  // Adds value with key; the returned entry identifies it for update_key and
  // stays valid while the queue lives.
  virtual QueueNode<K, V>* enqueue(K key, V value) = 0;
  // Removes an entry of minimum key and returns its value. The queue must not
  // be empty.
  virtual V pop_front() = 0;
  // Lowers the key of an entry still in the queue; key must be below its key.
  virtual void update_key(QueueNode<K, V>* node, K key) = 0;
  virtual bool empty() = 0;
  virtual ~PriorityQueue() = default;
};

// Allocator: default-constructible, with FibQueueNode<K, V>* allocate() handing
// out uninitialised storage for one node, or null when it has none left. Its
// destructor releases every node it handed out.
template <typename K, typename V, typename Allocator>
class FibonacciPriorityQueue : public PriorityQueue<K, V> {
 public:
  using Node = FibQueueNode<K, V>;

  // A queue for at most max_nodes entries in total (popped ones included).
  explicit FibonacciPriorityQueue(size_t max_nodes)
      : num_nodes_(0), max_nodes_(max_nodes), min_(nullptr) {
    if (max_nodes_ >= 1) {
      degree_table_size_ = max_degree(max_nodes_) + 1;
      degree_table_.reset(new Node*[degree_table_size_]());
    }
  }

  QueueNode<K, V>* enqueue(K key, V value) override {
    QM_CHECK(max_nodes_ > 0);
    Node* node = allocator_.allocate();
    QM_CHECK(node != nullptr);
    node->key_ = key;
    node->value_ = value;
    node->parent_ = nullptr;
    node->child_ = nullptr;
    node->degree_ = 0;
    node->mark_ = false;
    insert_root(node);
    ++num_nodes_;
    return node;
  }

  V pop_front() override {
    QM_CHECK(num_nodes_ > 0);
    Node* z = min_;
    const V value = z->value_;
    while (z->child_ != nullptr) {
      Node* c = z->child_;
      z->child_ = c->left_ == c ? nullptr : c->left_;
      unlink(c);
      c->parent_ = nullptr;
      insert_root(c);
    }
    Node* left = z->left_;
    unlink(z);
    if (num_nodes_ == 1) {
      min_ = nullptr;
    } else {
      min_ = left;
      consolidate();
    }
    --num_nodes_;
    return value;
  }

  void update_key(QueueNode<K, V>* queue_node, K key) override {
    QM_CHECK(key < queue_node->key_);
    Node* node = static_cast<Node*>(queue_node);
    node->key_ = key;
    Node* parent = node->parent_;
    if (parent != nullptr && parent->key_ > key) {
      move_updated_node_to_root_list(node, parent);
      check_for_second_child_removed(parent);
    }
    if (key < min_->key_) min_ = node;
  }

  bool empty() override { return num_nodes_ == 0; }

  // The heap's nodes need no release of their own: the allocator takes them all.
  ~FibonacciPriorityQueue() override = default;

  // Cuts node from its parent into the root list, unmarked.
  virtual void move_updated_node_to_root_list(Node* node, Node* parent) {
    parent->child_ = node->left_ == node ? nullptr : node->left_;
    unlink(node);
    --parent->degree_;
    node->parent_ = nullptr;
    insert_root(node);
    node->mark_ = false;
  }

  // The cascading cut: a marked non-root is cut too, and so on up the tree; the
  // first unmarked non-root on the way becomes marked.
  virtual void check_for_second_child_removed(Node* node) {
    while (node->parent_ != nullptr) {
      if (!node->mark_) {
        node->mark_ = true;
        return;
      }
      Node* parent = node->parent_;
      move_updated_node_to_root_list(node, parent);
      node = parent;
    }
  }

  size_t size() const { return num_nodes_; }

  // floor(ln(n) x 2.0780869), in single precision: the largest degree a root of
  // a heap of n nodes reaches (2.0780869 is 1 / ln of the golden ratio).
  static size_t max_degree(size_t n) {
    return static_cast<size_t>(std::log(static_cast<float>(n)) * 2.0780869f);
  }

 private:
  static void unlink(Node* node) {
    node->left_->right_ = node->right_;
    node->right_->left_ = node->left_;
    node->left_ = node;
    node->right_ = node;
  }

  // Inserts node just before min_ (or as the only root) and makes it the
  // minimum when its key is strictly lower.
  void insert_root(Node* node) {
    if (min_ == nullptr) {
      node->left_ = node;
      node->right_ = node;
      min_ = node;
      return;
    }
    node->right_ = min_;
    node->left_ = min_->left_;
    min_->left_->right_ = node;
    min_->left_ = node;
    if (node->key_ < min_->key_) min_ = node;
  }

  // Links roots of equal degree until every degree is held by one root, then
  // rebuilds the root list and the minimum from the degree table. Runs while
  // num_nodes_ still counts the node being removed.
  void consolidate() {
    const size_t max_degree_now = max_degree(num_nodes_);
    QM_CHECK(max_degree_now < degree_table_size_);
    for (size_t i = 0; i <= max_degree_now; ++i) degree_table_[i] = nullptr;
    Node* const last = min_;
    Node* current = last->left_;
    for (;;) {
      Node* const next = current->left_;  // read before current is linked
      const bool finished = current == last;
      Node* w = current;
      size_t d = w->degree_;
      QM_CHECK(d <= max_degree_now);
      while (degree_table_[d] != nullptr) {
        Node* y = degree_table_[d];
        if (y->key_ < w->key_) std::swap(w, y);
        link(y, w);
        degree_table_[d] = nullptr;
        ++d;
        QM_CHECK(d <= max_degree_now);
      }
      degree_table_[d] = w;
      if (finished) break;
      current = next;
    }
    min_ = nullptr;
    for (size_t i = 0; i <= max_degree_now; ++i) {
      if (degree_table_[i] != nullptr) insert_root(degree_table_[i]);
    }
  }

  // Makes the root y a child of the root x.
  void link(Node* y, Node* x) {
    unlink(y);
    y->parent_ = x;
    if (x->child_ == nullptr) {
      x->child_ = y;
    } else {
      Node* c = x->child_;
      y->right_ = c;
      y->left_ = c->left_;
      c->left_->right_ = y;
      c->left_ = y;
    }
    y->mark_ = false;
    ++x->degree_;
  }

  Allocator allocator_;
  size_t num_nodes_;  // entries in the heap
  size_t max_nodes_;  // the count given at construction
  Node* min_;         // a root of minimum key; null when empty
  std::unique_ptr<Node*[]> degree_table_;
  size_t degree_table_size_ = 0;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_GRAPH_FIBONACCI_QUEUE_H_
