// StringTable: every text shown to a user, by key, from the localisation file
// "l10n/en.json" of the asset archive. A text may hold the placeholders "$1" to
// "$4" (the four arguments of get_string) and "$$" (one "$"). One table exists
// per process, built on first use; afterwards it is only read, so lookups from
// any thread need no lock (a lookup of a missing key does not change it).
//
// The table and the asset registry lean on each other: the table loads its file
// from the registry, and a registry whose archive fails to load reports the text
// of "error_asset_load" from the table. While a table is being built on a thread,
// the registry does not ask for that text on the same thread (it uses a plain
// English text instead), so neither construction can wait on the other.
#ifndef BASE_STRING_TABLE_H_
#define BASE_STRING_TABLE_H_

#include <map>
#include <string>

class AssetManager;

class StringTable {
 public:
  // The process-wide table, built on the first call (concurrent first callers
  // wait for one construction). A first call whose construction throws (a
  // damaged language file, an archive that fails to load) passes the exception
  // on and leaves the table unbuilt, so a later call builds it again.
  static StringTable* instance();

  // An empty table, then load_language("l10n/en.json") from the process registry.
  StringTable();
  // A table of the given texts, nothing loaded (for tests and tools).
  explicit StringTable(std::map<std::string, std::string> texts);

  // Merges the localisation file asset_name of the process registry (or of
  // registry) into the table, overwriting keys it already has. False, table
  // unchanged, when there is no such asset. Throws std::runtime_error for text
  // that is not a JSON object or a member that is neither a string nor null
  // (members before it stay merged).
  bool load_language(const std::string& asset_name);
  bool load_language(const std::string& asset_name, AssetManager* registry);

  // Loads "l10n/<lang>.json", or "l10n/en.json" when that does not exist, and
  // answers that load's result.
  bool set_language(const std::string& lang);

  // Merges one localisation object given as JSON text (as load_language does).
  void merge_json(const std::string& text);

  // The text of key with "$1".."$4" replaced by a1..a4 and "$$" by "$". An
  // inserted argument is not scanned again; a "$" at the very end is dropped; a
  // "$" before any other byte stays as it is. A missing key gives "".
  std::string get_string(const std::string& key, const std::string& a1, const std::string& a2,
                         const std::string& a3, const std::string& a4) const;
  // The same with wide arguments; each byte of the text becomes one wide
  // character of its value as a signed char.
  std::wstring get_wstring(const std::string& key, const std::wstring& a1, const std::wstring& a2,
                           const std::wstring& a3, const std::wstring& a4) const;

  // Whether the key has a text (empty texts included).
  bool has_key(const std::string& key) const { return texts_.count(key) != 0; }
  size_t size() const { return texts_.size(); }

  // True while a StringTable constructor runs on the calling thread.
  static bool is_building_on_this_thread();

 private:
  std::map<std::string, std::string> texts_;
};

#endif  // BASE_STRING_TABLE_H_
