// Factory table lookups. The lookups are exact: no fallback from one section to
// another and no default factory.
#include "quillmark/factory_table.h"

#include "base/logging.h"
#include "quillmark/metadata.h"

namespace quillmark {
namespace {

// Builds the WorkloadUnavailable text. A workload with no metadata name shows as "#" plus its id.
// For example, section 5 and workload 12304 give "workload #12304 (12304) for section 5 is not
// available in this build".
std::string unavailable_text(int section, int workload) {
  std::string name = Metadata::workload_name(static_cast<WorkloadType>(workload));
  if (name.empty()) name = "#" + std::to_string(workload);
  return "workload " + name + " (" + std::to_string(workload) + ") for section " +
         std::to_string(section) + " is not available in this build";
}

}  // namespace

WorkloadUnavailable::WorkloadUnavailable(int section, int workload)
    : std::runtime_error(unavailable_text(section, workload)),
      section_(section),
      workload_(workload) {}

// Rows are copied into the maps. A null factory, or a compute row outside the compute sections,
// fails the check. A repeated key is not rejected: the later row replaces the earlier one.
FactoryTable::FactoryTable(const std::vector<CPUFactoryRow>& cpu,
                           const std::vector<ComputeFactoryRow>& compute) {
  for (const CPUFactoryRow& row : cpu) {
    QM_CHECK(row.factory != nullptr);
    // Keyed by workload alone, so one CPU row answers for both CPU sections; the factory receives
    // the section only when called.
    cpu_[row.workload] = Entry{row.factory, row.built};
  }
  for (const ComputeFactoryRow& row : compute) {
    QM_CHECK(row.factory != nullptr);
    QM_CHECK(is_compute_section(row.section));
    compute_[{row.section, row.workload}] = Entry{row.factory, row.built};
  }
}

const FactoryTable& FactoryTable::instance() {
  // A function-local static, so the row lists are read once, on the first call.
  static const FactoryTable table(detail::program_cpu_factory_rows(),
                                  detail::program_compute_factory_rows());
  return table;
}

const FactoryTable::Entry* FactoryTable::find(int section, int workload) const {
  // A section in neither range gives null, just as a pair without a row does.
  if (is_cpu_section(section)) {
    auto it = cpu_.find(workload);
    return it == cpu_.end() ? nullptr : &it->second;
  }
  if (is_compute_section(section)) {
    auto it = compute_.find({section, workload});
    return it == compute_.end() ? nullptr : &it->second;
  }
  return nullptr;
}

WorkloadFactory FactoryTable::factory(int section, int workload) const {
  const Entry* entry = find(section, workload);
  return entry == nullptr ? nullptr : entry->factory;
}

bool FactoryTable::is_built(int section, int workload) const {
  const Entry* entry = find(section, workload);
  return entry != nullptr && entry->built;
}

}  // namespace quillmark
