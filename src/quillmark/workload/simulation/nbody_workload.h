// The N-Body Physics workload (id 303): every worker simulates its own 1000
// bodies, seeded on a 10 x 10 x 10 grid in a 50-unit periodic box, for 40
// Barnes-Hut steps per iteration. Nothing checks the physics; the work of an
// iteration is the formula trunc(bodies ln bodies) x steps for each worker.
#ifndef QUILLMARK_WORKLOAD_SIMULATION_NBODY_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_SIMULATION_NBODY_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "quillmark/workload/cpu_workload.h"
#include "quillmark/workload/simulation/nbody.h"

namespace quillmark {

class NBodyWorkload : public CPUWorkload {
 public:
  static constexpr int kBodies = 1000;
  static constexpr int kSteps = 40;
  static constexpr size_t kPoolOctants = 5500;
  static constexpr double kBoxMin = 0.0;
  static constexpr double kBoxMax = 50.0;
  static constexpr double kMinOctantSize = 0.1;
  static constexpr double kTheta = 0.5;
  static constexpr double kTimeStep = 500.0;
  static constexpr double kBodyMass = 1000.0;

  // 1000 bodies, 40 steps.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  NBodyWorkload(SectionType section, const WorkloadOptions* options, int bodies, int steps);

  int workload_id() const override { return kWorkloadNBody; }
  // 1.1 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{2} << 20; }
  WorkloadUnit units() const override { return kUnitPairsSec; }
  // Worker 0 re-seeds every worker's bodies (the others wait at the barrier);
  // the other workers do nothing.
  void reset(int tid) override;
  void worker(int tid) override;
  // trunc(ln(bodies) x bodies) x steps x workers.
  uint64_t compute_work() const override;

  // Every worker's bodies back on the start grid: c = ceil(cbrt(bodies)) per
  // axis, spacing 50 / (c + 1), index order x outer, z inner.
  void reset_bodies();
  const Body* bodies(int tid) const { return bodies_[tid].get(); }
  const BarnesHutNBodySimulator& simulator(int tid) const { return simulators_[tid]; }

 private:
  // One all-zero body array per worker.
  void allocate_bodies();

  int body_count_;
  int steps_;
  std::vector<std::unique_ptr<Body[]>> bodies_;  // one array per worker
  std::vector<BarnesHutNBodySimulator> simulators_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_SIMULATION_NBODY_WORKLOAD_H_
