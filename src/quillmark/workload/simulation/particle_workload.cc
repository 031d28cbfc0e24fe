// The Particle Physics workload: one start state and one system per worker,
// created on the worker's own thread.
#include "quillmark/workload/simulation/particle_workload.h"

namespace quillmark {

std::unique_ptr<Workload> ParticleWorkload::factory(SectionType section,
                                                    const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new ParticleWorkload(section, options));
}

// Each worker gets one empty slot for data and one for its system; initialize fills slot tid.
ParticleWorkload::ParticleWorkload(SectionType section, const WorkloadOptions* options)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      data_(workers()),
      systems_(workers()) {}

ParticleWorkload::~ParticleWorkload() = default;

void ParticleWorkload::initialize(int tid) {
  // The old system borrows the old data's arrays, so it is released before the data it points into
  // is replaced.
  systems_[tid].reset();
  data_[tid] = std::make_unique<ParticleData>();
  ParticleData& data = *data_[tid];
  systems_[tid] = std::make_unique<ParticleSystem>(data.positions.data(), data.velocities.data(),
                                                   data.count, data.radius, data.width);
}

// reset resizes to unchanged sizes, so the arrays are not reallocated and the system's borrowed
// pointers stay valid.
void ParticleWorkload::reset(int tid) { data_[tid]->reset(); }

void ParticleWorkload::worker(int tid) {
  const ParticleData& data = *data_[tid];
  ParticleSystem& system = *systems_[tid];
  for (size_t step = 0; step < data.steps; ++step) {
    system.check_for_collisions(data.dt);
    system.compute_forces();
    system.update_positions(data.dt);
  }
}

uint64_t ParticleWorkload::compute_work() const {
  if (!data_[0]) return 0;
  // With 200 steps and 8 workers, this is 1600.
  return static_cast<uint64_t>(data_[0]->steps) * static_cast<uint64_t>(workers());
}

}  // namespace quillmark
