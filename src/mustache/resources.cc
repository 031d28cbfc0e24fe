// The archive-backed source of partials and localised texts, and the base of
// every source. See resources.h.
#include "mustache/resources.h"

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/string_table.h"

namespace mustache {

Resources::~Resources() = default;

std::string ArchiveResources::partial_text(const std::string& name) const {
  return AssetManager::find_file(name)->string();
}

std::string ArchiveResources::localized_text(const std::string& key) const {
  return StringTable::instance()->get_string(key, "", "", "", "");
}

const Resources& archive_resources() {
  static const ArchiveResources resources;
  return resources;
}

}  // namespace mustache
