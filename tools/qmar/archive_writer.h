// The writing side of the quillmark.qmar archive format: turns a list of named
// entries into the bytes of one archive file, and builds SQLite database images
// from SQL text. The qmar build tool uses it to pack assets/, and the tests use it
// to make archives (good and deliberately damaged) for the reader in
// src/base/asset_archive.h. The programs themselves only ever read archives.
//
// Layout written (all integers unsigned 32-bit little-endian):
//   header     "QMAR" magic, directory offset (always 12), directory size
//   directory  per entry: name length N, data offset, size, stored size,
//              20-byte digest (SHA-1 of the entry's bytes), N name bytes
//   data       the stored bytes of each entry, in directory order
// An entry is stored as one bzip2 stream when that makes it strictly smaller
// (stored size < size); otherwise it is stored as it is (stored size == size).
#ifndef TOOLS_QMAR_ARCHIVE_WRITER_H_
#define TOOLS_QMAR_ARCHIVE_WRITER_H_

#include <cstdint>
#include <string>
#include <vector>

namespace qmar {

// One archive entry: its name as the reader will register it and its bytes.
struct Entry {
  std::string name;
  std::string data;
};

enum class Compression {
  kAuto,   // bzip2 when it saves space
  kNever,  // every entry stored as it is
};

struct WriteOptions {
  Compression compression = Compression::kAuto;
  int bzip2_block_size = 9;  // 1..9 (x 100 kB); the reader's small-memory mode copes with all
};

// The largest offset or size the format allows: the reader positions and reads
// with signed 32-bit counts.
constexpr uint64_t kMaxOffset = (uint64_t{1} << 31) - 1;

// The bytes of an archive holding entries in the given order. Entries are not
// sorted or de-duplicated here (callers decide; the reader keeps the first of
// names that differ only in case). Throws std::runtime_error when an entry or
// the whole archive exceeds the format's limits or compression fails.
std::string write_archive(const std::vector<Entry>& entries, const WriteOptions& options = {});

// SHA-1 of data, the digest the writer stores for an entry.
std::string sha1(const std::string& data);

// The bytes of a SQLite database file made by running sql on an empty
// database. Throws std::runtime_error with SQLite's message on bad SQL.
std::string database_from_sql(const std::string& sql);

}  // namespace qmar

#endif  // TOOLS_QMAR_ARCHIVE_WRITER_H_
