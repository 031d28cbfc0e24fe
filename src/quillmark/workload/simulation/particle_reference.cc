// The shared pieces of the GPU Particle Physics workloads.
#include "quillmark/workload/simulation/particle_reference.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "base/float_util.h"
#include "base/logging.h"

namespace quillmark {

namespace {

constexpr unsigned long kUlps = 500;

}  // namespace

std::string particle_radius_literal(float radius) {
  if (!std::isfinite(radius)) throw std::invalid_argument("The particle radius must be finite");
  // Six significant digits unless they lose the value (the kernel must see the
  // radius the CPU system uses), and always a decimal point or an exponent:
  // "2f" is no float literal.
  std::ostringstream out;
  out << radius;
  if (std::strtof(out.str().c_str(), nullptr) != radius) {
    out.str("");
    out << std::setprecision(std::numeric_limits<float>::max_digits10) << radius;
  }
  std::string text = out.str();
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text + "f";
}

std::vector<float> particle_reference_positions(const ParticleData& start) {
  QM_CHECK(start.positions.size() >= 2 * start.count && start.velocities.size() >= 2 * start.count);
  std::vector<float> positions(start.positions.begin(), start.positions.begin() + 2 * start.count);
  std::vector<float> velocities(start.velocities.begin(),
                                start.velocities.begin() + 2 * start.count);
  ParticleSystem system(positions.data(), velocities.data(), start.count, start.radius,
                        start.width);
  for (size_t step = 0; step < start.steps; ++step) {
    system.check_for_collisions(start.dt);
    system.compute_forces();
    system.update_positions(start.dt);
  }
  return positions;
}

bool particle_positions_match(const std::vector<float>& reference, const float* result,
                              size_t count) {
  QM_CHECK(reference.size() >= 2 * count);
  for (size_t i = 0; i < 2 * count; ++i) {
    if (!float_eq(reference[i], result[i], kUlps)) {
      QM_LOG(kInfo) << i << " " << reference[i] << " " << result[i];
      return false;
    }
  }
  return true;
}

}  // namespace quillmark
