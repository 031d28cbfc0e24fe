// ParticleMetalWorkload: Particle Physics (312) on Metal. Advances the particle
// system of particle_system.h on the device: every iteration uploads the start
// state into pair A of the position and velocity buffers and runs one dispatch
// per time step, all in one command buffer, each step reading one pair and
// writing the other (flip says which pair the next step reads: true = A).
// The kernel is compiled for the system's radius (the RADIUS macro); the last
// iteration's final positions must match the CPU system within 500 units in
// the last place.
#ifndef QUILLMARK_WORKLOAD_METAL_PARTICLE_METAL_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_METAL_PARTICLE_METAL_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillmark/catalogue.h"
#include "quillmark/workload/metal/metal_workload.h"
#include "quillmark/workload/simulation/particle_system.h"

namespace quillmark {

class ParticleMetalWorkload : public MetalWorkload {
 public:
  // The default system: 1024 particles, 200 steps.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Copies `data` as the start state. Throws std::invalid_argument for a
  // system without particles, too many for the kernel's 32-bit indices,
  // positions or velocities shorter than 2 x count, or a radius that is not
  // finite. No step at all is accepted: the result is then the start state.
  ParticleMetalWorkload(const WorkloadOptions* options, const ParticleData& data);

  int workload_id() const override { return kWorkloadParticlePhysics; }
  WorkloadUnit units() const override { return kUnitFramesSec; }
  // The number of steps.
  uint64_t compute_work() const override { return data_.steps; }
  // The start state again.
  void reset(int tid) override;
  // "particle" over count threads: the constants, the pair flip names as input
  // (2 and 4) and the other as output (3 and 5), and two tiles of t.width x 8
  // bytes of threadgroup memory.
  void setup_function(const std::string& name, bool use_size, MTLSize size) override;
  // "particle": one dispatch per step, each in its own encoder, flip inverted
  // after each. Any other name encodes nothing.
  void run_function(const std::string& name, bool use_size, MTLSize size) override;
  // Pair A made anew from the start state and named in the upload kernels;
  // flip = true. 2 x the positions' bytes.
  uint64_t upload() override;
  // Both position buffers synchronised; the one of the pair flip names (the
  // last step's output) copied into final_positions(). The positions' bytes.
  uint64_t download() override;
  // final_positions() against the CPU system run from the start state.
  bool validate() override;

  const ParticleData& data() const { return data_; }
  bool flip() const { return flip_; }
  const std::vector<float>& final_positions() const { return final_positions_; }

 protected:
  std::vector<float> final_positions_;  // 2 x count: the positions download() read

 private:
  ParticleData start_;  // the constructor's data, which reset() restores
  ParticleData data_;
  float width_;
  float height_;
  float dt_;
  int32_t count_;
  bool flip_ = true;
  std::shared_ptr<metal_layer::MTLBuffer> positions_a_;
  std::shared_ptr<metal_layer::MTLBuffer> velocities_a_;
  std::shared_ptr<metal_layer::MTLBuffer> positions_b_;
  std::shared_ptr<metal_layer::MTLBuffer> velocities_b_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_METAL_PARTICLE_METAL_WORKLOAD_H_
