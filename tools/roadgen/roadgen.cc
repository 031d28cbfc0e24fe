// roadgen: writes the Dijkstra workload's road network at build time from a
// fixed seed. The town is a perturbed grid of crossings (each moved a little off
// its lattice point) joined by street segments: most two-way, every fourth row
// and every fifth column one-way in alternating directions, some blocks missing,
// some diagonal short cuts, and faster arterial rows and columns. An edge's
// weight is its length in metres scaled by how fast the street is. The route
// visits destinations chosen so that each is reachable from the one before it
// (checked by a breadth-first search over the directed edges) and lies well
// across town from it.
//
//   roadgen <output dir>
// writes <output dir>/workload/dijkstra-osm.json: "num_nodes", "labels",
// "destinations" and "adjacency_lists" ([from, [to, weight], ...] per node).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <queue>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 240;
constexpr int kRows = 180;
constexpr int kDestinations = 10;
constexpr double kSpacing = 90.0;  // metres between lattice points

struct Edge {
  int to;
  int weight;
};

struct Town {
  std::vector<double> x, y;
  std::vector<std::vector<Edge>> out;
};

int index(int column, int row) { return row * kColumns + column; }

Town build(uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  Town town;
  const int n = kColumns * kRows;
  town.x.resize(n);
  town.y.resize(n);
  town.out.resize(n);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // A slow bend across town plus a per-crossing jitter.
      const double bend = 25.0 * std::sin(r * 0.05) + 18.0 * std::sin(c * 0.031);
      town.x[index(c, r)] = c * kSpacing + bend + (uniform(rng) - 0.5) * 40.0;
      town.y[index(c, r)] = r * kSpacing - bend * 0.5 + (uniform(rng) - 0.5) * 40.0;
    }
  }
  auto length = [&](int a, int b) {
    return std::hypot(town.x[a] - town.x[b], town.y[a] - town.y[b]);
  };
  auto connect = [&](int a, int b, double speed, bool forward, bool backward) {
    const int weight = std::max(1, static_cast<int>(std::lround(length(a, b) / speed)));
    if (forward) town.out[a].push_back({b, weight});
    if (backward) town.out[b].push_back({a, weight});
  };
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const int here = index(c, r);
      if (c + 1 < kColumns && uniform(rng) > 0.05) {
        const bool one_way = r % 4 == 2;
        const bool eastbound = (r / 4) % 2 == 0;
        const double speed = r % 15 == 7 ? 1.8 : 1.0;
        connect(here, index(c + 1, r), speed, !one_way || eastbound, !one_way || !eastbound);
      }
      if (r + 1 < kRows && uniform(rng) > 0.05) {
        const bool one_way = c % 5 == 3;
        const bool southbound = (c / 5) % 2 == 0;
        const double speed = c % 20 == 11 ? 1.8 : 1.0;
        connect(here, index(c, r + 1), speed, !one_way || southbound, !one_way || !southbound);
      }
      if (c + 1 < kColumns && r + 1 < kRows && uniform(rng) < 0.06) {
        if (uniform(rng) < 0.5) {
          connect(here, index(c + 1, r + 1), 1.0, true, true);
        } else {
          connect(index(c + 1, r), index(c, r + 1), 1.0, true, true);
        }
      }
    }
  }
  return town;
}

// Breadth-first distances in hops from source over the directed edges (-1 where
// unreachable).
std::vector<int> hops_from(const Town& town, int source) {
  std::vector<int> hops(town.out.size(), -1);
  std::queue<int> pending;
  hops[source] = 0;
  pending.push(source);
  while (!pending.empty()) {
    const int u = pending.front();
    pending.pop();
    for (const Edge& e : town.out[u]) {
      if (hops[e.to] < 0) {
        hops[e.to] = hops[u] + 1;
        pending.push(e.to);
      }
    }
  }
  return hops;
}

std::vector<int> destinations(const Town& town, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> any(0, static_cast<int>(town.out.size()) - 1);
  std::vector<int> route{any(rng)};
  while (static_cast<int>(route.size()) < kDestinations) {
    const std::vector<int> hops = hops_from(town, route.back());
    // A node reachable from the last one and at least a third of the town away.
    const int least = (kColumns + kRows) / 3;
    for (int tries = 0;; ++tries) {
      const int candidate = any(rng);
      if (hops[candidate] >= least || (tries > 10000 && hops[candidate] > 0)) {
        route.push_back(candidate);
        break;
      }
      if (tries > 20000) throw std::runtime_error("no reachable destination");
    }
  }
  return route;
}

std::string to_json(const Town& town, const std::vector<int>& route, uint32_t seed) {
  std::mt19937 rng(seed);
  std::ostringstream json;
  const int n = static_cast<int>(town.out.size());
  json << "{\n\"num_nodes\": " << n << ",\n\"labels\": [";
  // Labels read like map node ids: increasing, with irregular gaps.
  uint64_t id = 3161000000u;
  for (int i = 0; i < n; ++i) {
    id += 1 + rng() % 37;
    json << (i ? "," : "") << (i % 8 == 0 ? "\n" : "") << "\"" << id << "\"";
  }
  json << "],\n\"destinations\": [";
  for (size_t i = 0; i < route.size(); ++i) json << (i ? ", " : "") << route[i];
  json << "],\n\"adjacency_lists\": [";
  for (int i = 0; i < n; ++i) {
    json << (i ? ",\n" : "\n") << "[" << i;
    for (const Edge& e : town.out[i]) json << ", [" << e.to << ", " << e.weight << "]";
    json << "]";
  }
  json << "\n]\n}\n";
  return json.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: roadgen <output dir>\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "workload";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::cerr << "roadgen: cannot create " << dir << ": " << error.message() << "\n";
    return 1;
  }
  try {
    const Town town = build(20261213u);
    const std::string text = to_json(town, destinations(town, 77u), 5u);
    const std::filesystem::path path = dir / "dijkstra-osm.json";
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << text;
      if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    // Renamed into place so an interrupted run never leaves a truncated file.
    std::filesystem::rename(temporary, path);
  } catch (const std::exception& e) {
    std::cerr << "roadgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
