// The Metal Particle Physics workload.
#include "quillmark/workload/metal/particle_metal_workload.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "quillmark/workload/simulation/particle_reference.h"

namespace quillmark {

namespace {

// Returns its argument unchanged so the constructor can run it inside start_'s initialiser, before
// any copy or buffer is made. Counts above INT32_MAX / 2 are refused so that 2 x count, the float
// index past the last coordinate, still fits the kernel's 32-bit int.
const ParticleData& checked(const ParticleData& data) {
  if (data.count == 0 || data.count > INT32_MAX / 2 || data.positions.size() < 2 * data.count ||
      data.velocities.size() < 2 * data.count) {
    throw std::invalid_argument(
        "The particle system needs at least one particle, at most 2^30, with a position and a "
        "velocity each");
  }
  return data;
}

}  // namespace

std::unique_ptr<Workload> ParticleMetalWorkload::factory(SectionType /*section*/,
                                                         const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new ParticleMetalWorkload(options, ParticleData()));
}

ParticleMetalWorkload::ParticleMetalWorkload(const WorkloadOptions* options,
                                             const ParticleData& data)
    : MetalWorkload(options), start_(checked(data)), data_(data) {
  metal_layer::MTLCompileOptions compile;
  compile.fast_math_enabled = true;
  // The radius is built into the compiled library as a macro, so it is fixed for the workload's
  // lifetime; reset() restores data_ but never rebuilds the library.
  compile.preprocessor_macros["RADIUS"] = particle_radius_literal(data_.radius);
  library_ = build_library("workload/metal/particle.metal", compile);
  add_function("particle", true, 1, {1, 1, 1});

  // Two floats per particle, x and y: 1024 particles give 8192 bytes for each of the four buffers.
  const uint64_t bytes = 2 * data_.count * sizeof(float);
  // Sized to hold one position buffer, which download() copies in whole.
  final_positions_.assign(2 * data_.count, 0.0f);
  // Pair A is made anew by every upload; made here too, the workload can be
  // dispatched before its first upload.
  positions_a_ = new_buffer(data_.positions.data(), bytes);
  velocities_a_ = new_buffer(data_.velocities.data(), bytes);
  // Pair B needs no contents: the first step writes it before any step reads it.
  positions_b_ = new_buffer(bytes);
  velocities_b_ = new_buffer(bytes);
  // Kept as members because set_bytes is handed their addresses at every dispatch; count_ fits
  // int32 because of the check in checked().
  width_ = data_.width;
  height_ = data_.height;
  dt_ = data_.dt;
  count_ = static_cast<int32_t>(data_.count);
}

// Only the host copy is restored; device pair A is rebuilt from data_ by the next upload().
void ParticleMetalWorkload::reset(int /*tid*/) { data_ = start_; }

void ParticleMetalWorkload::setup_function(const std::string& name, bool use_size, MTLSize size) {
  if (name != "particle") return;
  MetalFunction& record = get_config(name);
  const MTLSize t = use_size ? size : record.threads_per_threadgroup;
  record.threads_per_threadgroup = t;
  // The grid is sized in threadgroups from the particle count and the threadgroup width t.
  record.threadgroups = generate_global_size({data_.count, 1, 1}, t, true);
  metal_layer::MTLComputeCommandEncoder& e = encoder();
  e.set_bytes(&width_, sizeof width_, 0);
  e.set_bytes(&height_, sizeof height_, 1);
  // With flip_ true, pair A is bound as input (2, 4) and pair B as output (3, 5); false swaps the
  // roles.
  e.set_buffer(flip_ ? positions_a_ : positions_b_, 0, 2);
  e.set_buffer(flip_ ? positions_b_ : positions_a_, 0, 3);
  e.set_buffer(flip_ ? velocities_a_ : velocities_b_, 0, 4);
  e.set_buffer(flip_ ? velocities_b_ : velocities_a_, 0, 5);
  e.set_bytes(&dt_, sizeof dt_, 6);
  // The kernel's threads past the last particle must know where it is: the
  // grid is padded to whole threadgroups.
  e.set_bytes(&count_, sizeof count_, 7);
  // Two floats per thread in each of the two tiles: a width of 256 gives 2048 bytes for tile 0 and
  // 2048 for tile 1.
  e.set_threadgroup_memory_length(t.width * 2 * sizeof(float), 0);
  e.set_threadgroup_memory_length(t.width * 2 * sizeof(float), 1);
}

void ParticleMetalWorkload::run_function(const std::string& name, bool use_size, MTLSize size) {
  if (name != "particle") return;
  for (size_t step = 0; step < data_.steps; ++step) {
    init_encoder(name);
    setup_function(name, use_size, use_size ? size : MTLSize{1, 1, 1});
    commit_buffer_encoder(name);
    // Flipping after each commit makes step n+1 read what step n wrote: starting from true, after
    // 3 steps flip is false and pair B holds the result.
    flip_ = !flip_;
  }
}

uint64_t ParticleMetalWorkload::upload() {
  const uint64_t bytes = 2 * data_.count * sizeof(float);
  positions_a_ = new_buffer(data_.positions.data(), bytes);
  velocities_a_ = new_buffer(data_.velocities.data(), bytes);
  auto buffer = queue().command_buffer();
  metal_upload_resource(this, *buffer, positions_a_, "upload_float_buffer");
  metal_upload_resource(this, *buffer, velocities_a_, "upload_float_buffer");
  commit_and_wait(*buffer, "upload");
  // Makes the first step read the freshly uploaded pair A, whatever the previous iteration left
  // flip at.
  flip_ = true;
  // Positions plus velocities, each bytes long.
  return 2 * bytes;
}

uint64_t ParticleMetalWorkload::download() {
  // Both are synchronised because which one holds the result depends on flip_ and the step count.
  synchronize(positions_a_);
  synchronize(positions_b_);
  // flip_ names the pair the next step would read, which is the last step's output; with zero
  // steps it stays true and the uploaded start positions come back.
  const std::shared_ptr<metal_layer::MTLBuffer>& last = flip_ ? positions_a_ : positions_b_;
  std::memcpy(final_positions_.data(), last->contents(), last->length());
  return last->length();
}

bool ParticleMetalWorkload::validate() {
  // The reference runs from start_, not data_, so nothing done to data_ can change the expected
  // positions.
  return particle_positions_match(particle_reference_positions(start_), final_positions_.data(),
                                  data_.count);
}

}  // namespace quillmark
