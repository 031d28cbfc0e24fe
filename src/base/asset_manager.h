// AssetManager: the process-wide registry of assets. On first use it loads the
// archive "quillmark.qmar" (found beside the program, else in the resource
// directory) and registers every entry as a FileAsset under the key "file:" plus
// its lower-case name, so lookups ignore ASCII case. Returned assets live as long
// as the process; a compressed entry is expanded the first time it is asked for.
//
// First-use rule: the registry is published only once its archive has been read,
// so threads that call instance() while another thread loads it wait for the
// load and never see a half-filled registry. A failed load is reported once (to
// the caller that triggered it) and not retried; later calls answer from what was
// loaded. The load-failure text comes from the string table, which itself loads
// from this registry: the text is fetched after the registry is published, and
// not at all while the table is being built on this thread, so neither can wait
// on the other.
//
// Tests and tools may also build their own registry and fill it with
// AssetArchive::load_path or load_memory; the member functions then answer for
// that registry alone.
#ifndef BASE_ASSET_MANAGER_H_
#define BASE_ASSET_MANAGER_H_

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/asset.h"

class FileAsset;
template <typename T>
class Image;

class AssetManager {
 public:
  // The archive every program reads.
  static const char kArchiveName[];

  // An empty registry (the process registry is made by instance()).
  AssetManager();
  ~AssetManager();

  AssetManager(const AssetManager&) = delete;
  AssetManager& operator=(const AssetManager&) = delete;

  // The process registry, loaded on the first call. Throws std::runtime_error
  // with the text of "error_asset_load" (logged at ERROR) when that first load
  // fails; when the archive could not be opened for a limit on open files, with
  // a text naming that limit instead.
  static AssetManager* instance();

  // Loads kArchiveName into this registry.
  bool initialize_assets();

  // Whether the archive called name was loaded (exact comparison).
  bool has_asset_archive(const std::string& name) const;
  // Records name as loaded (once).
  void add_asset_archive(const std::string& name);

  // Process registry: takes the asset and registers it under its type
  // identifier and lower-case name unless that key is taken. True when
  // registered; a refused asset is destroyed (the first entry of a name wins).
  static bool add(const std::string& name, std::unique_ptr<Asset> asset);
  // Takes the image, wraps it in an ImageAsset called name and registers it as
  // above.
  static bool add(const std::string& name, std::unique_ptr<Image<unsigned char>> image);

  // Process registry: whether a file (image) asset of that name is registered.
  // Nothing is expanded.
  static bool file_exists(const std::string& name);
  static bool image_exists(const std::string& name);

  // Process registry: the file asset, expanded. Throws std::runtime_error
  // ("Unable to find asset "file:<name>".", "Incorrect asset type; expecting
  // kAssetTypeFile", "Unable to decompress asset "<name>".") after logging the
  // first and last at ERROR.
  static FileAsset* find_file(const std::string& name);
  // Process registry: the image of an image asset; throws like find_file.
  static Image<unsigned char>* find_image(const std::string& name);

  // Process registry: find_file (find_image) when the asset exists, else null
  // without a log line.
  static FileAsset* search_file(const std::string& name);
  static Image<unsigned char>* search_image(const std::string& name);

  // The same operations on this registry.
  bool add_asset(const std::string& name, std::unique_ptr<Asset> asset);
  bool has_file(const std::string& name) const;
  bool has_image(const std::string& name) const;
  FileAsset* get_file(const std::string& name);
  Image<unsigned char>* get_image(const std::string& name);
  // Names of the registered file assets, in key order.
  std::vector<std::string> file_names() const;

  // Checks every file asset against the digest recorded for it, as a lookup
  // does, so that a damaged installation is found before anything uses it
  // rather than when a run reaches the one workload that reads the entry.
  // Compressed entries are expanded and hashed a window at a time, each
  // thread holding one entry's stored bytes and bzip2 state (a few MB) at a
  // time, so the check leaves memory as it found it, but for the allocator
  // arenas of its threads, which glibc keeps for later threads. True
  // when every entry matches; else false with *problem naming the first
  // damaged entry in name order, its archive and why (not logged: the caller
  // tells the user), the same entry and text whatever the thread count.
  // Throws std::bad_alloc when an expansion does not fit in memory even with
  // no other entry being checked beside it.
  //
  // The entries are spread over `threads` threads (base::first_failure; 0:
  // one per processor the caller may use, at most 16; 1: one after the other
  // on the calling thread), made for the call and joined before it returns.
  // Every byte is expanded and hashed: for quillmark.qmar 0.7 to 0.85 s of
  // processor time, which eight processors finish in 0.13 to 0.25 s, not
  // much more than its costliest entry takes alone (0.11 to 0.13 s). Never on
  // a thread a user waits on.
  // Other threads may use the registry meanwhile.
  bool verify_entries(std::string* problem, unsigned threads = 0);

 private:
  mutable std::mutex mutex_;  // guards the map, the archive list and expansion
  std::map<std::string, std::unique_ptr<Asset>> assets_;
  std::vector<std::string> archives_;
};

#endif  // BASE_ASSET_MANAGER_H_
