// The HTML5 Parse workload.
#include "quillmark/workload/text/html5_parse_workload.h"

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "quillmark/dom/gumbo_page.h"

namespace quillmark {

const char kHTML5ParseAsset[] =
    "workload/wikipedia_List_of_city_nicknames_in_the_United_States_1432843514.html";

std::unique_ptr<Workload> HTML5ParseWorkload::factory(SectionType section,
                                                      const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new HTML5ParseWorkload(section, options));
}

// Reads the asset's whole text once; every worker parses this one string, and nothing writes to it
// after construction.
HTML5ParseWorkload::HTML5ParseWorkload(SectionType section, const WorkloadOptions* options,
                                       const std::string& asset)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      html_(AssetManager::find_file(asset)->string()) {}

// The page is built and destroyed inside the call, so each call times one full parse and its
// release; c_str() hands the parser the text only up to its first NUL byte.
void HTML5ParseWorkload::worker(int /*tid*/) { GumboPage page(html_.c_str()); }

uint64_t HTML5ParseWorkload::compute_work() const {
  // For example, a 500,000-byte page with 4 workers counts 2,000,000 bytes.
  return static_cast<uint64_t>(html_.size()) * static_cast<uint64_t>(workers());
}

}  // namespace quillmark
