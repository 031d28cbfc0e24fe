// The "archive" SQLite file system: a version-1 sqlite3_vfs whose files are
// FileAssets of an asset registry, plus the default file system it delegates to.
#include "base/archive_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "base/asset_manager.h"
#include "base/file_asset.h"

const char kArchiveVfsName[] = "archive";

namespace {

// The file system record: SQLite's fields first, then ours.
struct ArchiveVfs {
  sqlite3_vfs base;
  sqlite3_vfs* default_vfs;  // target of every delegated operation
  AssetManager* registry;    // null: the process registry
};

// One open database file: SQLite's method pointer, then the asset it reads. The
// registry owns the asset; closing releases nothing.
struct ArchiveVfsFile {
  sqlite3_file base;
  const FileAsset* asset;
};

ArchiveVfs* vfs_of(sqlite3_vfs* vfs) { return reinterpret_cast<ArchiveVfs*>(vfs); }

bool asset_exists(ArchiveVfs* vfs, const char* name) {
  return vfs->registry ? vfs->registry->has_file(name) : AssetManager::file_exists(name);
}

// The expanded asset, or null when it is missing or cannot be expanded. Nothing
// may be thrown into SQLite.
const FileAsset* find_asset(ArchiveVfs* vfs, const char* name) {
  try {
    if (!asset_exists(vfs, name)) return nullptr;
    return vfs->registry ? vfs->registry->get_file(name) : AssetManager::find_file(name);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// File operations.

int file_close(sqlite3_file*) { return SQLITE_OK; }

int file_read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  const FileAsset* asset = reinterpret_cast<ArchiveVfsFile*>(file)->asset;
  const sqlite3_int64 size = asset->size();
  if (offset < 0 || offset > size || amount < 0) return SQLITE_IOERR_READ;
  const sqlite3_int64 available = std::min<sqlite3_int64>(amount, size - offset);
  if (available > 0) std::memcpy(buffer, asset->data() + offset, static_cast<size_t>(available));
  if (available < amount) {
    std::memset(static_cast<char*>(buffer) + available, 0, static_cast<size_t>(amount - available));
    return SQLITE_IOERR_SHORT_READ;
  }
  return SQLITE_OK;
}

int file_write(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_IOERR_WRITE; }
int file_truncate(sqlite3_file*, sqlite3_int64) { return SQLITE_IOERR_TRUNCATE; }
int file_sync(sqlite3_file*, int) { return SQLITE_OK; }

int file_size(sqlite3_file* file, sqlite3_int64* size) {
  *size = reinterpret_cast<ArchiveVfsFile*>(file)->asset->size();
  return SQLITE_OK;
}

int file_lock(sqlite3_file*, int) { return SQLITE_OK; }
int file_unlock(sqlite3_file*, int) { return SQLITE_OK; }

int file_check_reserved_lock(sqlite3_file*, int* out) {
  *out = 0;
  return SQLITE_OK;
}

// No request is acted on, and none is claimed: SQLite takes SQLITE_OK for a
// pragma as "handled by the file system" (the pragma would then answer nothing)
// and for other requests as "the output argument is filled in".
int file_control(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int file_sector_size(sqlite3_file*) { return 0; }
int file_device_characteristics(sqlite3_file*) { return SQLITE_IOCAP_IMMUTABLE; }

const sqlite3_io_methods kFileMethods = {
    1,  // version
    file_close,
    file_read,
    file_write,
    file_truncate,
    file_sync,
    file_size,
    file_lock,
    file_unlock,
    file_check_reserved_lock,
    file_control,
    file_sector_size,
    file_device_characteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,  // version 2 and 3 methods
};

// File system operations.

int vfs_open(sqlite3_vfs* raw, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  ArchiveVfs* vfs = vfs_of(raw);
  if (!name) {
    // A temporary file: the default file system serves it (the record is large
    // enough for its file structure).
    return vfs->default_vfs->xOpen(vfs->default_vfs, name, file, flags, out_flags);
  }
  auto* archive_file = reinterpret_cast<ArchiveVfsFile*>(file);
  archive_file->base.pMethods = nullptr;  // SQLite skips close after a failed open
  const FileAsset* asset = find_asset(vfs, name);
  if (!asset) return SQLITE_CANTOPEN;
  archive_file->asset = asset;
  archive_file->base.pMethods = &kFileMethods;
  if (out_flags) *out_flags = SQLITE_OPEN_READONLY;
  return SQLITE_OK;
}

int vfs_delete(sqlite3_vfs*, const char*, int) { return SQLITE_OK; }

int vfs_access(sqlite3_vfs* raw, const char* name, int flags, int* out) {
  *out = flags == SQLITE_ACCESS_READWRITE ? 0 : (asset_exists(vfs_of(raw), name) ? 1 : 0);
  return SQLITE_OK;
}

int vfs_full_pathname(sqlite3_vfs*, const char* name, int size, char* out) {
  sqlite3_snprintf(size, out, "%s", name);
  return SQLITE_OK;
}

void* vfs_dl_open(sqlite3_vfs* raw, const char* path) {
  sqlite3_vfs* d = vfs_of(raw)->default_vfs;
  return d->xDlOpen ? d->xDlOpen(d, path) : nullptr;
}

void vfs_dl_error(sqlite3_vfs* raw, int size, char* out) {
  sqlite3_vfs* d = vfs_of(raw)->default_vfs;
  if (d->xDlError) d->xDlError(d, size, out);
}

void (*vfs_dl_sym(sqlite3_vfs* raw, void* handle, const char* symbol))(void) {
  sqlite3_vfs* d = vfs_of(raw)->default_vfs;
  return d->xDlSym ? d->xDlSym(d, handle, symbol) : nullptr;
}

void vfs_dl_close(sqlite3_vfs* raw, void* handle) {
  sqlite3_vfs* d = vfs_of(raw)->default_vfs;
  if (d->xDlClose) d->xDlClose(d, handle);
}

int vfs_randomness(sqlite3_vfs* raw, int size, char* out) {
  sqlite3_vfs* d = vfs_of(raw)->default_vfs;
  return d->xRandomness(d, size, out);
}

int vfs_sleep(sqlite3_vfs* raw, int microseconds) {
  sqlite3_vfs* d = vfs_of(raw)->default_vfs;
  return d->xSleep(d, microseconds);
}

int vfs_current_time(sqlite3_vfs* raw, double* out) {
  sqlite3_vfs* d = vfs_of(raw)->default_vfs;
  return d->xCurrentTime(d, out);
}

int vfs_get_last_error(sqlite3_vfs* raw, int size, char* out) {
  sqlite3_vfs* d = vfs_of(raw)->default_vfs;
  return d->xGetLastError ? d->xGetLastError(d, size, out) : 0;
}

std::mutex& registration_mutex() {
  static std::mutex mutex;
  return mutex;
}

// Names registered so far (guarded by registration_mutex()).
std::set<std::string>& registered_names() {
  static std::set<std::string> names;
  return names;
}

}  // namespace

int archive_vfs_register_for(AssetManager* registry, const char* name) {
  std::lock_guard<std::mutex> lock(registration_mutex());
  if (registered_names().count(name)) return SQLITE_OK;
  sqlite3_vfs* default_vfs = sqlite3_vfs_find(nullptr);
  if (!default_vfs) return SQLITE_ERROR;

  // Allocated with SQLite's allocator and never released: SQLite keeps pointers
  // to the record (and its name) for the life of the process.
  const size_t name_size = std::strlen(name) + 1;
  auto* vfs = static_cast<ArchiveVfs*>(sqlite3_malloc64(sizeof(ArchiveVfs) + name_size));
  if (!vfs) return SQLITE_NOMEM;
  std::memset(vfs, 0, sizeof(ArchiveVfs));
  char* stored_name = reinterpret_cast<char*>(vfs + 1);
  std::memcpy(stored_name, name, name_size);

  vfs->base.iVersion = 1;
  // Big enough for our files and for the default file system's temporary files.
  vfs->base.szOsFile = std::max<int>(sizeof(ArchiveVfsFile), default_vfs->szOsFile);
  vfs->base.mxPathname = default_vfs->mxPathname;
  vfs->base.zName = stored_name;
  vfs->base.pAppData = nullptr;
  vfs->base.xOpen = vfs_open;
  vfs->base.xDelete = vfs_delete;
  vfs->base.xAccess = vfs_access;
  vfs->base.xFullPathname = vfs_full_pathname;
  vfs->base.xDlOpen = vfs_dl_open;
  vfs->base.xDlError = vfs_dl_error;
  vfs->base.xDlSym = vfs_dl_sym;
  vfs->base.xDlClose = vfs_dl_close;
  vfs->base.xRandomness = vfs_randomness;
  vfs->base.xSleep = vfs_sleep;
  vfs->base.xCurrentTime = vfs_current_time;
  vfs->base.xGetLastError = vfs_get_last_error;
  vfs->default_vfs = default_vfs;
  vfs->registry = registry;

  int rc = sqlite3_vfs_register(&vfs->base, 0);
  if (rc != SQLITE_OK) {
    sqlite3_free(vfs);
    return rc;
  }
  registered_names().insert(name);
  return SQLITE_OK;
}

int archive_vfs_register() { return archive_vfs_register_for(nullptr, kArchiveVfsName); }
