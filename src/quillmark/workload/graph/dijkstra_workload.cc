// The Dijkstra workload. The graph copies are built once, in the constructor;
// a search rewrites the distances of the copy it runs on, so routes and
// iterations reuse the copy without a reset.
#include "quillmark/workload/graph/dijkstra_workload.h"

#include <stdexcept>

#include "base/asset_manager.h"
#include "base/file_asset.h"

namespace quillmark {

const char kDijkstraWorkloadAsset[] = "workload/dijkstra-osm.json";

std::unique_ptr<Workload> DijkstraWorkload::factory(SectionType section,
                                                    const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new DijkstraWorkload(section, options));
}

DijkstraWorkload::DijkstraWorkload(SectionType section, const WorkloadOptions* options,
                                   const std::string& asset)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      parser_(static_cast<size_t>(workers())) {
  // A graph that could not be read would leave the workers nothing to do and
  // the run an empty rate: that is a failed workload, not a result.
  if (!parser_.parse_json(AssetManager::find_file(asset)->string())) {
    throw std::runtime_error("Failed parsing graph for Dijkstra workload from \"" + asset + "\"");
  }
}

void DijkstraWorkload::reset(int tid) {
  if (tid == 0) work_.store(0);
}

void DijkstraWorkload::worker(int tid) {
  const std::vector<size_t>& destinations = parser_.destinations();
  if (destinations.size() < 2) return;
  GraphNode* nodes = parser_.graph(static_cast<size_t>(tid));
  const size_t n = static_cast<size_t>(parser_.num_nodes());
  for (size_t k = 1; k < destinations.size(); ++k) {
    const uint64_t examined =
        dijkstra(nodes, n, &nodes[destinations[k - 1]], &nodes[destinations[k]]);
    work_.fetch_add(static_cast<uint32_t>(examined));
  }
}

}  // namespace quillmark
