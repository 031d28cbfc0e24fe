// The N-Body Physics workload: per-worker bodies and simulators, the start grid,
// and the work formula.
#include "quillmark/workload/simulation/nbody_workload.h"

#include <cmath>

namespace quillmark {

std::unique_ptr<Workload> NBodyWorkload::factory(SectionType section,
                                                 const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new NBodyWorkload(section, options, kBodies, kSteps));
}

// Negative counts are clamped to zero; one simulator is made per worker.
NBodyWorkload::NBodyWorkload(SectionType section, const WorkloadOptions* options, int bodies,
                             int steps)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      body_count_(bodies > 0 ? bodies : 0),
      steps_(steps > 0 ? steps : 0),
      simulators_(workers()) {
  allocate_bodies();
  reset_bodies();
  for (int tid = 0; tid < workers(); ++tid) {
    // Each simulator borrows its worker's array, so allocate_bodies must run first and the arrays
    // must stay in place while the simulators use them.
    simulators_[tid].init(bodies_[tid].get(), body_count_, kPoolOctants, kBoxMin, kBoxMax,
                          kMinOctantSize, kTheta, kTimeStep);
  }
}

void NBodyWorkload::allocate_bodies() {
  bodies_.clear();
  for (int tid = 0; tid < workers(); ++tid) {
    bodies_.push_back(std::make_unique<Body[]>(body_count_));
  }
}

void NBodyWorkload::reset_bodies() {
  // 1000 bodies give c = 10, so spacing is 50 / 11, about 4.55.
  const int c =
      static_cast<int>(std::ceil(std::pow(static_cast<double>(body_count_), 0.3333333333333333)));
  if (c <= 0 || body_count_ <= 0) return;
  // The grid spans the benchmark's 50-unit box whatever the box bounds.
  const double spacing = 50.0 / static_cast<double>(c + 1);
  for (auto& array : bodies_) {
    int k = 0;
    // The k bound stops mid-grid when the count is not a cube: 9 bodies give c = 3 and fill only
    // the first 9 of the 27 points, all with i = 1.
    for (int i = 1; i <= c && k < body_count_; ++i) {
      for (int j = 1; j <= c && k < body_count_; ++j) {
        for (int l = 1; l <= c && k < body_count_; ++l) {
          // Assigning a fresh Body also clears velocity, force and the merged flag.
          array[k++] = Body(static_cast<double>(i) * spacing, static_cast<double>(j) * spacing,
                            static_cast<double>(l) * spacing, kBodyMass);
        }
      }
    }
  }
}

void NBodyWorkload::reset(int tid) {
  // Re-seeding in place keeps each simulator's borrowed pointer valid.
  if (tid == 0) reset_bodies();
}

void NBodyWorkload::worker(int tid) { simulators_[tid].run_simulation(steps_); }

uint64_t NBodyWorkload::compute_work() const {
  const double pairs = std::log(static_cast<double>(body_count_)) * body_count_;
  // With zero bodies log would be minus infinity, so the count is forced to 0. With 1000 bodies,
  // 6907.76 truncates to 6907, and 40 steps give 276280 per worker.
  const uint64_t per_step = body_count_ > 0 ? static_cast<uint64_t>(std::trunc(pairs)) : 0;
  return per_step * static_cast<uint64_t>(steps_) * static_cast<uint64_t>(workers());
}

}  // namespace quillmark
