// AssetArchive: reads a quillmark.qmar archive and registers every entry with an
// asset registry (asset_manager.h). The format, all integers unsigned 32-bit
// little-endian with absolute offsets:
//   bytes 0-3 the signature "QMAR", 4-7 directory offset, 8-11 directory size;
//   the directory: entries back to back, each name length N, data offset, size,
//   stored size, the 20-byte SHA-1 of the entry's content and N name bytes;
//   an entry whose size differs from its stored size is one bzip2 stream.
// The loader checks every offset and length against the file's size before it
// allocates or reads, so a damaged archive fails with a message naming the
// archive (and the entry) instead of a huge allocation or a read past the end.
// A wrong signature, a damaged directory or a damaged entry (bytes outside the
// file, a stored size above its size, a failed seek or read) fails the load with
// an ERROR line naming the archive and the entry; entries registered before stay.
// A compressed entry declaring more than 256 MiB is left out with an ERROR line.
// Each entry's digest is checked by the registry on its first lookup.
#ifndef BASE_ASSET_ARCHIVE_H_
#define BASE_ASSET_ARCHIVE_H_

#include <memory>
#include <string>

class ArchiveFile;
class AssetManager;

class AssetArchive {
 public:
  // The archive file called name, opened from the program directory or the
  // resource directory; null when neither holds it.
  static std::unique_ptr<ArchiveFile> open(const std::string& name);

  // Finds the archive called name as open() does and registers its entries with
  // manager. True when already loaded into manager or when the directory was
  // read whole; entries registered before a failure stay registered. When the
  // archive is there but the process may not open another file (its limit of
  // open files, or the system's), *cause (when given) says so in words for the
  // user: that is no damage, and reinstalling would not help.
  static bool load(const std::string& name, AssetManager* manager, std::string* cause = nullptr);

  // The same for the archive at exactly path (no search).
  static bool load_path(const std::string& path, AssetManager* manager);

  // The same for an archive image in memory; label stands for its path.
  static bool load_memory(const std::string& label, std::string bytes, AssetManager* manager);

  // Reads an opened archive; list_name is what manager records as loaded.
  static bool load_from(ArchiveFile* file, const std::string& list_name, AssetManager* manager);
};

#endif  // BASE_ASSET_ARCHIVE_H_
