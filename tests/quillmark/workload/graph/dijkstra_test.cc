// Tests of the Dijkstra workload's pieces: the Fibonacci heap against a sorted
// reference under random operations, the search against a plain binary-heap
// Dijkstra on seeded random graphs, the reader's handling of good and bad road
// networks, and the workload run on a small network and on the archive's own.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/graph/dijkstra_workload.h"
#include "quillmark/workload/graph/fibonacci_queue.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

// Queue nodes from a plain vector, for heap tests independent of the pool.
class VectorAllocator {
 public:
  // Each call appends a fresh default-constructed node and hands out its address; the node lives
  // on the heap behind its unique_ptr, so the pointer stays valid when the vector grows.
  FibQueueNode<int, int>* allocate() {
    nodes_.push_back(std::make_unique<FibQueueNode<int, int>>());
    return nodes_.back().get();
  }

 private:
  // Owns every node handed out for as long as this allocator lives; nothing is freed one by one,
  // so a node keeps its fields after the queue pops it.
  std::vector<std::unique_ptr<FibQueueNode<int, int>>> nodes_;
};

// About 40% of steps enqueue, 30% pop and 30% lower a key; the reference is an ordered set of
// (key, value) pairs, so its first element is always the minimum the queue must agree with.
TEST(FibonacciQueueTest, RandomOperationsMatchAnOrderedReference) {
  const struct {
    unsigned seed;
    int operations;
  } cases[] = {{1, 50}, {2, 500}, {3, 5000}, {4, 20000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    std::mt19937 rng(c.seed);
    FibonacciPriorityQueue<int, int, VectorAllocator> queue(static_cast<size_t>(c.operations));
    std::set<std::pair<int, int>> reference;  // (key, value)
    // Maps each value still in the queue to its node, so a popped value can be turned back into
    // its key and a random live node can be picked for update_key.
    std::map<int, QueueNode<int, int>*> entries;
    int next_value = 0;
    for (int i = 0; i < c.operations; ++i) {
      // Choices 0 to 3 enqueue, 4 to 6 pop, 7 to 9 lower a key; an empty reference forces an
      // enqueue, so pops and updates never meet an empty queue and entries.size() is never zero at
      // the modulo below.
      const unsigned choice = rng() % 10;
      if (choice < 4 || reference.empty()) {
        // Keys below 1000 make equal keys common in the larger cases, so ties are exercised.
        const int key = static_cast<int>(rng() % 1000);
        entries[next_value] = queue.enqueue(key, next_value);
        reference.insert({key, next_value});
        ++next_value;
      } else if (choice < 7) {
        // Equal keys may come out in any order: compare keys, then drop the
        // value the queue chose.
        const int value = queue.pop_front();
        // The key is read from the popped node, which the allocator still owns.
        const int key = entries.at(value)->key_;
        ASSERT_EQ(key, reference.begin()->first);
        // Erasing exactly one pair checks that the queue returned a value that really had the
        // minimum key.
        ASSERT_EQ(reference.erase({key, value}), 1u);
        entries.erase(value);
      } else {
        auto it = entries.begin();
        // Walks to a uniformly chosen live entry; entries is non-empty here because reference and
        // entries hold the same values.
        std::advance(it, rng() % entries.size());
        QueueNode<int, int>* node = it->second;
        // A zero key cannot be lowered, and rng() % 0 would divide by zero, so the step is
        // skipped.
        if (node->key_ == 0) continue;
        // The new key lies strictly below the old one: an old key of 5 gives 0 to 4, so update_key
        // is only ever a decrease.
        const int key = static_cast<int>(rng() % node->key_);
        // The reference is updated from node->key_ before update_key overwrites that field.
        reference.erase({node->key_, it->first});
        reference.insert({key, it->first});
        queue.update_key(node, key);
      }
      ASSERT_EQ(queue.size(), reference.size());
    }
    // Draining checks that the remaining values leave in nondecreasing key order.
    while (!queue.empty()) {
      const int value = queue.pop_front();
      ASSERT_EQ(entries.at(value)->key_, reference.begin()->first);
      reference.erase({entries.at(value)->key_, value});
    }
    EXPECT_TRUE(reference.empty());
  }
}

// Edges point into the nodes array itself, so the array must stay where it is; edges counts every
// edge added.
struct Graph {
  std::unique_ptr<GraphNode[]> nodes;
  size_t n = 0;
  size_t edges = 0;
};

// n nodes with about degree random out-edges each, weights below max_weight.
Graph random_graph(size_t n, int degree, int max_weight, unsigned seed) {
  Graph g;
  g.n = n;
  g.nodes.reset(new GraphNode[n]);
  std::mt19937 rng(seed);
  for (size_t i = 0; i < n; ++i) {
    // Each node gets between 0 and 2 * degree edges, averaging degree: degree 3 gives 0 to 6, mean
    // 3. Targets are drawn from all nodes, so self-loops and parallel edges occur.
    const int count = static_cast<int>(rng() % (2 * degree + 1));
    for (int e = 0; e < count; ++e) {
      // Weights run from 0 to max_weight - 1, so zero-cost edges are included.
      g.nodes[i].add_out_edge(GraphEdge(static_cast<int>(rng() % max_weight), &g.nodes[rng() % n]));
      ++g.edges;
    }
  }
  return g;
}

// Distances by a plain binary-heap Dijkstra (lazy deletion), INT_MAX when
// unreachable.
std::vector<int64_t> reference_distances(const Graph& g, size_t source) {
  // 64-bit distances keep d + weight from overflowing; INT_MAX marks unreachable nodes so the
  // result compares directly with distance_ at the call site.
  std::vector<int64_t> dist(g.n, INT_MAX);
  using Entry = std::pair<int64_t, size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
  dist[source] = 0;
  heap.push({0, source});
  while (!heap.empty()) {
    const auto [d, u] = heap.top();
    heap.pop();
    // Lazy deletion: an entry whose node has since received a shorter distance is stale and
    // skipped.
    if (d != dist[u]) continue;
    for (const GraphEdge& e : g.nodes[u].edges_) {
      // The target's index comes from pointer subtraction, which works only because every edge
      // points into this graph's own array.
      const size_t v = static_cast<size_t>(e.node_ - g.nodes.get());
      if (d + e.weight_ < dist[v]) {
        dist[v] = d + e.weight_;
        heap.push({dist[v], v});
      }
    }
  }
  return dist;
}

// Follows previous_ from target to source; returns the path's length, or -1
// when the chain does not reach the source.
int64_t path_length(GraphNode* source, GraphNode* target) {
  int64_t length = 0;
  size_t steps = 0;
  // Walks back along previous_ from the target; the step cap stops a previous_ cycle from looping
  // forever and is far above the 20000 nodes of the largest case.
  for (GraphNode* v = target; v != source; v = v->previous_) {
    if (v->previous_ == nullptr || ++steps > 1000000) return -1;
    int best = INT_MAX;
    // Parallel edges can join the same pair, so the cheapest one is charged, as a shortest path
    // would use it.
    for (const GraphEdge& e : v->previous_->edges_) {
      if (e.node_ == v && e.weight_ < best) best = e.weight_;
    }
    length += best;
  }
  return length;
}

// The cases run from a single node up to 20000; each graph gets its own seed, 1 to 6, and a query
// may have the same source and target.
TEST(DijkstraTest, PathLengthsMatchABinaryHeapSearch) {
  const struct {
    size_t nodes;
    int degree;
    int max_weight;
  } cases[] = {{1, 1, 10}, {2, 1, 10}, {10, 2, 5}, {200, 3, 100}, {3000, 4, 1000}, {20000, 3, 50}};
  unsigned seed = 0;
  for (const auto& c : cases) {
    const Graph g = random_graph(c.nodes, c.degree, c.max_weight, ++seed);
    // Queries draw from their own generator, so the graph itself does not depend on how many
    // queries are asked.
    std::mt19937 rng(seed * 31);
    for (int query = 0; query < 4; ++query) {
      const size_t s = rng() % g.n, t = rng() % g.n;
      SCOPED_TRACE(testing::Message() << c.nodes << " nodes, " << s << " -> " << t);
      const std::vector<int64_t> expected = reference_distances(g, s);
      // The same graph serves four queries with nothing reset in between, so each call must
      // reinitialise the nodes' distance_ and previous_ itself.
      dijkstra(g.nodes.get(), g.n, &g.nodes[s], &g.nodes[t]);
      EXPECT_EQ(g.nodes[t].distance_, expected[t]);
      if (expected[t] != INT_MAX) {
        EXPECT_EQ(path_length(&g.nodes[s], &g.nodes[t]), expected[t]);
      } else {
        EXPECT_EQ(g.nodes[t].previous_, nullptr);
      }
    }
  }
}

TEST(DijkstraTest, SourceIsTargetExaminesNothing) {
  Graph g = random_graph(50, 3, 10, 7);
  // With the source as target, no edge is examined and the return value is 0.
  EXPECT_EQ(dijkstra(g.nodes.get(), g.n, &g.nodes[4], &g.nodes[4]), 0u);
  EXPECT_EQ(g.nodes[4].distance_, 0);
  EXPECT_EQ(g.nodes[4].previous_, nullptr);
}

TEST(DijkstraTest, EmptyGraphSetsOnlyTheSourceDistance) {
  GraphNode source;
  source.distance_ = 99;
  // A null array with zero nodes still overwrites the source's distance: the 99 set above must
  // become 0.
  EXPECT_EQ(dijkstra(nullptr, 0, &source, &source), 0u);
  EXPECT_EQ(source.distance_, 0);
}

// Nodes 0 to 8 have two out-edges each, 18 in all. Node 9, at distance 9, is popped last and ends
// the search, so its own edge back to 3 is never examined. The cost-50 edges back to 0 never
// improve anything.
TEST(DijkstraTest, TargetPoppedLastMeansEveryOtherEdgeExaminedOnce) {
  // A chain 0 -> 1 -> ... -> 9 with costly short cuts back to 0 and out of the
  // last node: the last node is the farthest, so it is popped last.
  Graph g;
  g.n = 10;
  g.nodes.reset(new GraphNode[g.n]);
  for (size_t i = 0; i + 1 < g.n; ++i) {
    g.nodes[i].add_out_edge(GraphEdge(1, &g.nodes[i + 1]));
    g.nodes[i].add_out_edge(GraphEdge(50, &g.nodes[0]));
  }
  g.nodes[9].add_out_edge(GraphEdge(1, &g.nodes[3]));
  EXPECT_EQ(dijkstra(g.nodes.get(), g.n, &g.nodes[0], &g.nodes[9]), 18u);
  EXPECT_EQ(g.nodes[9].distance_, 9);
}

TEST(DijkstraTest, UnreachableTargetKeepsItsMarkAndNothingOverflows) {
  // 0 -> 1 costs INT_MAX - 1 and 1 -> 2 as much again: node 2 lies beyond any
  // distance, like node 3, which nothing reaches.
  Graph g;
  g.n = 4;
  g.nodes.reset(new GraphNode[g.n]);
  g.nodes[0].add_out_edge(GraphEdge(INT_MAX - 1, &g.nodes[1]));
  g.nodes[1].add_out_edge(GraphEdge(INT_MAX - 1, &g.nodes[2]));
  g.nodes[3].add_out_edge(GraphEdge(1, &g.nodes[0]));
  for (size_t target : {2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "target " << target);
    // Only the edges of the nodes that were reached are examined.
    EXPECT_EQ(dijkstra(g.nodes.get(), g.n, &g.nodes[0], &g.nodes[target]), 2u);
    EXPECT_EQ(g.nodes[target].distance_, kDijkstraUnreachable);
    EXPECT_EQ(g.nodes[target].previous_, nullptr);
    // Node 1 keeps its finite distance of INT_MAX - 1, which shows that large sums are not
    // wrapped.
    EXPECT_EQ(g.nodes[1].distance_, INT_MAX - 1);
  }
}

TEST(DijkstraTest, MoreNodesThanThePoolIsAnError) {
  std::unique_ptr<GraphNode[]> nodes(new GraphNode[kDijkstraPoolNodes + 1]);
  // Only the node count is checked against the pool: one node more throws, and exactly the pool
  // size is accepted. With no edges, 0 edges are examined and the target is left unreachable.
  EXPECT_THROW(dijkstra(nodes.get(), kDijkstraPoolNodes + 1, &nodes[0], &nodes[1]),
               std::invalid_argument);
  // The pool's own size is fine.
  EXPECT_EQ(dijkstra(nodes.get(), kDijkstraPoolNodes, &nodes[0], &nodes[kDijkstraPoolNodes - 1]),
            0u);
  EXPECT_EQ(nodes[kDijkstraPoolNodes - 1].distance_, kDijkstraUnreachable);
}

// Each adjacency entry is [from, [to, weight], ...], giving 8 edges; the destinations make the
// route 0 -> 4 -> 2 -> 0.
const char kSmallNetwork[] = R"({
  "num_nodes": 5,
  "labels": ["a", "b", "c", "d", "e"],
  "destinations": [0, 4, 2, 0],
  "adjacency_lists": [[0, [1, 2], [2, 9]], [1, [2, 3], [4, 20]], [2, [3, 1], [0, 4]],
                      [3, [4, 2]], [4, [2, 1]]]
})";

TEST(DijkstraInputParserTest, BuildsIndependentCopies) {
  // The argument 2 asks for two separate copies of the graph.
  DijkstraInputParser parser(2);
  ASSERT_TRUE(parser.parse_json(kSmallNetwork));
  EXPECT_EQ(parser.num_nodes(), 5);
  EXPECT_EQ(parser.num_edges(), 8u);
  EXPECT_EQ(parser.labels(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(parser.destinations(), (std::vector<size_t>{0, 4, 2, 0}));
  for (size_t copy = 0; copy < 2; ++copy) {
    GraphNode* nodes = parser.graph(copy);
    EXPECT_EQ(nodes[3].label_, "d");
    ASSERT_EQ(nodes[1].edges_.size(), 2u);
    // Edges point into their own copy, so searching one copy cannot touch the other's fields.
    EXPECT_EQ(nodes[1].edges_[1].node_, &nodes[4]);  // into its own copy
    EXPECT_EQ(nodes[1].edges_[1].weight_, 20);
  }
  // 0 -> 1 -> 2 -> 3 -> 4 costs 8.
  GraphNode* nodes = parser.graph(1);
  // 0 -> 1 -> 2 costs 5, against 9 for the direct edge; then 2 -> 3 -> 4 adds 3, giving 8. Going 0
  // -> 1 -> 4 would cost 22.
  dijkstra(nodes, 5, &nodes[0], &nodes[4]);
  EXPECT_EQ(nodes[4].distance_, 8);
  EXPECT_EQ(parser.graph(0)[4].distance_, 0);  // the other copy is untouched
}

TEST(DijkstraInputParserTest, MissingLabelsAreNumbersWithoutComplaint) {
  std::string text = kSmallNetwork;
  // The key "labels" is 8 characters long with its quotes; renaming it leaves the parser with no
  // labels at all.
  text.replace(text.find("\"labels\""), 8, "\"names\"");
  DijkstraInputParser parser(1);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(parser.parse_json(text));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("Assert failed"), std::string::npos) << log;
  EXPECT_EQ(parser.labels(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(parser.graph(0)[2].label_, "2");
}

TEST(DijkstraInputParserTest, BadEdgesAreDroppedWithOneLineEach) {
  // Two edges survive, 0 -> 1 and 1 -> 2, both of weight 5. The others have a target out of range,
  // a negative weight or an out-of-range source. Only one label is given for three nodes.
  const std::string text = R"({"num_nodes": 3, "labels": ["x"], "destinations": [0, 2],
    "adjacency_lists": [[0, [1, 5], [3, 1], [-1, 1], [2, -4]], [7, [0, 1]], [-2, [1, 1]],
                        [1, [2, 5]]]})";
  DijkstraInputParser parser(2);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(parser.parse_json(text));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Assert failed: labels_.size() == num_nodes_. "), std::string::npos);
  // FATAL lines reach standard error twice; every dropped edge has its own text.
  std::set<std::string> dropped;
  for (size_t at = log.find("Assert failed: "); at != std::string::npos;
       at = log.find("Assert failed: ", at + 1)) {
    // Takes the text from "Assert failed: " up to the end of its line.
    const std::string line = log.substr(at, log.find('\n', at) - at);
    if (line.find("Dropping the edge") != std::string::npos) dropped.insert(line);
  }
  EXPECT_EQ(dropped, (std::set<std::string>{
                         "Assert failed: to_node < num_nodes_. Dropping the edge 0 -> 3",
                         "Assert failed: to_node < num_nodes_. Dropping the edge 0 -> -1",
                         "Assert failed: weight >= 0. Dropping the edge 0 -> 2",
                         "Assert failed: from_node < num_nodes_. Dropping the edge 7 -> 0",
                         "Assert failed: from_node < num_nodes_. Dropping the edge -2 -> 1",
                     }))
      << log;
  EXPECT_EQ(parser.num_edges(), 2u);
  // Nodes without a label of their own are named by their index.
  EXPECT_EQ(parser.graph(1)[0].label_, "x");
  EXPECT_EQ(parser.graph(1)[2].label_, "2");
  GraphNode* nodes = parser.graph(1);
  dijkstra(nodes, 3, &nodes[0], &nodes[2]);
  // With only the two surviving edges, the path 0 -> 1 -> 2 costs 5 + 5 = 10.
  EXPECT_EQ(nodes[2].distance_, 10);
}

TEST(DijkstraInputParserTest, UnusableNetworksFailWithOneLine) {
  const char* cases[] = {
      "{\"num_nodes\": 2, ",                                                  // malformed
      R"({"destinations": [], "adjacency_lists": []})",                       // no num_nodes
      R"({"num_nodes": 2, "adjacency_lists": []})",                           // no destinations
      R"({"num_nodes": 2, "destinations": [0, 1]})",                          // no adjacency lists
      R"({"num_nodes": 200001, "destinations": [], "adjacency_lists": []})",  // above the pool
      R"({"num_nodes": -3, "destinations": [], "adjacency_lists": []})",
      R"({"num_nodes": 2, "destinations": [0, 2], "adjacency_lists": []})",  // no such node
      R"({"num_nodes": 2, "destinations": [-1], "adjacency_lists": []})",
      R"({"num_nodes": 2, "destinations": [0], "adjacency_lists": [[]]})",        // no from node
      R"({"num_nodes": 2, "destinations": [0], "adjacency_lists": [[0, [1]]]})",  // no weight
  };
  // Each bad network must make parse_json return false, log the parse-failure prefix and leave no
  // graph and no destinations.
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    DijkstraInputParser parser(2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(parser.parse_json(text));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Failed parsing graph for Dijkstra workload: "), std::string::npos) << log;
    EXPECT_EQ(parser.graph(0), nullptr);
    EXPECT_TRUE(parser.destinations().empty());
  }
}

TEST(DijkstraWorkloadTest, CountsTheEdgesOfEveryRouteForEveryWorker) {
  testing_assets::register_bytes("test/dijkstra-small.json", kSmallNetwork);
  // The same routes searched directly.
  DijkstraInputParser parser(1);
  ASSERT_TRUE(parser.parse_json(kSmallNetwork));
  GraphNode* nodes = parser.graph(0);
  uint64_t per_worker = 0;
  // Each leg runs from one destination to the next: 0 -> 4, 4 -> 2 and 2 -> 0 here.
  for (size_t k = 1; k < parser.destinations().size(); ++k) {
    per_worker +=
        dijkstra(nodes, 5, &nodes[parser.destinations()[k - 1]], &nodes[parser.destinations()[k]]);
  }
  ASSERT_GT(per_worker, 0u);

  WorkloadOptions options;
  options.iterations = 3;
  options.workers = 3;
  DijkstraWorkload workload(kSectionMultiCore, &options, "test/dijkstra-small.json");
  EXPECT_EQ(workload.workload_id(), kWorkloadDijkstra);
  EXPECT_EQ(workload.units(), kUnitTraversedEdgesSec);
  workload.run();
  // Iterations and workers are both 3, yet the expected total is three times the per-worker sum,
  // not nine times.
  EXPECT_EQ(workload.compute_work(), 3 * per_worker);
  EXPECT_EQ(workload.result().work, 3 * per_worker);
  EXPECT_TRUE(workload.result().valid);
}

TEST(DijkstraWorkloadTest, OneDestinationMeansNoWork) {
  // A single destination gives no legs, so no edges are counted whatever the iteration count.
  testing_assets::register_bytes(
      "test/dijkstra-one-stop.json",
      R"({"num_nodes": 2, "destinations": [1], "adjacency_lists": [[0, [1, 1]]]})");
  WorkloadOptions options;
  options.iterations = 2;
  DijkstraWorkload workload(kSectionSingleCore, &options, "test/dijkstra-one-stop.json");
  workload.run();
  EXPECT_EQ(workload.compute_work(), 0u);
}

TEST(DijkstraWorkloadTest, AnUnreadableNetworkFailsTheWorkload) {
  // No adjacency_lists key, so parsing fails and construction throws; standard error is captured
  // only to keep the parse message out of the test output.
  testing_assets::register_bytes("test/dijkstra-broken.json",
                                 R"({"num_nodes": 4, "destinations": [0, 9]})");
  WorkloadOptions options;
  testing::internal::CaptureStderr();
  EXPECT_THROW(DijkstraWorkload(kSectionSingleCore, &options, "test/dijkstra-broken.json"),
               std::runtime_error);
  testing::internal::GetCapturedStderr();
}

// The factory's own archive network must be larger than 1000 nodes, fit in the pool and have every
// leg of its route reachable.
TEST(DijkstraWorkloadTest, ArchiveNetworkRoutesAreAllReachable) {
  WorkloadOptions options;
  options.workers = 2;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadDijkstra));
  }
  std::unique_ptr<Workload> made(FactoryTable::instance().factory(
      kSectionMultiCore, kWorkloadDijkstra)(kSectionMultiCore, &options));
  auto* workload = dynamic_cast<DijkstraWorkload*>(made.get());
  ASSERT_NE(workload, nullptr);
  EXPECT_EQ(workload->workers(), 2);
  const DijkstraInputParser& parser = workload->parser();
  ASSERT_GT(parser.num_nodes(), 1000);
  ASSERT_LE(static_cast<size_t>(parser.num_nodes()), kDijkstraPoolNodes);
  ASSERT_GE(parser.destinations().size(), 2u);
  EXPECT_EQ(parser.labels().size(), static_cast<size_t>(parser.num_nodes()));
  // Copy 1 is searched directly here.
  GraphNode* nodes = parser.graph(1);
  const auto& route = parser.destinations();
  for (size_t k = 1; k < route.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "route " << k);
    const uint64_t examined = dijkstra(nodes, static_cast<size_t>(parser.num_nodes()),
                                       &nodes[route[k - 1]], &nodes[route[k]]);
    EXPECT_GT(examined, 0u);
    EXPECT_LT(nodes[route[k]].distance_, kDijkstraUnreachable);
    // A nonnegative result means the previous_ chain leads back to the leg's start.
    EXPECT_GE(path_length(&nodes[route[k - 1]], &nodes[route[k]]), 0);
  }
}

}  // namespace
}  // namespace quillmark
