// What the GPU Particle Physics workloads share, whatever their back end: the
// radius as the float literal their kernels are compiled with, the CPU
// system's positions after the steps of a start state, and the check of a
// device's final positions against them.
#ifndef QUILLMARK_WORKLOAD_SIMULATION_PARTICLE_REFERENCE_H_
#define QUILLMARK_WORKLOAD_SIMULATION_PARTICLE_REFERENCE_H_

#include <cstddef>
#include <string>
#include <vector>

#include "quillmark/workload/simulation/particle_system.h"

namespace quillmark {

// The radius in the stream's default format (six significant digits) followed
// by "f": what a kernel's RADIUS macro is defined as. A radius six digits do
// not hold is written with nine; a whole number gets ".0" (a literal such as
// "2f" would not build). Throws std::invalid_argument for a radius that is not
// finite.
std::string particle_radius_literal(float radius);

// The 2 x count positions of the CPU system (ParticleSystem) after
// start.steps steps of start.dt from start's positions and velocities.
std::vector<float> particle_reference_positions(const ParticleData& start);

// Whether result[0 .. 2 count) matches `reference` within 500 units in the
// last place, x then y of each particle. The first value outside is logged at
// INFO as its index, the CPU value and the device's, separated by blanks.
bool particle_positions_match(const std::vector<float>& reference, const float* result,
                              size_t count);

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_SIMULATION_PARTICLE_REFERENCE_H_
