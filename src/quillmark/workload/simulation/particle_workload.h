// The Particle Physics workload (id 312): every worker advances its own particle
// system (1024 particles) 200 steps per iteration from the start grid. It is the
// CPU twin of the GPU particle workloads; the catalogue's CPU list does not name
// it, but its factory runs in both CPU sections.
#ifndef QUILLMARK_WORKLOAD_SIMULATION_PARTICLE_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_SIMULATION_PARTICLE_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "quillmark/workload/cpu_workload.h"
#include "quillmark/workload/simulation/particle_system.h"

namespace quillmark {

class ParticleWorkload : public CPUWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  ParticleWorkload(SectionType section, const WorkloadOptions* options);
  ~ParticleWorkload() override;

  int workload_id() const override { return kWorkloadParticlePhysics; }
  // Not offered in any section, so not measured: its per-worker buffers, generously.
  uint64_t memory_per_worker() const override { return uint64_t{16} << 20; }
  WorkloadUnit units() const override { return kUnitFramesSec; }
  // A fresh start state and system for the worker (replacing earlier ones).
  void initialize(int tid) override;
  // The worker's particles back on the start grid.
  void reset(int tid) override;
  // steps x (collisions, forces, positions) with the data's dt.
  void worker(int tid) override;
  // Worker 0's steps x workers; 0 before initialize.
  uint64_t compute_work() const override;

  // The worker's state (null before initialize).
  const ParticleData* data(int tid) const { return data_[tid].get(); }

 private:
  std::vector<std::unique_ptr<ParticleData>> data_;
  std::vector<std::unique_ptr<ParticleSystem>> systems_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_SIMULATION_PARTICLE_WORKLOAD_H_
