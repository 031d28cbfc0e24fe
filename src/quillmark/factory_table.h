// The factory tables through which the backend creates a workload object from a
// section and a workload id: one table for the CPU sections (the factory builds
// the single-core or multi-core form from the section it is given) and one keyed
// by (compute section, workload). Every catalogue row is present; a row whose
// workload is not built into this program has a factory that throws
// WorkloadUnavailable and is marked unbuilt, so the catalogue never offers it.
// The program's rows are listed in factory_rows.cc.
#ifndef QUILLMARK_FACTORY_TABLE_H_
#define QUILLMARK_FACTORY_TABLE_H_

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "quillmark/catalogue.h"
#include "quillmark/options.h"

namespace quillmark {

class Workload;

// Creates a new workload and hands it to the caller. Whatever the constructor
// throws reaches the caller. Every workload class declares its factory as
//   static std::unique_ptr<Workload> factory(SectionType section,
//                                            const WorkloadOptions* options);
using WorkloadFactory = std::unique_ptr<Workload> (*)(SectionType section,
                                                      const WorkloadOptions* options);

struct CPUFactoryRow {
  int workload;             // WorkloadType
  WorkloadFactory factory;  // never null
  bool built;               // false: the factory only throws WorkloadUnavailable
};

struct ComputeFactoryRow {
  int section;  // SectionType, 4 to 9
  int workload;
  WorkloadFactory factory;
  bool built;
};

// Thrown by the factory of a workload this program was built without.
class WorkloadUnavailable : public std::runtime_error {
 public:
  WorkloadUnavailable(int section, int workload);
  int section() const { return section_; }
  int workload() const { return workload_; }

 private:
  int section_;
  int workload_;
};

class FactoryTable {
 public:
  FactoryTable(const std::vector<CPUFactoryRow>& cpu,
               const std::vector<ComputeFactoryRow>& compute);

  // The program's tables, built once on first use (thread-safe).
  static const FactoryTable& instance();

  // The factory for the pair: the CPU table for sections 1 and 2, the compute
  // table for 4 to 9; null when there is no row. An unbuilt row's factory is
  // returned too (it throws WorkloadUnavailable): test is_built before calling.
  WorkloadFactory factory(int section, int workload) const;
  // Whether the pair has a row whose workload is built into this program.
  bool is_built(int section, int workload) const;

  size_t cpu_row_count() const { return cpu_.size(); }
  size_t compute_row_count() const { return compute_.size(); }

 private:
  struct Entry {
    WorkloadFactory factory;
    bool built;
  };
  const Entry* find(int section, int workload) const;

  std::map<int, Entry> cpu_;
  std::map<std::pair<int, int>, Entry> compute_;
};

namespace detail {

// The placeholder factory of an unbuilt row. `Section` is 0 for the CPU table.
template <int Section, int Id>
std::unique_ptr<Workload> unbuilt_factory(SectionType section, const WorkloadOptions* /*options*/) {
  throw WorkloadUnavailable(Section == 0 ? static_cast<int>(section) : Section, Id);
}

// The rows of this program (factory_rows.cc).
const std::vector<CPUFactoryRow>& program_cpu_factory_rows();
const std::vector<ComputeFactoryRow>& program_compute_factory_rows();

}  // namespace detail

// The row of a workload this program does not carry yet.
#define QM_UNBUILT_CPU_ROW(id) \
  ::quillmark::CPUFactoryRow { id, &::quillmark::detail::unbuilt_factory<0, id>, false }
#define QM_UNBUILT_COMPUTE_ROW(section, id)                                \
  ::quillmark::ComputeFactoryRow {                                         \
    section, id, &::quillmark::detail::unbuilt_factory<section, id>, false \
  }

}  // namespace quillmark

#endif  // QUILLMARK_FACTORY_TABLE_H_
