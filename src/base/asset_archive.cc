// The archive reader: header, directory and entries, each length checked against
// the file before it is trusted.
#include "base/asset_archive.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/error_text.h"
#include "base/file_asset.h"
#include "base/logging.h"
#include "base/path_service.h"

namespace {

constexpr uint32_t kHeaderSize = 12;
constexpr char kMagic[4] = {'Q', 'M', 'A', 'R'};
constexpr uint32_t kEntryFixedSize = 36;
constexpr uint64_t kMaxPosition = 0x7fffffff;  // reads and seeks use signed 32-bit counts
// The largest entry the reader expands. Our biggest assets are tens of MiB; a
// compressed entry declaring more is a damaged or hostile archive, and a few KiB
// of bzip2 could otherwise make one lookup expand gigabytes.
constexpr uint64_t kMaxEntrySize = 256ull * 1024 * 1024;

uint32_t read_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Why an archive that is there could not be opened when the cause is a limit
// on open files; empty for any other cause.
std::string open_limit_text(const ArchiveFile& file) {
  if (file.open_error() != EMFILE && file.open_error() != ENFILE) return "";
  return "The archive " + file.path() +
         " could not be opened: " + base::error_text(file.open_error()) + ".";
}

}  // namespace

std::unique_ptr<ArchiveFile> AssetArchive::open(const std::string& name) {
  auto file = std::make_unique<StreamArchiveFile>();
  if (!file->open(name)) return nullptr;
  return file;
}

bool AssetArchive::load(const std::string& name, AssetManager* manager, std::string* cause) {
  if (manager->has_asset_archive(name)) return true;
  std::unique_ptr<ArchiveFile> file = open(name);
  const std::string limit = file ? open_limit_text(*file) : "";
  if (!limit.empty()) {
    // Said once: by the caller that asked for the cause, else here.
    if (cause != nullptr) {
      *cause = limit;
    } else {
      QM_LOG(kError) << limit;
    }
    return false;
  }
  if (!file) {
    // Without a resource directory of its own the program directory stands in
    // for it: name it once.
    const std::string program = PathService::get(kPathProgramDirectory).value();
    const std::string resources = PathService::get(kPathResourceDirectory).value();
    if (program == resources) {
      QM_LOG(kError) << "The archive " << name << " is missing from " << program << ".";
    } else {
      QM_LOG(kError) << "The archive " << name << " is missing: it is neither in " << program
                     << " nor in " << resources << ".";
    }
    return false;
  }
  return load_from(file.get(), name, manager);
}

bool AssetArchive::load_path(const std::string& path, AssetManager* manager) {
  if (manager->has_asset_archive(path)) return true;
  StreamArchiveFile file;
  if (!file.open_path(path)) {
    QM_LOG(kWarning) << "Could not find archive at " << path;
    return false;
  }
  return load_from(&file, path, manager);
}

bool AssetArchive::load_memory(const std::string& label, std::string bytes, AssetManager* manager) {
  if (manager->has_asset_archive(label)) return true;
  MemoryArchiveFile file(label, std::move(bytes));
  return load_from(&file, label, manager);
}

bool AssetArchive::load_from(ArchiveFile* file, const std::string& list_name,
                             AssetManager* manager) {
  if (manager->has_asset_archive(list_name)) return true;
  const std::string& where = file->path();
  const int64_t file_size = file->size();
  if (!file->good() || file_size < 0) return false;  // the open already said why
  if (file_size < kHeaderSize) {
    QM_LOG(kError) << "Archive " << where << " is " << file_size
                   << " bytes long, too short for its header.";
    return false;
  }

  uint8_t header[kHeaderSize];
  if (!file->seek(0) || !file->read(header, sizeof(header))) {
    QM_LOG(kError) << "Could not read the header of archive " << where << ".";
    return false;
  }
  if (std::memcmp(header, kMagic, sizeof(kMagic)) != 0) {
    QM_LOG(kError) << "Archive " << where
                   << " is not a Quillmark archive: it does not start with \""
                   << std::string(kMagic, sizeof(kMagic)) << "\".";
    return false;
  }
  const uint32_t directory_offset = read_u32(header + 4);
  const uint32_t directory_size = read_u32(header + 8);
  if (directory_offset > kMaxPosition ||
      uint64_t{directory_offset} + directory_size > static_cast<uint64_t>(file_size)) {
    QM_LOG(kError) << "Archive " << where << " is damaged: its directory (" << directory_size
                   << " bytes at offset " << directory_offset
                   << ") lies beyond the end of the file (" << file_size << " bytes).";
    return false;
  }

  std::vector<uint8_t> directory(directory_size);
  if (!file->seek(static_cast<int>(directory_offset)) ||
      !file->read(directory.data(), static_cast<int>(directory_size))) {
    QM_LOG(kError) << "Could not read the directory of archive " << where << ".";
    return false;
  }

  size_t position = 0;
  for (int index = 0; position < directory.size(); ++index) {
    const size_t remaining = directory.size() - position;
    if (remaining < kEntryFixedSize) {
      QM_LOG(kError) << "Archive " << where << " is damaged: directory entry " << index
                     << " is cut short (" << remaining << " of " << kEntryFixedSize << " bytes).";
      return false;
    }
    const uint8_t* entry = directory.data() + position;
    const uint32_t name_length = read_u32(entry);
    const uint32_t offset = read_u32(entry + 4);
    const uint32_t size = read_u32(entry + 8);
    const uint32_t stored_size = read_u32(entry + 12);
    if (name_length > remaining - kEntryFixedSize) {
      QM_LOG(kError) << "Archive " << where << " is damaged: the name of directory entry " << index
                     << " (" << name_length << " bytes) runs past the end of the directory.";
      return false;
    }
    const std::string name(reinterpret_cast<const char*>(entry + kEntryFixedSize), name_length);
    position += kEntryFixedSize + name_length;

    // A damaged entry fails the load: the archive is broken, and a partly
    // loaded one would surface later as unrelated errors.
    if (offset > kMaxPosition || stored_size > kMaxPosition ||
        uint64_t{offset} + stored_size > static_cast<uint64_t>(file_size)) {
      QM_LOG(kError) << "Could not read " << stored_size << " bytes at offset " << offset
                     << " in archive. Entry \"" << name << "\" of " << where
                     << " lies beyond the end of the file (" << file_size << " bytes).";
      return false;
    }
    // An uncompressed entry is bounded by the file itself; only a compressed one
    // could declare far more than it holds.
    if (size != stored_size && size > kMaxEntrySize) {
      QM_LOG(kError) << "Entry \"" << name << "\" of " << where << " declares " << size
                     << " bytes, more than the " << kMaxEntrySize
                     << " an entry may hold; the entry is left out.";
      continue;
    }
    auto asset = std::make_unique<FileAsset>(name, size, stored_size, offset);
    asset->set_digest(entry + 16);
    asset->set_archive(where);
    if (!asset->load(file)) return false;  // logged, naming the entry
    // The first entry of a name wins; a later one is read, then ignored.
    manager->add_asset(name, std::move(asset));
  }

  manager->add_asset_archive(list_name);
  return true;
}
