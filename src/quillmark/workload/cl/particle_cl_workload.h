// The Particle Physics workload on OpenCL (312): the particle system of
// particle_system.h advanced on the device, one dispatch per time step, the
// steps ping-ponging between two pairs of position and velocity buffers. The
// radius is a compile-time constant of the program; after the last iteration the
// final positions must match the CPU system within 500 units in the last place.
// The work-group width is tuned among powers of two (the kernel's tiles are as
// wide as the work-group).
#ifndef QUILLMARK_WORKLOAD_CL_PARTICLE_CL_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_CL_PARTICLE_CL_WORKLOAD_H_

#include <memory>
#include <string>

#include "ferrite/cl/device_memory.h"
#include "quillmark/catalogue.h"
#include "quillmark/workload/cl/cl_workload.h"
#include "quillmark/workload/simulation/particle_system.h"

namespace quillmark {

// "-D RADIUS=" followed by particle_radius_literal(radius): the build options
// of the particle program. Throws std::invalid_argument for a radius that is
// not finite.
std::string particle_build_options(float radius);

class ParticleCLWorkload : public CLWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // The default system: 1024 particles, 200 steps.
  explicit ParticleCLWorkload(const WorkloadOptions* options);
  // Another start state (smaller systems for tests). Throws std::invalid_argument
  // for no particle or no step.
  ParticleCLWorkload(const WorkloadOptions* options, const ParticleData& data);

  int workload_id() const override { return kWorkloadParticlePhysics; }
  WorkloadUnit units() const override { return kUnitFramesSec; }
  // The number of steps.
  uint64_t compute_work() const override { return data_.steps; }
  // The start grid again.
  void reset(int tid) override;
  // "particle": width, height, time step and count, over count work-items.
  void setup_kernel(ferrite::Kernel& kernel) override;
  // All steps back to back, each reading what the previous one wrote; the last
  // step's event is returned.
  ferrite::Event run_kernel(ferrite::Kernel& kernel, LocalSize& local) override;
  // Leaves out widths that are not a positive power of two.
  bool skip_local_size(const std::string& name, LocalSize local) override;
  // Positions and velocities into pair A.
  uint64_t upload() override;
  // The positions of the pair `flip` names (the last step's output).
  uint64_t download() override;
  // The downloaded positions against the CPU system run from the same start.
  bool validate() override;

  const std::string& build_options() const { return build_options_; }
  const ParticleData& data() const { return data_; }
  bool flip() const { return flip_; }

 private:
  ParticleData start_;  // the start state validate() runs the CPU system from
  ParticleData data_;
  std::string build_options_;
  ferrite::DeviceBuffer<float> positions_a_;
  ferrite::DeviceBuffer<float> positions_b_;
  ferrite::DeviceBuffer<float> velocities_a_;
  ferrite::DeviceBuffer<float> velocities_b_;
  bool flip_ = true;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_CL_PARTICLE_CL_WORKLOAD_H_
