// The metadata tables. The localised tables look their texts up once, when they
// are built, and hold the texts from then on.
#include "quillmark/metadata.h"

#include <map>
#include <stdexcept>

#include "base/string_table.h"
#include "quillmark/workload/workload.h"

namespace quillmark {
namespace {

// Looks the key up in the process string table with every further argument empty. It is used only
// while the tables below are being built.
std::string localised(const std::string& key) {
  return StringTable::instance()->get_string(key, "", "", "", "");
}

const std::map<int, WorkloadInformation>& workload_table() {
  // Initialised on the first call (C++ static initialisation is thread-safe) and never changed
  // afterwards, so pointers into it stay valid for the whole process.
  static const std::map<int, WorkloadInformation> table = {
      {101, {"AES", kPrefixGiga}},
      {201, {"LZMA", kPrefixMega}},
      {202, {"JPEG", kPrefixMega}},
      {203, {"Sobel", kPrefixMega}},
      {204, {"Canny", kPrefixMega}},
      {205, {"Lua", kPrefixMega}},
      {206, {"Dijkstra", kPrefixMega}},
      {207, {"SQLite", kPrefixKilo}},
      {208, {"HTML5 Parse", kPrefixKilo}},
      {209, {"HTML5 DOM", kPrefixKilo}},
      {210, {"Histogram Equalization", kPrefixMega}},
      {211, {"PDF Rendering", kPrefixKilo}},
      {212, {"LLVM", kPrefixKilo}},
      {213, {"Camera", kPrefixNone}},
      {214, {"Grayscale", kPrefixNone}},
      {301, {"SGEMM", kPrefixGiga}},
      {302, {"SFFT", kPrefixGiga}},
      {303, {"N-Body Physics", kPrefixMega}},
      {304, {"Ray Tracing", kPrefixMega}},
      {305, {"Rigid Body Physics", kPrefixNone}},
      {306, {"HDR", kPrefixNone}},
      {307, {"Gaussian Blur", kPrefixNone}},
      {308, {"Speech Recognition", kPrefixNone}},
      {309, {"Face Detection", kPrefixMega}},
      {310, {"RAW", kPrefixNone}},
      {311, {"Depth of Field", kPrefixNone}},
      {312, {"Particle Physics", kPrefixNone}},
      {401, {"Memory Copy", kPrefixGiga}},
      {402, {"Memory Latency", kPrefixNone}},
      {403, {"Memory Bandwidth", kPrefixGiga}},
  };
  return table;
}

const std::map<int, SubsectionInformation>& subsection_table() {
  // The four weights add to 1.0 (0.05 + 0.45 + 0.30 + 0.20). The names are whatever
  // StringTable::instance() returns at this first call.
  static const std::map<int, SubsectionInformation> table = {
      {kSubsectionCrypto, {localised("subsection_crypto"), 0.05}},
      {kSubsectionInteger, {localised("subsection_integer"), 0.45}},
      {kSubsectionFloatingPoint, {localised("subsection_floating_point"), 0.30}},
      {kSubsectionMemory, {localised("subsection_memory"), 0.20}},
  };
  return table;
}

SectionInformation section_row(const std::string& key) {
  // Two lookups per section: the key itself and the key with "_description" appended, e.g.
  // "section_cuda" and "section_cuda_description".
  return {localised(key), localised(key + "_description")};
}

const std::map<int, SectionInformation>& section_table() {
  static const std::map<int, SectionInformation> table = {
      {kSectionSingleCore, section_row("section_singlecore")},
      {kSectionMultiCore, section_row("section_multicore")},
      {kSectionOpenCL, section_row("section_opencl")},
      {kSectionCUDA, section_row("section_cuda")},
      {kSectionRenderScript, section_row("section_renderscript")},
      {kSectionMetal, section_row("section_metal")},
      {kSectionOpenGL, section_row("section_opengl")},
  };
  return table;
}

template <typename Map>
const typename Map::mapped_type* row(const Map& map, int id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

std::string Metadata::workload_name(WorkloadType workload) {
  // The enum converts to the int key. A value outside the table gives the empty name, which
  // unavailable_text turns into "#" plus the id.
  const WorkloadInformation* info = row(workload_table(), workload);
  return info == nullptr ? std::string() : info->name;
}

SIPrefix Metadata::workload_si_prefix(WorkloadType workload) {
  const WorkloadInformation* info = row(workload_table(), workload);
  return info == nullptr ? kPrefixNone : info->si_prefix;
}

std::string Metadata::subsection_name(SubsectionType subsection) {
  const SubsectionInformation* info = row(subsection_table(), subsection);
  return info == nullptr ? std::string() : info->name;
}

double Metadata::subsection_weight(SubsectionType subsection) {
  const SubsectionInformation* info = row(subsection_table(), subsection);
  // An unknown subsection weighs 0.0, so it adds nothing to any sum of weights.
  return info == nullptr ? 0.0 : info->weight;
}

std::string Metadata::section_name(SectionType section) {
  const SectionInformation* info = row(section_table(), section);
  return info == nullptr ? std::string() : info->name;
}

std::string Metadata::section_description(SectionType section) {
  const SectionInformation* info = row(section_table(), section);
  return info == nullptr ? std::string() : info->description;
}

WorkloadFactory Metadata::workload_factory(SectionType section, WorkloadType workload) {
  // Both factory lookups go through the shared FactoryTable, so whichever is called first builds
  // it from the program's rows.
  return FactoryTable::instance().factory(section, workload);
}

bool Metadata::is_workload_built(SectionType section, WorkloadType workload) {
  return FactoryTable::instance().is_built(section, workload);
}

std::unique_ptr<Workload> create_workload(SectionType section, WorkloadType workload,
                                          const WorkloadOptions* options) {
  WorkloadFactory factory = Metadata::workload_factory(section, workload);
  // Null only when the pair has no row at all. An unbuilt row does have a factory, so it reaches
  // the call below, which throws WorkloadUnavailable. For workload 999 in section 1 this text
  // reads "no workload 999 in section 1".
  if (factory == nullptr) {
    throw std::invalid_argument("no workload " + std::to_string(workload) + " in section " +
                                std::to_string(section));
  }
  return factory(section, options);
}

}  // namespace quillmark
