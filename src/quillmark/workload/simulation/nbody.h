// A gravitational N-body simulation with the Barnes-Hut approximation, the
// kernel of the N-Body Physics workload. Bodies live in a periodic cubic box; at
// every step an octree of the bodies is built from a fixed pool of octants, each
// body's force is summed over the tree (a far cell acts as one mass), the bodies
// move, and the pool is rewound. Bodies that meet in a cell no larger than the
// minimum octant size merge: one keeps the summed mass, the other is marked
// merged and sits out until the bodies are re-seeded.
//
// The centres of mass of internal cells come from the bodies' mass-weighted
// positions (m_times_mc), which are set when a body is seeded or merges and are
// not moved with the body; that is part of the model, not an oversight.
#ifndef QUILLMARK_WORKLOAD_SIMULATION_NBODY_H_
#define QUILLMARK_WORKLOAD_SIMULATION_NBODY_H_

#include <cstddef>
#include <memory>

namespace quillmark {

constexpr double kGravitationalConstant = 6.67384e-11;

struct Body {
  double mass = 0;
  double position[3] = {0, 0, 0};  // also the mass centre
  double m_times_mc[3] = {0, 0, 0};
  double velocity[3] = {0, 0, 0};
  double force[3] = {0, 0, 0};
  bool merged = false;  // absorbed by another body

  Body() = default;
  // At (x, y, z) with the given mass, at rest, no force, not merged.
  Body(double x, double y, double z, double mass);

  void clear_force();
  void clear_velocity();
  void set_mass_centre(const double* position);
  void set_m_times_mc(const double* m_times_mc);
  // Takes other's mass and mass-weighted position; the position becomes the
  // new mass-weighted position over the new mass.
  void merge(Body* other);
  // Adds the attraction of a mass at position (G m M / r^3 times the difference).
  void add_force_for_object(const double* position, double mass);
  // The same with the difference vector and r^3 already known.
  void add_force_for_object_with_diff_vector(const double* diff, double mass, double r3);
};

class Octant;

// A pool of octants in one aligned block, handed out in order and all given back
// at once, so a simulation step allocates nothing.
class OctreeMemoryManager {
 public:
  explicit OctreeMemoryManager(size_t max_num_instances);
  ~OctreeMemoryManager();
  OctreeMemoryManager(const OctreeMemoryManager&) = delete;
  OctreeMemoryManager& operator=(const OctreeMemoryManager&) = delete;

  // The next octant, zeroed but for its manager. Running out of octants is a
  // sizing error of the caller and stops the process.
  Octant* get_new_octant_instance();
  // Gives every octant back.
  void destroy_all_instances();

  size_t num_instances() const { return num_instances_; }
  size_t max_num_instances() const { return max_num_instances_; }

 private:
  Octant* block_;
  Octant* next_;
  size_t num_instances_;
  size_t max_num_instances_;
};

// One cube of the octree, covering min <= p < max on each axis. Children, in
// order, take the (x, y, z) halves (+,+,+), (-,+,+), (-,-,+), (+,-,+), (+,+,-),
// (-,+,-), (-,-,-), (+,-,-), where + is the upper half; they tile the cell.
class Octant {
 public:
  explicit Octant(OctreeMemoryManager* manager);

  // Side lengths on all axes must agree within 1e-8 (a cube); anything else is
  // a programming error and stops the process.
  void set_bounds(double x_min, double y_min, double z_min, double x_max, double y_max,
                  double z_max, double min_size);

  // Adds a body to the cell (a merged body is ignored). Answers false, changing
  // nothing, when the body's position lies outside the cell (or is not a
  // number): the caller leaves that body out of the tree.
  bool add(Body* body);
  // Takes eight children from the pool.
  void divide_octant();
  // Adds the tree's force on body b: a cell with children opens when
  // side^2 >= r^2 theta^2, else acts as one mass; a leaf acts with its body's
  // mass unless that body is b.
  void add_force_to_body(Body* b, double theta_squared) const;

  // The first child whose cell holds the point; null when none does or the cell
  // has no children.
  Octant* get_child_octant_for_point(const double* point) const;
  bool is_point_in_octant(const double* point) const;
  void set_mass_centre(const double* centre);
  void set_m_times_mc(const double* m_times_mc);
  void add_to_m_times_mc(const double* m_times_mc);

  Body* body() const { return body_; }
  double mass() const { return mass_; }
  const double* mass_centre() const { return mass_centre_; }
  Octant* child(int i) const { return children_[i]; }
  bool has_children() const { return children_[0] != nullptr; }
  double side_length() const { return side_length_; }
  const double* min_corner() const { return min_; }
  const double* max_corner() const { return max_; }

 private:
  void add_body_to_empty_leaf(Body* body);
  void add_body_to_internal_node(Body* body);
  void merge_body_with_nonempty_leaf(Body* body);
  void divide_octant_and_add_body(Body* body);
  // Attraction of a mass at centre on b.
  static void pull(Body* b, const double* centre, double mass);

  OctreeMemoryManager* manager_;
  Body* body_;  // the body of a leaf, null otherwise
  double side_length_;
  double mass_;
  double mass_centre_[3];
  Octant* children_[8];
  double min_[3];
  double centre_[3];
  double max_[3];
  double m_times_mc_[3];
  double min_size_;
};

class BarnesHutNBodySimulator {
 public:
  BarnesHutNBodySimulator();
  ~BarnesHutNBodySimulator();
  BarnesHutNBodySimulator(BarnesHutNBodySimulator&&) noexcept;
  BarnesHutNBodySimulator& operator=(BarnesHutNBodySimulator&&) noexcept;

  // Borrows count bodies (they must outlive the simulator's use) and creates a
  // pool of pool_size octants, replacing any previous pool.
  void init(Body* bodies, size_t count, size_t pool_size, double box_min, double box_max,
            double min_size, double theta, double dt);

  void run_simulation(size_t steps);
  void simulation_step();
  void build_octree();
  void compute_forces();
  void update_positions();
  void delete_octree();
  // Wraps each coordinate once into the box (x = -1 becomes 49 in 0..50).
  void enforce_periodic_boundary(double* position) const;

  const Octant* root() const { return root_; }
  const OctreeMemoryManager* pool() const { return pool_.get(); }
  // Bodies left out of the last tree because they were outside the box.
  size_t bodies_outside() const { return bodies_outside_; }

 private:
  std::unique_ptr<OctreeMemoryManager> pool_;
  Body* bodies_;
  size_t count_;
  Octant* root_;
  double box_min_;
  double box_max_;
  double min_size_;
  double theta_;
  double dt_;
  size_t bodies_outside_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_SIMULATION_NBODY_H_
