// Metadata: the names and numbers attached to the catalogue's ids — each
// workload's display name and rate prefix, each CPU subsection's localised name
// and score weight, each section's localised name and description — and the
// factory lookup through which the backend creates workloads. Every table is a
// process-wide constant built on first use; lookups of an id without a row give
// the empty value and never throw.
#ifndef QUILLMARK_METADATA_H_
#define QUILLMARK_METADATA_H_

#include <memory>
#include <string>

#include "quillmark/catalogue.h"
#include "quillmark/factory_table.h"
#include "quillmark/options.h"
#include "quillmark/units.h"

namespace quillmark {

struct WorkloadInformation {
  std::string name;  // plain display name, not localised
  SIPrefix si_prefix;
};

struct SubsectionInformation {
  std::string name;  // localised
  double weight;     // share of the CPU score; the four add up to 1
};

struct SectionInformation {
  std::string name;         // localised
  std::string description;  // localised
};

class Metadata {
 public:
  Metadata() = delete;

  // "" / kPrefixNone for an id without a row (12304 has none).
  static std::string workload_name(WorkloadType workload);
  static SIPrefix workload_si_prefix(WorkloadType workload);

  // "" / 0.0 for an id without a row.
  static std::string subsection_name(SubsectionType subsection);
  static double subsection_weight(SubsectionType subsection);

  // "" for an id without a row (3 and 9 have none).
  static std::string section_name(SectionType section);
  static std::string section_description(SectionType section);

  // The factory for the pair, or null. A workload not built into this program
  // has a factory that throws WorkloadUnavailable; is_workload_built tells.
  static WorkloadFactory workload_factory(SectionType section, WorkloadType workload);
  static bool is_workload_built(SectionType section, WorkloadType workload);
};

// Creates the workload through its factory. Throws std::invalid_argument for a
// pair without a factory, WorkloadUnavailable for one not built into this
// program, and whatever the workload's constructor throws.
std::unique_ptr<Workload> create_workload(SectionType section, WorkloadType workload,
                                          const WorkloadOptions* options);

}  // namespace quillmark

#endif  // QUILLMARK_METADATA_H_
