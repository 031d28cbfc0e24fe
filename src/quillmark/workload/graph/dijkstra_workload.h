// The Dijkstra workload (206, traversed edges per second): shortest routes on a
// road network. Every worker owns a private copy of the graph and, per
// iteration, searches from each destination of the input to the next one; the
// work is the number of edges all workers examined in the iteration.
#ifndef QUILLMARK_WORKLOAD_GRAPH_DIJKSTRA_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_GRAPH_DIJKSTRA_WORKLOAD_H_

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "quillmark/workload/cpu_workload.h"
#include "quillmark/workload/graph/dijkstra.h"

namespace quillmark {

// The road network the factory's workload reads.
extern const char kDijkstraWorkloadAsset[];  // "workload/dijkstra-osm.json"

class DijkstraWorkload : public CPUWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Reads the archive entry asset into one graph copy per worker. Throws
  // std::runtime_error when the entry is missing or cannot be read as a road
  // network (the reason is logged by the parser).
  DijkstraWorkload(SectionType section, const WorkloadOptions* options,
                   const std::string& asset = kDijkstraWorkloadAsset);

  int workload_id() const override { return kWorkloadDijkstra; }
  // 9.4 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{12} << 20; }
  WorkloadUnit units() const override { return kUnitTraversedEdgesSec; }
  // Worker 0 clears the edge counter.
  void reset(int tid) override;
  // Every route of the destination list on copy tid of the graph.
  void worker(int tid) override;
  // Edges examined by all workers in the last iteration.
  uint64_t compute_work() const override { return work_.load(); }

  const DijkstraInputParser& parser() const { return parser_; }

 private:
  DijkstraInputParser parser_;
  std::atomic<uint32_t> work_{0};
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_GRAPH_DIJKSTRA_WORKLOAD_H_
