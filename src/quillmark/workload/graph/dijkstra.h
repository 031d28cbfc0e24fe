// The road graph of the Dijkstra workload and the search over it: graph nodes
// with their out-edges, the shortest-path search on a Fibonacci heap whose nodes
// come from a fixed pool, and the reader of the workload's JSON road network,
// which builds one private copy of the graph per worker.
//
// The input file is one object: "num_nodes" (at most kDijkstraPoolNodes),
// "labels" (node names in index order; optional), "destinations" (node indices
// visited in order) and "adjacency_lists" (arrays [from, [to, weight], ...]).
// Weights are lengths: never negative.
#ifndef QUILLMARK_WORKLOAD_GRAPH_DIJKSTRA_H_
#define QUILLMARK_WORKLOAD_GRAPH_DIJKSTRA_H_

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/json.h"
#include "quillmark/workload/graph/fibonacci_queue.h"

namespace quillmark {

// The pool of queue nodes one search draws from: the most nodes a graph may have.
constexpr size_t kDijkstraPoolNodes = 200000;
// The distance of a node no path reaches.
constexpr int kDijkstraUnreachable = INT_MAX;

class GraphNode;

struct GraphEdge {
  GraphEdge() : weight_(0), node_(nullptr) {}
  GraphEdge(int weight, GraphNode* node) : weight_(weight), node_(node) {}

  int weight_;       // the edge's length, never negative
  GraphNode* node_;  // the edge's head
};

class GraphNode {
 public:
  GraphNode() = default;
  explicit GraphNode(const std::string& label) : label_(label) {}

  void init(const std::string& label) { label_ = label; }
  void add_out_edge(const GraphEdge& edge) { edges_.push_back(edge); }
  void add_out_edges(const GraphEdge* edges, size_t n) {
    edges_.insert(edges_.end(), edges, edges + n);
  }

  std::string label_;
  std::vector<GraphEdge> edges_;                      // out-edges in input order
  int distance_ = 0;                                  // tentative distance during a search
  GraphNode* previous_ = nullptr;                     // where the best path so far came from
  QueueNode<int, GraphNode*>* queue_node_ = nullptr;  // the entry during a search
};

// Shortest path from source to target over the n nodes at nodes (both must lie
// among them). Every node's distance_ and previous_ are left as the search left
// them: the target's distance_ is its path length, and following previous_ from
// the target leads back to the source along a shortest path. Returns the number
// of edges examined. The search stops when the target is popped, or when the
// nodes still queued are unreachable: then the target keeps the distance
// kDijkstraUnreachable and no previous_. A path longer than INT_MAX - 1 counts as
// unreachable. Throws std::invalid_argument for more than kDijkstraPoolNodes
// nodes; with n == 0 only the source's distance is set (to 0).
uint64_t dijkstra(GraphNode* nodes, size_t n, GraphNode* source, GraphNode* target);

// Reads the road network and builds its graph copies.
class DijkstraInputParser {
 public:
  explicit DijkstraInputParser(size_t copies);
  ~DijkstraInputParser();

  DijkstraInputParser(const DijkstraInputParser&) = delete;
  DijkstraInputParser& operator=(const DijkstraInputParser&) = delete;

  // Parses the JSON text and builds every copy. Returns false after a FATAL line
  // "Failed parsing graph for Dijkstra workload: " and the reason when the text
  // is malformed, a key is missing or of the wrong type, "num_nodes" is negative
  // or above kDijkstraPoolNodes, or a destination is not a node index; the
  // parser then holds no graphs and no destinations. Edges with an end outside
  // the graph or a negative weight are dropped, each after one FATAL line.
  bool parse_json(const std::string& text);

  // The steps of parse_json.
  void load_labels(json::Object object);
  void load_destinations(json::Object object);
  void load_adjacency_lists(json::Object object, std::vector<std::unique_ptr<GraphNode[]>>* graphs);

  size_t copies() const { return copies_; }
  const std::vector<std::string>& labels() const { return labels_; }
  const std::vector<size_t>& destinations() const { return destinations_; }
  // Copy i of the graph (num_nodes() nodes); null after a failed parse.
  GraphNode* graph(size_t i) const { return graphs_.empty() ? nullptr : graphs_.at(i).get(); }
  int num_nodes() const { return num_nodes_; }
  // Edges read (and kept), counted once however many copies there are.
  size_t num_edges() const { return num_edges_; }

 private:
  size_t copies_;
  std::vector<std::string> labels_;
  std::vector<size_t> destinations_;
  std::vector<std::unique_ptr<GraphNode[]>> graphs_;
  int num_nodes_ = 0;
  size_t num_edges_ = 0;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_GRAPH_DIJKSTRA_H_
