// The asset registry: keys, lookups with lazy expansion, and the one-time load of
// the process registry.
#include "base/asset_manager.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "base/asset_archive.h"
#include "base/file_asset.h"
#include "base/image_asset.h"
#include "base/logging.h"
#include "base/parallel_check.h"
#include "base/string_table.h"
#include "base/string_util.h"

namespace {

// Shown when the localised text of a failed load is not available (the table's
// texts live in the archive that failed).
constexpr char kLoadErrorFallback[] =
    "The program's data file quillmark.qmar is missing or damaged. Please reinstall Quillmark.";

std::atomic<AssetManager*> g_registry{nullptr};

std::mutex& creation_mutex() {
  static std::mutex mutex;
  return mutex;
}

std::string key_of(const std::string& type_identifier, const std::string& name) {
  return type_identifier + ":" + downcase(name);
}

// The text for a failed load. Runs after the registry is published and its
// creation lock released, and never re-enters the string table's construction.
std::string load_error_text() {
  std::string text;
  if (!StringTable::is_building_on_this_thread()) {
    try {
      text = StringTable::instance()->get_string("error_asset_load", "", "", "", "");
    } catch (const std::exception&) {
      // The table's own file is damaged; the plain text below still says what failed.
    }
  }
  return text.empty() ? kLoadErrorFallback : text;
}

// The one wording of a damaged entry, for lookups and the whole-archive check.
std::string damaged_entry_text(const FileAsset& file, const std::string& why) {
  return "Entry \"" + file.name() + "\" of archive " + file.archive() + " is damaged: " + why + ".";
}

}  // namespace

const char AssetManager::kArchiveName[] = "quillmark.qmar";

AssetManager::AssetManager() = default;
AssetManager::~AssetManager() = default;

AssetManager* AssetManager::instance() {
  AssetManager* registry = g_registry.load(std::memory_order_acquire);
  if (registry) return registry;

  bool loaded;
  std::string cause;  // set when the archive is sound but could not be opened
  {
    std::lock_guard<std::mutex> lock(creation_mutex());
    registry = g_registry.load(std::memory_order_relaxed);
    if (registry) return registry;
    // The process registry lives until the process ends; it is never deleted so
    // that assets stay valid for code running during exit.
    auto fresh = std::make_unique<AssetManager>();
    loaded = AssetArchive::load(kArchiveName, fresh.get(), &cause);
    registry = fresh.release();
    g_registry.store(registry, std::memory_order_release);
  }
  if (!loaded) {
    // The archive's own text calls it missing or damaged; a limit on open
    // files is neither, and is named instead.
    if (!cause.empty()) {
      QM_LOG(kError) << cause;
      throw std::runtime_error(cause);
    }
    std::string text = load_error_text();
    QM_LOG(kError) << text;
    throw std::runtime_error(text);
  }
  return registry;
}

bool AssetManager::initialize_assets() { return AssetArchive::load(kArchiveName, this); }

bool AssetManager::has_asset_archive(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::find(archives_.begin(), archives_.end(), name) != archives_.end();
}

void AssetManager::add_asset_archive(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (std::find(archives_.begin(), archives_.end(), name) == archives_.end()) {
    archives_.push_back(name);
  }
}

bool AssetManager::add_asset(const std::string& name, std::unique_ptr<Asset> asset) {
  std::string key = key_of(asset->type_identifier(), name);
  std::lock_guard<std::mutex> lock(mutex_);
  // A refused asset goes when `asset` does.
  return assets_.try_emplace(std::move(key), std::move(asset)).second;
}

bool AssetManager::has_file(const std::string& name) const {
  std::string key = key_of(FileAsset::static_type_identifier(), name);
  std::lock_guard<std::mutex> lock(mutex_);
  return assets_.count(key) != 0;
}

bool AssetManager::has_image(const std::string& name) const {
  std::string key = key_of(ImageAsset::static_type_identifier(), name);
  std::lock_guard<std::mutex> lock(mutex_);
  return assets_.count(key) != 0;
}

FileAsset* AssetManager::get_file(const std::string& name) {
  std::string key = key_of(FileAsset::static_type_identifier(), name);
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = assets_.find(key);
  if (it == assets_.end()) {
    std::string message = "Unable to find asset \"" + key + "\".";
    QM_LOG(kError) << message;
    throw std::runtime_error(message);
  }
  if (it->second->type() != kAssetTypeFile) {
    throw std::runtime_error("Incorrect asset type; expecting kAssetTypeFile");
  }
  auto* file = static_cast<FileAsset*>(it->second.get());
  if (file->is_compressed() && !file->uncompress()) {
    QM_LOG(kError) << "Entry \"" << file->name() << "\" of archive " << file->archive() << ": "
                   << file->error() << ".";
    std::string message = "Unable to decompress asset \"" + name + "\".";
    QM_LOG(kError) << message;
    throw std::runtime_error(message);
  }
  if (!file->verified() && !file->verify()) {
    std::string message = damaged_entry_text(*file, file->error());
    QM_LOG(kError) << message;
    throw std::runtime_error(message);
  }
  return file;
}

bool AssetManager::verify_entries(std::string* problem, unsigned threads) {
  std::vector<const FileAsset*> files;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : assets_) {
      if (entry.second->type() == kAssetTypeFile) {
        files.push_back(static_cast<const FileAsset*>(entry.second.get()));
      }
    }
  }
  // The costliest entries start first, so no thread is left with a large one
  // at the end. Expanding bzip2 costs about twice per stored byte what it does
  // per expanded byte; a plain entry is only hashed. The sizes come from the
  // directory and never change.
  auto cost = [](const FileAsset* file) -> uint64_t {
    if (file->size() == file->stored_size()) return file->size() / 32;
    return uint64_t{2} * file->stored_size() + file->size();
  };
  std::vector<size_t> order(files.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return cost(files[a]) > cost(files[b]); });

  // Assets are never removed, but a lookup may expand one meanwhile: each is
  // copied under the lock and checked outside it, so lookups never wait for
  // more than a copy. Each thread holds one entry's copy and expansion at a
  // time, and they go as soon as that entry is checked.
  const base::CheckOutcome outcome = base::first_failure(
      files.size(),
      [&](size_t i) -> std::string {
        std::unique_ptr<FileAsset> copy;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          if (files[i]->verified()) return "";
          copy = files[i]->copy();
        }
        const std::string why = copy->content_problem();
        return why.empty() ? why : damaged_entry_text(*copy, why);
      },
      threads, order);
  if (!outcome.passed) *problem = outcome.why;
  return outcome.passed;
}

Image<unsigned char>* AssetManager::get_image(const std::string& name) {
  std::string key = key_of(ImageAsset::static_type_identifier(), name);
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = assets_.find(key);
  if (it == assets_.end()) {
    std::string message = "Unable to find asset \"" + key + "\".";
    QM_LOG(kError) << message;
    throw std::runtime_error(message);
  }
  if (it->second->type() != kAssetTypeImage) {
    throw std::runtime_error("Incorrect asset type; expecting kAssetTypeImage");
  }
  return static_cast<ImageAsset*>(it->second.get())->image();
}

std::vector<std::string> AssetManager::file_names() const {
  std::vector<std::string> names;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& entry : assets_) {
    if (entry.second->type() == kAssetTypeFile) names.push_back(entry.second->name());
  }
  return names;
}

bool AssetManager::add(const std::string& name, std::unique_ptr<Asset> asset) {
  return instance()->add_asset(name, std::move(asset));
}

bool AssetManager::add(const std::string& name, std::unique_ptr<Image<unsigned char>> image) {
  return instance()->add_asset(name, std::make_unique<ImageAsset>(name, std::move(image)));
}

bool AssetManager::file_exists(const std::string& name) { return instance()->has_file(name); }

bool AssetManager::image_exists(const std::string& name) { return instance()->has_image(name); }

FileAsset* AssetManager::find_file(const std::string& name) { return instance()->get_file(name); }

Image<unsigned char>* AssetManager::find_image(const std::string& name) {
  return instance()->get_image(name);
}

FileAsset* AssetManager::search_file(const std::string& name) {
  return file_exists(name) ? find_file(name) : nullptr;
}

Image<unsigned char>* AssetManager::search_image(const std::string& name) {
  return image_exists(name) ? find_image(name) : nullptr;
}
