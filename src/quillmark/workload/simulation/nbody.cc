// The Barnes-Hut simulator: octant pool, tree building with merging, the force
// walk and the periodic position update. Double precision throughout, with the
// products and sums in the documented order.
#include "quillmark/workload/simulation/nbody.h"

#include <cmath>
#include <new>
#include <utility>

#include "base/alloc.h"
#include "base/logging.h"

namespace quillmark {

// Body

Body::Body(double x, double y, double z, double mass) : mass(mass) {
  position[0] = x;
  position[1] = y;
  position[2] = z;
  // A body at x = 2.5 with mass 1000 stores 2500 here; in this file only merge() and
  // set_m_times_mc() change it afterwards.
  m_times_mc[0] = x * mass;
  m_times_mc[1] = y * mass;
  m_times_mc[2] = z * mass;
}

void Body::clear_force() { force[0] = force[1] = force[2] = 0; }
void Body::clear_velocity() { velocity[0] = velocity[1] = velocity[2] = 0; }

void Body::set_mass_centre(const double* p) {
  for (int a = 0; a < 3; ++a) position[a] = p[a];
}

void Body::set_m_times_mc(const double* m) {
  for (int a = 0; a < 3; ++a) m_times_mc[a] = m[a];
}

// The new position comes from the summed weighted positions, not the two current positions: masses
// 1000 with weighted x 1000 and 3000 give mass 2000 and x = 2. other is left unchanged; the caller
// marks it merged.
void Body::merge(Body* other) {
  mass += other->mass;
  for (int a = 0; a < 3; ++a) m_times_mc[a] += other->m_times_mc[a];
  const double inverse = 1.0 / mass;
  for (int a = 0; a < 3; ++a) position[a] = m_times_mc[a] * inverse;
}

void Body::add_force_for_object(const double* p, double other_mass) {
  const double d[3] = {p[0] - position[0], p[1] - position[1], p[2] - position[2]};
  // The squares are summed z, x, y; Octant::pull uses the same order, and changing it changes
  // rounding and so the trajectories.
  const double r2 = d[2] * d[2] + d[0] * d[0] + d[1] * d[1];
  // Passing r^3 lets the force be f x diff, whose length is G m M / r^2 because diff has length r.
  add_force_for_object_with_diff_vector(d, other_mass, std::sqrt(r2) * r2);
}

void Body::add_force_for_object_with_diff_vector(const double* diff, double other_mass, double r3) {
  const double f = other_mass * kGravitationalConstant * mass / r3;
  for (int a = 0; a < 3; ++a) force[a] += f * diff[a];
}

// OctreeMemoryManager

OctreeMemoryManager::OctreeMemoryManager(size_t max_num_instances)
    : block_(
          reinterpret_cast<Octant*>(base::detail::alloc(max_num_instances * sizeof(Octant), 32))),
      next_(block_),
      num_instances_(0),
      max_num_instances_(max_num_instances) {
  // A pool of zero octants may come back null without error; any positive size must be allocated.
  if (block_ == nullptr && max_num_instances > 0) throw std::bad_alloc();
}

OctreeMemoryManager::~OctreeMemoryManager() { base::free(block_); }

Octant* OctreeMemoryManager::get_new_octant_instance() {
  QM_CHECK(num_instances_ < max_num_instances_);
  ++num_instances_;
  // Placement new into the next slot; octants are never destroyed one by one, only overwritten
  // after the pool is rewound.
  return new (next_++) Octant(this);
}

void OctreeMemoryManager::destroy_all_instances() {
  // Rewinding makes every octant pointer handed out so far stale, including the root and all child
  // links.
  num_instances_ = 0;
  next_ = block_;
}

// Octant

Octant::Octant(OctreeMemoryManager* manager)
    : manager_(manager),
      body_(nullptr),
      side_length_(0),
      mass_(0),
      mass_centre_{0, 0, 0},
      children_{},
      min_{0, 0, 0},
      centre_{0, 0, 0},
      max_{0, 0, 0},
      m_times_mc_{0, 0, 0},
      min_size_(0) {}

void Octant::set_bounds(double x_min, double y_min, double z_min, double x_max, double y_max,
                        double z_max, double min_size) {
  // The tolerance absorbs rounding from divide_octant, where each axis's bounds are computed
  // separately.
  constexpr double epsilon = 1e-8;
  side_length_ = x_max - x_min;
  QM_CHECK(std::abs(y_max - y_min - side_length_) < epsilon &&
           std::abs(z_max - z_min - side_length_) < epsilon);
  const double lo[3] = {x_min, y_min, z_min};
  const double hi[3] = {x_max, y_max, z_max};
  for (int a = 0; a < 3; ++a) {
    min_[a] = lo[a];
    max_[a] = hi[a];
    // Midpoint as half the extent above the lower bound: 0..50 gives 25, and 25..50 gives 37.5.
    centre_[a] = (hi[a] - lo[a]) * 0.5 + lo[a];
  }
  min_size_ = min_size;
}

bool Octant::is_point_in_octant(const double* p) const {
  for (int a = 0; a < 3; ++a) {
    // Half-open on every axis, so a point on a shared face belongs to one child only; a NaN
    // coordinate fails the comparison and counts as outside.
    if (!(min_[a] <= p[a] && p[a] < max_[a])) return false;
  }
  return true;
}

Octant* Octant::get_child_octant_for_point(const double* p) const {
  // Children are scanned in table order; because they tile the cell, at most one can match a
  // point.
  for (Octant* child : children_) {
    if (child != nullptr && child->is_point_in_octant(p)) return child;
  }
  return nullptr;
}

void Octant::set_mass_centre(const double* c) {
  for (int a = 0; a < 3; ++a) mass_centre_[a] = c[a];
}

void Octant::set_m_times_mc(const double* m) {
  for (int a = 0; a < 3; ++a) m_times_mc_[a] = m[a];
}

void Octant::add_to_m_times_mc(const double* m) {
  for (int a = 0; a < 3; ++a) m_times_mc_[a] += m[a];
}

bool Octant::add(Body* body) {
  // Reported as placed so the caller does not count an absorbed body as outside the box.
  if (body->merged) return true;
  // Children tile their parent exactly, so a body inside this cell always finds
  // a child below; only the root can be handed a body from outside the box.
  if (!is_point_in_octant(body->position)) return false;
  if (has_children()) {
    add_body_to_internal_node(body);
  } else if (body_ == nullptr) {
    add_body_to_empty_leaf(body);
  } else if (side_length_ > min_size_) {
    divide_octant_and_add_body(body);
  } else {
    merge_body_with_nonempty_leaf(body);
  }
  return true;
}

void Octant::add_body_to_internal_node(Body* body) {
  // Totals are updated on the way down, so every ancestor of a leaf carries the body's mass and
  // weighted position.
  mass_ += body->mass;
  add_to_m_times_mc(body->m_times_mc);
  for (int a = 0; a < 3; ++a) mass_centre_[a] = m_times_mc_[a] / mass_;
  get_child_octant_for_point(body->position)->add(body);
}

void Octant::add_body_to_empty_leaf(Body* body) {
  body_ = body;
  mass_ = body->mass;
  set_mass_centre(body->position);
  set_m_times_mc(body->m_times_mc);
}

void Octant::divide_octant_and_add_body(Body* body) {
  // The resident body moves to a child before body_ is cleared; its mass is already counted here,
  // so only the new body is added. If both land in the same child, that child splits again
  // recursively.
  divide_octant();
  Body* old = body_;
  get_child_octant_for_point(old->position)->add(old);
  body_ = nullptr;
  mass_ += body->mass;
  add_to_m_times_mc(body->m_times_mc);
  for (int a = 0; a < 3; ++a) mass_centre_[a] = m_times_mc_[a] / mass_;
  get_child_octant_for_point(body->position)->add(body);
}

void Octant::merge_body_with_nonempty_leaf(Body* body) {
  // The resident body absorbs the newcomer and the leaf copies its new totals; the newcomer,
  // marked merged, is then skipped by force summing, movement and later tree building.
  body_->merge(body);
  mass_ = body_->mass;
  set_mass_centre(body_->position);
  set_m_times_mc(body_->m_times_mc);
  body->merged = true;
}

void Octant::divide_octant() {
  // Per child: upper (true) or lower half on x, y, z.
  static constexpr bool kUpper[8][3] = {
      {true, true, true},  {false, true, true},  {false, false, true},  {true, false, true},
      {true, true, false}, {false, true, false}, {false, false, false}, {true, false, false}};
  for (int i = 0; i < 8; ++i) {
    // Each split takes eight octants from the pool even when only one or two of them will hold
    // bodies.
    Octant* child = manager_->get_new_octant_instance();
    double lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
      lo[a] = kUpper[i][a] ? centre_[a] : min_[a];
      hi[a] = kUpper[i][a] ? max_[a] : centre_[a];
    }
    child->set_bounds(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2], min_size_);
    children_[i] = child;
  }
}

void Octant::pull(Body* b, const double* centre, double mass) {
  const double d[3] = {centre[0] - b->position[0], centre[1] - b->position[1],
                       centre[2] - b->position[2]};
  const double r2 = d[2] * d[2] + d[0] * d[0] + d[1] * d[1];
  // The same formula and summation order as Body::add_force_for_object, applied to a cell's centre
  // and mass.
  const double f = mass * kGravitationalConstant * b->mass / (std::sqrt(r2) * r2);
  for (int a = 0; a < 3; ++a) b->force[a] += f * d[a];
}

void Octant::add_force_to_body(Body* b, double theta_squared) const {
  if (has_children()) {
    const double d[3] = {mass_centre_[0] - b->position[0], mass_centre_[1] - b->position[1],
                         mass_centre_[2] - b->position[2]};
    const double r2 = d[2] * d[2] + d[0] * d[0] + d[1] * d[1];
    // side^2 >= r^2 theta^2 is side / r >= theta without a root: with theta 0.5 and side 12.5, a
    // centre 20 away (156.25 >= 100) opens the cell, one 30 away (156.25 < 225) acts as one mass.
    if (side_length_ * side_length_ >= r2 * theta_squared) {
      // divide_octant sets all eight children at once, so none is null here.
      for (const Octant* child : children_) child->add_force_to_body(b, theta_squared);
    } else {
      pull(b, mass_centre_, mass_);
    }
  } else if (body_ != nullptr && body_ != b) {
    pull(b, mass_centre_, mass_);
  }
}

// BarnesHutNBodySimulator

BarnesHutNBodySimulator::BarnesHutNBodySimulator()
    : bodies_(nullptr),
      count_(0),
      root_(nullptr),
      box_min_(0),
      box_max_(0),
      min_size_(0),
      theta_(0),
      dt_(0),
      bodies_outside_(0) {}

BarnesHutNBodySimulator::~BarnesHutNBodySimulator() = default;
BarnesHutNBodySimulator::BarnesHutNBodySimulator(BarnesHutNBodySimulator&&) noexcept = default;
BarnesHutNBodySimulator& BarnesHutNBodySimulator::operator=(BarnesHutNBodySimulator&&) noexcept =
    default;

void BarnesHutNBodySimulator::init(Body* bodies, size_t count, size_t pool_size, double box_min,
                                   double box_max, double min_size, double theta, double dt) {
  bodies_ = bodies;
  count_ = count;
  box_min_ = box_min;
  box_max_ = box_max;
  min_size_ = min_size;
  theta_ = theta;
  dt_ = dt;
  root_ = nullptr;
  // The old pool is freed before the new one is allocated, so the two never exist at once; root_
  // was cleared first because it pointed into the old pool.
  pool_.reset();
  pool_ = std::make_unique<OctreeMemoryManager>(pool_size);
}

void BarnesHutNBodySimulator::run_simulation(size_t steps) {
  for (size_t i = 0; i < steps; ++i) simulation_step();
}

void BarnesHutNBodySimulator::simulation_step() {
  // Every body is in the tree before any force is summed, and positions move only after every
  // force is known; delete_octree then leaves root_ null until the next step.
  build_octree();
  compute_forces();
  update_positions();
  delete_octree();
}

void BarnesHutNBodySimulator::build_octree() {
  // The pool was rewound at the end of the previous step, so the root takes the first slot each
  // time.
  root_ = pool_->get_new_octant_instance();
  root_->set_bounds(box_min_, box_min_, box_min_, box_max_, box_max_, box_max_, min_size_);
  bodies_outside_ = 0;
  for (size_t i = 0; i < count_; ++i) {
    // A body outside the box (after a jump longer than the box) stays out of
    // this step's tree but is still pulled and moved.
    if (!root_->add(&bodies_[i])) ++bodies_outside_;
  }
}

void BarnesHutNBodySimulator::compute_forces() {
  const double theta_squared = theta_ * theta_;
  for (size_t i = 0; i < count_; ++i) {
    Body* body = &bodies_[i];
    // A merged body's force and velocity are left as they were.
    if (body->merged) continue;
    body->clear_force();
    root_->add_force_to_body(body, theta_squared);
  }
}

void BarnesHutNBodySimulator::update_positions() {
  for (size_t i = 0; i < count_; ++i) {
    Body& body = bodies_[i];
    if (body.merged) continue;
    // Velocity is updated first and the new velocity moves the body (semi-implicit Euler).
    for (int a = 0; a < 3; ++a) body.velocity[a] += body.force[a] / body.mass * dt_;
    for (int a = 0; a < 3; ++a) body.position[a] += body.velocity[a] * dt_;
    enforce_periodic_boundary(body.position);
  }
}

void BarnesHutNBodySimulator::delete_octree() {
  pool_->destroy_all_instances();
  root_ = nullptr;
}

// Only one box length is added or removed per axis: with box 0..50, x = 50 becomes 0, but x = 120
// becomes 70, still outside, and the next build_octree leaves that body out of the tree.
void BarnesHutNBodySimulator::enforce_periodic_boundary(double* position) const {
  for (int a = 0; a < 3; ++a) {
    double x = position[a];
    if (box_min_ - x > 0) x = box_max_ - (box_min_ - x);
    if (x - box_max_ >= 0) x = (x - box_max_) + box_min_;
    position[a] = x;
  }
}

}  // namespace quillmark
