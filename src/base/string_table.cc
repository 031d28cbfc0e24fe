// The string table: loading localisation files and completing texts.
#include "base/string_table.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/json.h"
#include "base/logging.h"

namespace {

constexpr char kDefaultLanguageFile[] = "l10n/en.json";

std::atomic<StringTable*> g_table{nullptr};

std::mutex& table_mutex() {
  static std::mutex mutex;
  return mutex;
}

thread_local int t_building = 0;

// Marks the calling thread as building a table for the constructor's duration.
class BuildingScope {
 public:
  BuildingScope() { ++t_building; }
  ~BuildingScope() { --t_building; }
  BuildingScope(const BuildingScope&) = delete;
  BuildingScope& operator=(const BuildingScope&) = delete;
};

// One pass over text, copying bytes and expanding placeholders; the result is
// reserved once for the text and all four arguments.
template <typename String>
String complete(const std::string& text, const String& a1, const String& a2, const String& a3,
                const String& a4) {
  String out;
  out.reserve(text.size() + a1.size() + a2.size() + a3.size() + a4.size());
  using Char = typename String::value_type;
  auto as_char = [](char c) { return static_cast<Char>(static_cast<signed char>(c)); };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '$') {
      out.push_back(as_char(c));
      continue;
    }
    if (i + 1 == text.size()) break;  // a trailing "$" is dropped
    char next = text[i + 1];
    switch (next) {
      case '$':
        out.push_back(as_char('$'));
        break;
      case '1':
        out.append(a1);
        break;
      case '2':
        out.append(a2);
        break;
      case '3':
        out.append(a3);
        break;
      case '4':
        out.append(a4);
        break;
      default:
        // Not a placeholder: keep both bytes so the text shows what it says.
        out.push_back(as_char('$'));
        out.push_back(as_char(next));
        break;
    }
    ++i;
  }
  return out;
}

}  // namespace

StringTable* StringTable::instance() {
  StringTable* table = g_table.load(std::memory_order_acquire);
  if (table) return table;
  // Re-entering from this thread's own construction would wait on itself.
  QM_CHECK(!is_building_on_this_thread());
  std::lock_guard<std::mutex> lock(table_mutex());
  table = g_table.load(std::memory_order_relaxed);
  if (table) return table;
  // Lives until the process ends, so lookups made during exit stay valid.
  table = std::make_unique<StringTable>().release();
  g_table.store(table, std::memory_order_release);
  return table;
}

StringTable::StringTable() {
  BuildingScope building;
  load_language(kDefaultLanguageFile);
}

StringTable::StringTable(std::map<std::string, std::string> texts) : texts_(std::move(texts)) {}

bool StringTable::is_building_on_this_thread() { return t_building > 0; }

bool StringTable::load_language(const std::string& asset_name) {
  if (!AssetManager::file_exists(asset_name)) return false;
  merge_json(AssetManager::find_file(asset_name)->string());
  return true;
}

bool StringTable::load_language(const std::string& asset_name, AssetManager* registry) {
  if (!registry->has_file(asset_name)) return false;
  merge_json(registry->get_file(asset_name)->string());
  return true;
}

bool StringTable::set_language(const std::string& lang) {
  std::string name = "l10n/" + lang + ".json";
  if (!AssetManager::file_exists(name)) name = kDefaultLanguageFile;
  return load_language(name);
}

void StringTable::merge_json(const std::string& text) {
  json::Object object;
  object.parse(text);
  for (const std::string& key : object.keys()) {
    texts_[key] = object.value(key).get<std::string>();
  }
}

std::string StringTable::get_string(const std::string& key, const std::string& a1,
                                    const std::string& a2, const std::string& a3,
                                    const std::string& a4) const {
  auto it = texts_.find(key);
  if (it == texts_.end()) return std::string();
  return complete(it->second, a1, a2, a3, a4);
}

std::wstring StringTable::get_wstring(const std::string& key, const std::wstring& a1,
                                      const std::wstring& a2, const std::wstring& a3,
                                      const std::wstring& a4) const {
  auto it = texts_.find(key);
  if (it == texts_.end()) return std::wstring();
  return complete(it->second, a1, a2, a3, a4);
}
