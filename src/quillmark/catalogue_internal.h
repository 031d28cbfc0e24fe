// The pieces behind section_ids and runnable_workload_ids, split so that tests
// can feed them a probe result and a factory table of their own.
#ifndef QUILLMARK_CATALOGUE_INTERNAL_H_
#define QUILLMARK_CATALOGUE_INTERNAL_H_

#include <set>

namespace quillmark {

class FactoryTable;

namespace detail {

// The sections the compute runtime says this machine can run (1 and 2 always),
// before any look at which workloads are built.
std::set<int> probed_section_ids();

// The probed sections that have at least one runnable workload in `table`.
std::set<int> runnable_sections(const std::set<int>& probed, const FactoryTable& table);

// The section's listed workloads that `table` has built; empty for a section
// outside the catalogue.
std::set<int> runnable_workload_ids(int section, const FactoryTable& table);

}  // namespace detail
}  // namespace quillmark

#endif  // QUILLMARK_CATALOGUE_INTERNAL_H_
