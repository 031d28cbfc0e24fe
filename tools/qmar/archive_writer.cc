// Writes archives in the quillmark.qmar format (see archive_writer.h) and builds
// database images from SQL. Everything is computed in memory: the packed assets
// are a few megabytes, and callers write the result to disk in one step.
#include "qmar/archive_writer.h"

#include <bzlib.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "base/crypto/sha1.h"

namespace qmar {
namespace {

constexpr size_t kHeaderSize = 12;
constexpr size_t kEntryFixedSize = 36;
constexpr size_t kDigestSize = 20;

void put_u32(std::string* out, uint64_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void set_u32(std::string* out, size_t at, uint64_t value) {
  for (int i = 0; i < 4; ++i) (*out)[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// The bzip2 form of data, or an empty string when it would not be smaller.
std::string bzip2_if_smaller(const std::string& data, int block_size) {
  if (data.empty()) return std::string();
  // bzip2's documented worst case: 1% plus 600 bytes.
  unsigned int capacity = static_cast<unsigned int>(data.size() + data.size() / 100 + 601);
  std::string out(capacity, '\0');
  int rc = BZ2_bzBuffToBuffCompress(&out[0], &capacity, const_cast<char*>(data.data()),
                                    static_cast<unsigned int>(data.size()), block_size, 0, 0);
  if (rc != BZ_OK)
    throw std::runtime_error("bzip2 compression failed with code " + std::to_string(rc));
  if (capacity >= data.size()) return std::string();
  out.resize(capacity);
  return out;
}

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};

}  // namespace

std::string sha1(const std::string& data) {
  crypto::SHA1Context ctx;
  crypto::sha1_init(&ctx);
  // The hash takes int lengths; entries are capped below 2 GiB, but feed in
  // pieces all the same.
  constexpr size_t kPiece = 1 << 30;
  for (size_t at = 0; at < data.size(); at += kPiece) {
    size_t n = std::min(kPiece, data.size() - at);
    crypto::sha1_update(&ctx, data.data() + at, static_cast<int>(n));
  }
  unsigned char digest[kDigestSize];
  crypto::sha1_final(&ctx, digest);
  return std::string(reinterpret_cast<char*>(digest), kDigestSize);
}

std::string write_archive(const std::vector<Entry>& entries, const WriteOptions& options) {
  std::vector<std::string> stored(entries.size());
  uint64_t directory_size = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    if (entry.data.size() > kMaxOffset || entry.name.size() > kMaxOffset) {
      throw std::runtime_error("entry \"" + entry.name + "\" is too large for the archive format");
    }
    if (options.compression == Compression::kAuto) {
      stored[i] = bzip2_if_smaller(entry.data, options.bzip2_block_size);
    }
    directory_size += kEntryFixedSize + entry.name.size();
  }

  uint64_t offset = kHeaderSize + directory_size;
  std::string out;
  out.reserve(static_cast<size_t>(offset));
  out.append("QMAR");
  put_u32(&out, kHeaderSize);
  put_u32(&out, 0);  // directory size, set below once checked

  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    bool compressed = !stored[i].empty();
    uint64_t stored_size = compressed ? stored[i].size() : entry.data.size();
    if (offset > kMaxOffset || stored_size > kMaxOffset - offset) {
      throw std::runtime_error("archive exceeds 2 GiB at entry \"" + entry.name + "\"");
    }
    put_u32(&out, entry.name.size());
    put_u32(&out, offset);
    put_u32(&out, entry.data.size());
    put_u32(&out, stored_size);
    out.append(sha1(entry.data));
    out.append(entry.name);
    offset += stored_size;
  }
  set_u32(&out, 8, directory_size);

  for (size_t i = 0; i < entries.size(); ++i) {
    out.append(stored[i].empty() ? entries[i].data : stored[i]);
  }
  return out;
}

std::string database_from_sql(const std::string& sql) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<sqlite3, SqliteCloser> db(raw);
  if (rc != SQLITE_OK) throw std::runtime_error("cannot create an in-memory database");

  char* error = nullptr;
  if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(db.get());
    sqlite3_free(error);
    throw std::runtime_error("SQL error: " + message);
  }
  // The image is served read-only from memory: keep it in rollback-journal mode
  // and free of unused pages.
  if (sqlite3_exec(db.get(), "VACUUM", nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(db.get());
    sqlite3_free(error);
    throw std::runtime_error("SQL error: " + message);
  }

  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db.get(), "main", &size, 0);
  if (!bytes) throw std::runtime_error("cannot serialize the database");
  std::string image(reinterpret_cast<char*>(bytes), static_cast<size_t>(size));
  sqlite3_free(bytes);
  return image;
}

}  // namespace qmar
