// The document classes built into this program, one per DocumentType. Reading a
// document of a type listed here makes that class; a type whose class this build
// does not carry reads as an unknown type (Document::create gives null with its
// ERROR line). A new document class enters here with its type.
#include "quillmark/document/battery_document.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/document.h"
#include "quillmark/document/section_document.h"
#include "quillmark/document/stress_document.h"
#include "quillmark/document/thermal_document.h"

namespace quillmark {
namespace internal {

Document::Factory builtin_document_factory(DocumentType type) {
  switch (type) {
    case kDocumentTypeCPUBenchmark:
      return &Document::make<CPUBenchmarkDocument>;
    case kDocumentTypeComputeBenchmark:
      return &Document::make<ComputeBenchmarkDocument>;
    case kDocumentTypeWorkload:
      return &Document::make<WorkloadDocument>;
    case kDocumentTypeSection:
      return &Document::make<SectionDocument>;
    case kDocumentTypeStress:
      return &Document::make<StressDocument>;
    case kDocumentTypeBattery:
      return &Document::make<BatteryDocument>;
    case kDocumentTypeThermal:
      return &Document::make<ThermalDocument>;
    default:
      return nullptr;
  }
}

}  // namespace internal
}  // namespace quillmark
