// The "archive" SQLite file system over a registry filled from a packed archive:
// queries, case-insensitive names, read-only behaviour, short reads, temporary
// files handed to the default file system, and the databases of the built archive.
#include "base/archive_vfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "base/asset_archive.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "qmar/archive_writer.h"

namespace {

// A test-only name, kept apart from the process-wide "archive" file system that the last test
// registers.
constexpr char kVfs[] = "archive-vfs-test";

// Deleter for the owning handle; sqlite3_close accepts null, so a failed open is released the same
// way.
struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

class ArchiveVfsTest : public ::testing::Test {
 protected:
  // Runs once before the suite's tests: 500 rows get ids 1 to 500 from the INTEGER PRIMARY KEY
  // while i runs from 0, so id 42 holds model number 41.
  static void SetUpTestSuite() {
    std::string sql = "CREATE TABLE cpu(id INTEGER PRIMARY KEY, name TEXT);";
    for (int i = 0; i < 500; ++i) {
      sql += "INSERT INTO cpu(name) VALUES ('Processor model number " + std::to_string(i) + "');";
    }
    registry_ = new AssetManager();
    // The archive holds the database under a mixed-case name plus one non-database file.
    ASSERT_TRUE(AssetArchive::load_memory(
        "vfs.qmar",
        qmar::write_archive({{"base/Test.db", qmar::database_from_sql(sql)}, {"x.txt", "x"}}),
        registry_));
    ASSERT_EQ(archive_vfs_register_for(registry_, kVfs), SQLITE_OK);
  }
  // The registry must outlive the registered file system, which lives until
  // the process ends.

  Db open(const std::string& name, int flags, int* rc) {
    // SQLite can hand back a handle even when the open fails, so the handle is wrapped whatever rc
    // says.
    sqlite3* db = nullptr;
    *rc = sqlite3_open_v2(name.c_str(), &db, flags, kVfs);
    return Db(db);
  }

  // Returns the first column of the first row, an empty string when there is no row or the value
  // is NULL, and the error message when the statement will not prepare, so a failing EXPECT shows
  // why.
  static std::string query_text(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
    std::string out;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    return out;
  }

  static AssetManager* registry_;
};

AssetManager* ArchiveVfsTest::registry_ = nullptr;

TEST_F(ArchiveVfsTest, DatabaseAnswersQueriesUnderAnyCase) {
  // Both spellings must reach the same asset, since names are matched without regard to case.
  for (const char* name : {"base/Test.db", "BASE/test.DB"}) {
    SCOPED_TRACE(name);
    int rc;
    Db db = open(name, SQLITE_OPEN_READONLY, &rc);
    ASSERT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(db.get());
    EXPECT_EQ(query_text(db.get(), "SELECT count(*) FROM cpu"), "500");
    EXPECT_EQ(query_text(db.get(), "SELECT name FROM cpu WHERE id = 42"),
              "Processor model number 41");
    EXPECT_EQ(query_text(db.get(), "PRAGMA integrity_check"), "ok");
  }
}

// Opening for writing succeeds, but the connection reports itself read-only and each write is
// refused with SQLITE_READONLY, leaving the row count unchanged.
TEST_F(ArchiveVfsTest, RefusesToWrite) {
  int rc;
  Db db = open("base/test.db", SQLITE_OPEN_READWRITE, &rc);
  ASSERT_EQ(rc, SQLITE_OK);
  EXPECT_EQ(sqlite3_db_readonly(db.get(), "main"), 1);
  EXPECT_EQ(sqlite3_exec(db.get(), "INSERT INTO cpu(name) VALUES ('x')", nullptr, nullptr, nullptr),
            SQLITE_READONLY);
  EXPECT_EQ(sqlite3_exec(db.get(), "CREATE TABLE t(x)", nullptr, nullptr, nullptr),
            SQLITE_READONLY);
  EXPECT_EQ(query_text(db.get(), "SELECT count(*) FROM cpu"), "500");

  // A database the archive does not hold cannot be created.
  Db missing = open("base/new.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
  EXPECT_EQ(rc, SQLITE_CANTOPEN);
}

TEST_F(ArchiveVfsTest, FileSystemOperations) {
  sqlite3_vfs* vfs = sqlite3_vfs_find(kVfs);
  ASSERT_NE(vfs, nullptr);
  // Passing null to sqlite3_vfs_find returns the default file system, so this shows the test file
  // system was not made the default.
  EXPECT_NE(sqlite3_vfs_find(nullptr), vfs);  // not the default
  // Registering the same name again succeeds and keeps the same object.
  EXPECT_EQ(archive_vfs_register_for(registry_, kVfs), SQLITE_OK);
  EXPECT_EQ(sqlite3_vfs_find(kVfs), vfs);

  struct Case {
    const char* name;
    int flags;
    int expected;
  };
  // An archived file exists and is readable but never writable; a journal name is absent because
  // nothing is ever written.
  for (const Case& c : std::vector<Case>{{"base/test.db", SQLITE_ACCESS_EXISTS, 1},
                                         {"base/test.db", SQLITE_ACCESS_READ, 1},
                                         {"base/test.db", SQLITE_ACCESS_READWRITE, 0},
                                         {"base/test.db-journal", SQLITE_ACCESS_EXISTS, 0}}) {
    int out = -1;
    EXPECT_EQ(vfs->xAccess(vfs, c.name, c.flags, &out), SQLITE_OK);
    EXPECT_EQ(out, c.expected) << c.name << " " << c.flags;
  }
  char path[64];
  // The name comes back unchanged, with no directory prefix and no case change.
  EXPECT_EQ(vfs->xFullPathname(vfs, "Some/Name.db", sizeof(path), path), SQLITE_OK);
  EXPECT_STREQ(path, "Some/Name.db");
}

TEST_F(ArchiveVfsTest, ReadsPastTheEndAreShortOrErrors) {
  int rc;
  Db db = open("base/test.db", SQLITE_OPEN_READONLY, &rc);
  ASSERT_EQ(rc, SQLITE_OK);
  sqlite3_file* file = nullptr;
  // Fetches the file object behind "main" so its methods can be called directly.
  ASSERT_EQ(sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file), SQLITE_OK);
  const FileAsset* asset = registry_->get_file("base/test.db");
  const sqlite3_int64 size = asset->size();
  sqlite3_int64 reported = 0;
  EXPECT_EQ(file->pMethods->xFileSize(file, &reported), SQLITE_OK);
  EXPECT_EQ(reported, size);
  EXPECT_EQ(file->pMethods->xDeviceCharacteristics(file), SQLITE_IOCAP_IMMUTABLE);

  std::vector<unsigned char> buffer(100, 0xee);
  // Reading 100 bytes 40 before the end copies those 40 real bytes and fills the other 60 with
  // zeros, which SQLite requires of a short read.
  EXPECT_EQ(file->pMethods->xRead(file, buffer.data(), 100, size - 40), SQLITE_IOERR_SHORT_READ);
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 40, asset->data() + size - 40));
  EXPECT_TRUE(
      std::all_of(buffer.begin() + 40, buffer.end(), [](unsigned char c) { return c == 0; }));

  std::fill(buffer.begin(), buffer.end(), 0xee);
  // At exactly the end no bytes are left: all 100 are zeroed and the read still counts as short,
  // while one byte further is a plain read error.
  EXPECT_EQ(file->pMethods->xRead(file, buffer.data(), 100, size), SQLITE_IOERR_SHORT_READ);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](unsigned char c) { return c == 0; }));
  EXPECT_EQ(file->pMethods->xRead(file, buffer.data(), 100, size + 1), SQLITE_IOERR_READ);
  EXPECT_EQ(file->pMethods->xWrite(file, buffer.data(), 100, 0), SQLITE_IOERR_WRITE);
  EXPECT_EQ(file->pMethods->xTruncate(file, 0), SQLITE_IOERR_TRUNCATE);
}

TEST_F(ArchiveVfsTest, OpenWithoutANameGoesToTheDefaultFileSystem) {
  sqlite3_vfs* vfs = sqlite3_vfs_find(kVfs);
  // The storage is szOsFile bytes because a nameless open is passed to the default file system,
  // which fills in its own file structure.
  std::vector<char> storage(vfs->szOsFile);
  auto* file = reinterpret_cast<sqlite3_file*>(storage.data());
  int out_flags = 0;
  ASSERT_EQ(vfs->xOpen(vfs, nullptr, file,
                       SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                           SQLITE_OPEN_DELETEONCLOSE | SQLITE_OPEN_EXCLUSIVE,
                       &out_flags),
            SQLITE_OK);
  ASSERT_NE(file->pMethods, nullptr);
  const char data[] = "temporary page";
  EXPECT_EQ(file->pMethods->xWrite(file, data, sizeof(data), 0), SQLITE_OK);
  char back[sizeof(data)] = {};
  EXPECT_EQ(file->pMethods->xRead(file, back, sizeof(back), 0), SQLITE_OK);
  EXPECT_STREQ(back, data);
  EXPECT_EQ(file->pMethods->xClose(file), SQLITE_OK);

  // And through SQL: a temporary table big enough to spill to its file.
  int rc;
  Db db = open("base/test.db", SQLITE_OPEN_READONLY, &rc);
  ASSERT_EQ(rc, SQLITE_OK);
  // A file temp store with a two-page cache forces the temporary table onto its file; the join
  // pairs 500 rows of a with the 20 rows of b where id is at most 20, giving 10000 rows.
  ASSERT_EQ(sqlite3_exec(db.get(),
                         "PRAGMA temp_store = FILE; PRAGMA temp.cache_size = 2;"
                         "CREATE TEMP TABLE copy AS SELECT a.name AS n FROM cpu a, cpu b "
                         "WHERE b.id <= 20;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db.get());
  EXPECT_EQ(query_text(db.get(), "SELECT count(*) FROM copy"), "10000");
}

TEST_F(ArchiveVfsTest, MissingOrDamagedAssetsFailToOpen) {
  int rc;
  Db missing = open("nothing.db", SQLITE_OPEN_READONLY, &rc);
  EXPECT_EQ(rc, SQLITE_CANTOPEN);

  AssetManager damaged;
  std::string bytes = qmar::write_archive({{"d.db", std::string(50000, 'a')}});
  bytes[12 + 8] = 1;  // wrong expanded size: the asset cannot be expanded
  ASSERT_TRUE(AssetArchive::load_memory("damaged.qmar", bytes, &damaged));
  ASSERT_EQ(archive_vfs_register_for(&damaged, "archive-vfs-damaged"), SQLITE_OK);
  sqlite3* db = nullptr;
  // Whatever the failed open writes to stderr is captured and dropped.
  testing::internal::CaptureStderr();
  rc = sqlite3_open_v2("d.db", &db, SQLITE_OPEN_READONLY, "archive-vfs-damaged");
  testing::internal::GetCapturedStderr();
  // Takes ownership of the handle SQLite may return even though the open fails.
  Db closer(db);
  EXPECT_EQ(rc, SQLITE_CANTOPEN);
}

// Every database packed into the build's archive opens through the process
// file system "archive" and is intact.
TEST(ArchiveVfsBuiltArchiveTest, EveryDatabaseOpens) {
  // Registering twice succeeds, so repeated calls from anywhere in the process are harmless.
  EXPECT_EQ(archive_vfs_register(), SQLITE_OK);
  EXPECT_EQ(archive_vfs_register(), SQLITE_OK);
  ASSERT_NE(sqlite3_vfs_find("archive"), nullptr);
  EXPECT_NE(sqlite3_vfs_find(nullptr), sqlite3_vfs_find("archive"));
  for (const std::string& name : AssetManager::instance()->file_names()) {
    // Names shorter than three characters are skipped before compare, whose start position would
    // otherwise lie beyond the string and make it throw.
    if (name.size() < 3 || name.compare(name.size() - 3, 3, ".db") != 0) continue;
    SCOPED_TRACE(name);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY, "archive");
    Db db(raw);
    // An ASSERT here ends the whole loop at the first database that fails to open.
    ASSERT_EQ(rc, SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok");
    sqlite3_finalize(stmt);
  }
}

}  // namespace
