// The read-only SQLite file system "archive": databases stored as entries of the
// asset archive ("base/gadget.db", "asset/benchmark.db") are opened by their
// asset name and SQLite reads their pages straight from the asset's bytes in
// memory. Users call archive_vfs_register() and then
//   sqlite3_open_v2("base/gadget.db", &db, SQLITE_OPEN_READONLY, "archive");
// Every file opens read-only and reports itself immutable, so SQLite neither
// locks nor writes. An open without a name (a temporary file SQLite wants for
// sorting or a temporary table) is served by SQLite's default file system, so
// such queries work instead of failing. Anything else that is not about reading
// a file (time, randomness, sleeping) also goes to the default file system.
#ifndef BASE_ARCHIVE_VFS_H_
#define BASE_ARCHIVE_VFS_H_

class AssetManager;

// The name the file system is registered under.
extern const char kArchiveVfsName[];

// Registers "archive" over the process asset registry (not as the default file
// system). The first call answers sqlite3_vfs_register's result (SQLITE_OK, 0,
// on success); later calls answer 0 at once. Safe to call from any thread.
int archive_vfs_register();

// Registers a file system called name over registry, which must outlive it
// (tests and tools that read their own archive). A name already registered by
// this function is left as it is and answers 0.
int archive_vfs_register_for(AssetManager* registry, const char* name);

#endif  // BASE_ARCHIVE_VFS_H_
