// Times the Dijkstra workload's search (Fibonacci heap over a node pool) beside
// Boost Graph's dijkstra_shortest_paths (its default d-ary heap) on the same
// road network and the same routes, on one thread. Boost's search stops when it
// takes the target off its queue, as ours does, so both settle the same nodes.
// Every route's length is compared; the ratio ours / Boost is of the best of
// several rounds over all routes.
//
//   graph_bench [rounds]      (default 7)
#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"
#include "quillmark/workload/graph/dijkstra.h"
#include "quillmark/workload/graph/dijkstra_workload.h"

namespace {

using BoostGraph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                          boost::property<boost::edge_weight_t, int>>;
using Vertex = boost::graph_traits<BoostGraph>::vertex_descriptor;

struct TargetReached {};

// Ends Boost's search when the target is taken off the queue.
class StopAtTarget : public boost::default_dijkstra_visitor {
 public:
  explicit StopAtTarget(Vertex target) : target_(target) {}
  void examine_vertex(Vertex v, const BoostGraph&) const {
    if (v == target_) throw TargetReached();
  }

 private:
  Vertex target_;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  logging::min_log_level = logging::kError;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  quillmark::DijkstraInputParser parser(1);
  if (!parser.parse_json(AssetManager::find_file(quillmark::kDijkstraWorkloadAsset)->string())) {
    return 1;
  }
  const size_t n = static_cast<size_t>(parser.num_nodes());
  quillmark::GraphNode* nodes = parser.graph(0);
  BoostGraph graph(n);
  for (size_t i = 0; i < n; ++i) {
    for (const quillmark::GraphEdge& e : nodes[i].edges_) {
      boost::add_edge(i, static_cast<size_t>(e.node_ - nodes), e.weight_, graph);
    }
  }
  const std::vector<size_t>& route = parser.destinations();
  std::printf("road network: %zu nodes, %zu edges, %zu routes\n", n, parser.num_edges(),
              route.size() - 1);

  std::vector<int> ours(route.size()), theirs(route.size());
  std::vector<int> distance(n);
  std::vector<Vertex> predecessor(n);
  double best_ours = 1e30, best_boost = 1e30;
  uint64_t examined = 0;
  for (int r = 0; r < rounds; ++r) {
    auto start = std::chrono::steady_clock::now();
    examined = 0;
    for (size_t k = 1; k < route.size(); ++k) {
      examined += quillmark::dijkstra(nodes, n, &nodes[route[k - 1]], &nodes[route[k]]);
      ours[k] = nodes[route[k]].distance_;
    }
    best_ours = std::min(best_ours, seconds_since(start));

    start = std::chrono::steady_clock::now();
    for (size_t k = 1; k < route.size(); ++k) {
      try {
        boost::dijkstra_shortest_paths(graph, route[k - 1],
                                       boost::distance_map(distance.data())
                                           .predecessor_map(predecessor.data())
                                           .visitor(StopAtTarget(route[k])));
      } catch (const TargetReached&) {
      }
      theirs[k] = distance[route[k]];
    }
    best_boost = std::min(best_boost, seconds_since(start));
  }
  for (size_t k = 1; k < route.size(); ++k) {
    if (ours[k] != theirs[k]) {
      std::printf("route %zu: ours %d, Boost %d: MISMATCH\n", k, ours[k], theirs[k]);
      return 1;
    }
  }
  std::printf("route lengths agree on all %zu routes\n", route.size() - 1);
  std::printf("ours   %8.2f ms per round (%.1f M edges examined/s)\n", best_ours * 1e3,
              examined / best_ours / 1e6);
  std::printf("Boost  %8.2f ms per round\n", best_boost * 1e3);
  std::printf("ratio ours / Boost time: %.2f\n", best_ours / best_boost);
  return 0;
}
