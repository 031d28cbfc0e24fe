// The Dijkstra search and the road-network reader. Every search enqueues all
// nodes up front (the source with 0, the rest with INT_MAX), so relaxations are
// decrease-key operations on the Fibonacci heap; the heap's nodes come from a
// 32-byte-aligned pool of kDijkstraPoolNodes slots handed out by a bump pointer
// and released with the queue, so a search allocates nothing per node.
#include "quillmark/workload/graph/dijkstra.h"

#include <new>
#include <stdexcept>
#include <string>

#include "base/alloc.h"
#include "base/logging.h"

namespace quillmark {
namespace {

using DijkstraQueueNode = FibQueueNode<int, GraphNode*>;

// The pool of one search's queue nodes.
class DijkstraAllocator {
 public:
  DijkstraAllocator()
      : capacity_(kDijkstraPoolNodes),
        pool_(base::alloc<DijkstraQueueNode>(kDijkstraPoolNodes, 32)),
        next_(pool_.get()) {
    if (!pool_) throw std::bad_alloc();
  }

  // The next free slot, or null when all of them are in use.
  DijkstraQueueNode* allocate() {
    if (next_ == pool_.get() + capacity_) return nullptr;
    return next_++;
  }

 private:
  size_t capacity_;
  base::AlignedArray<DijkstraQueueNode> pool_;
  DijkstraQueueNode* next_;  // first free slot
};

using DijkstraQueue = FibonacciPriorityQueue<int, GraphNode*, DijkstraAllocator>;

const char kParseFailure[] = "Failed parsing graph for Dijkstra workload: ";

}  // namespace

uint64_t dijkstra(GraphNode* nodes, size_t n, GraphNode* source, GraphNode* target) {
  if (n > kDijkstraPoolNodes) {
    throw std::invalid_argument("Dijkstra: a graph of " + std::to_string(n) +
                                " nodes exceeds the pool of " + std::to_string(kDijkstraPoolNodes));
  }
  if (n == 0) {
    source->distance_ = 0;
    return 0;
  }
  DijkstraQueue queue(n);
  for (size_t i = 0; i < n; ++i) {
    nodes[i].distance_ = kDijkstraUnreachable;
    nodes[i].previous_ = nullptr;
  }
  source->distance_ = 0;
  for (size_t i = 0; i < n; ++i) {
    nodes[i].queue_node_ = queue.enqueue(nodes[i].distance_, &nodes[i]);
  }

  uint64_t examined = 0;
  while (!queue.empty()) {
    GraphNode* u = queue.pop_front();
    if (u == target) break;
    // Every node still queued is as far as this one: none of them is reachable.
    if (u->distance_ == kDijkstraUnreachable) break;
    for (const GraphEdge& edge : u->edges_) {
      ++examined;
      // Weights are never negative and distances stay below INT_MAX, so the sum
      // fits in 64 bits; a sum at INT_MAX or beyond is not a usable distance.
      const int64_t alt = static_cast<int64_t>(u->distance_) + edge.weight_;
      GraphNode* head = edge.node_;
      if (alt < head->distance_) {
        head->distance_ = static_cast<int>(alt);
        head->previous_ = u;
        queue.update_key(head->queue_node_, static_cast<int>(alt));
      }
    }
  }
  return examined;
}

DijkstraInputParser::DijkstraInputParser(size_t copies) : copies_(copies) {}

DijkstraInputParser::~DijkstraInputParser() = default;

bool DijkstraInputParser::parse_json(const std::string& text) {
  try {
    json::Object object;
    object.parse(text);
    num_nodes_ = object.value("num_nodes").get<int>();
    if (num_nodes_ < 0 || static_cast<size_t>(num_nodes_) > kDijkstraPoolNodes) {
      throw std::runtime_error("num_nodes " + std::to_string(num_nodes_) + " is not within 0 to " +
                               std::to_string(kDijkstraPoolNodes));
    }
    load_labels(object);
    load_destinations(object);
    std::vector<std::unique_ptr<GraphNode[]>> graphs;
    for (size_t copy = 0; copy < copies_; ++copy) {
      std::unique_ptr<GraphNode[]> nodes(new GraphNode[num_nodes_]);
      for (int i = 0; i < num_nodes_; ++i) {
        // A node without a label of its own is named by its index.
        nodes[i].init(static_cast<size_t>(i) < labels_.size() ? labels_[i] : std::to_string(i));
      }
      graphs.push_back(std::move(nodes));
    }
    load_adjacency_lists(object, &graphs);
    graphs_ = std::move(graphs);
    return true;
  } catch (const std::runtime_error& e) {
    QM_LOG(kFatal) << kParseFailure << e.what();
    destinations_.clear();
    graphs_.clear();
    num_edges_ = 0;
    return false;
  }
}

void DijkstraInputParser::load_labels(json::Object object) {
  labels_.clear();
  try {
    const json::Array labels = object.value("labels").get<json::Array>();
    for (size_t i = 0; i < labels.size(); ++i) {
      labels_.push_back(labels.value(i).get<std::string>());
    }
  } catch (const std::runtime_error&) {
    labels_.clear();
    for (int i = 0; i < num_nodes_; ++i) labels_.push_back(std::to_string(i));
  }
  if (labels_.size() != static_cast<size_t>(num_nodes_)) {
    QM_LOG(kFatal) << "Assert failed: labels_.size() == num_nodes_. ";
  }
}

void DijkstraInputParser::load_destinations(json::Object object) {
  const json::Array destinations = object.value("destinations").get<json::Array>();
  for (size_t i = 0; i < destinations.size(); ++i) {
    const int destination = destinations.value(i).get<int>();
    // A destination names the node a search starts or ends at: it must exist.
    if (destination < 0 || destination >= num_nodes_) {
      throw std::runtime_error("destination " + std::to_string(destination) +
                               " is not a node index");
    }
    destinations_.push_back(static_cast<size_t>(destination));
  }
}

void DijkstraInputParser::load_adjacency_lists(json::Object object,
                                               std::vector<std::unique_ptr<GraphNode[]>>* graphs) {
  const json::Array lists = object.value("adjacency_lists").get<json::Array>();
  for (size_t i = 0; i < lists.size(); ++i) {
    const json::Array list = lists.value(i).get<json::Array>();
    const int from_node = list.value(0).get<int>();
    for (size_t j = 1; j < list.size(); ++j) {
      const json::Array edge = list.value(j).get<json::Array>();
      const int to_node = edge.value(0).get<int>();
      const int weight = edge.value(1).get<int>();
      // A bad edge is dropped: it would point outside the graph or let a
      // finished node's distance fall.
      if (from_node < 0 || from_node >= num_nodes_) {
        QM_LOG(kFatal) << "Assert failed: from_node < num_nodes_. Dropping the edge " << from_node
                       << " -> " << to_node;
        continue;
      }
      if (to_node < 0 || to_node >= num_nodes_) {
        QM_LOG(kFatal) << "Assert failed: to_node < num_nodes_. Dropping the edge " << from_node
                       << " -> " << to_node;
        continue;
      }
      if (weight < 0) {
        QM_LOG(kFatal) << "Assert failed: weight >= 0. Dropping the edge " << from_node << " -> "
                       << to_node;
        continue;
      }
      for (auto& nodes : *graphs) {
        nodes[from_node].add_out_edge(GraphEdge(weight, &nodes[to_node]));
      }
      ++num_edges_;
    }
  }
}

}  // namespace quillmark
