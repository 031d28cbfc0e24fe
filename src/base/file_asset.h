// FileAsset: one entry of the asset archive. The loader (asset_archive.h) reads
// the entry's stored bytes into memory; an entry stored as a bzip2 stream is
// expanded once, by the registry, the first time someone asks for it
// (AssetManager::find_file), and never changes afterwards.
#ifndef BASE_FILE_ASSET_H_
#define BASE_FILE_ASSET_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/asset.h"

class ArchiveFile;

class FileAsset : public Asset {
 public:
  static constexpr int kDigestSize = 20;

  // No name, zero sizes, no data.
  FileAsset();
  // An entry as its directory describes it; the data stays empty until load().
  // The entry is compressed exactly when size differs from stored_size.
  FileAsset(const std::string& name, uint32_t size, uint32_t stored_size, uint32_t offset);
  ~FileAsset() override;

  AssetType type() const override { return kAssetTypeFile; }
  std::string type_identifier() const override { return static_type_identifier(); }
  // "file", one shared string.
  static const std::string& static_type_identifier();

  // Reads the entry's stored bytes at its offset. Answers false, with an ERROR
  // line naming the entry, when the entry cannot be held (stored size above
  // size) or its bytes cannot be reached or read.
  bool load(ArchiveFile* file);

  // Replaces the stored bzip2 bytes by their expansion, which must be exactly
  // size() bytes. On failure the asset keeps its stored bytes, stays compressed,
  // and error() says why.
  bool uncompress();

  // Checks the expanded bytes against the digest from the directory (a SHA-1 of
  // the entry's content). True once they matched; false, with error() saying
  // why, for a mismatch or an entry still compressed. An asset without a digest
  // (one not read from an archive) has nothing to check. The registry calls it on
  // the first lookup, so a damaged install is found before its data is used.
  bool verify();
  bool verified() const { return verified_; }

  // The same check without changing the asset: a compressed entry is expanded
  // and hashed as it comes, a window at a time, never held whole (in the
  // library's fast mode; a stream that fails there is expanded again as
  // uncompress() does, whose reason is given). Empty when the content matches
  // its digest (or there is none), else why not: a stream that does not
  // expand, or a digest that does not match. Throws std::bad_alloc when the
  // expansion does not fit in memory, which says nothing about the entry.
  // Safe to call on several assets at once.
  std::string content_problem() const;

  // A copy of this asset as it stands (name, sizes, digest, archive and
  // bytes), for a check to read while the registry goes on serving this one.
  std::unique_ptr<FileAsset> copy() const;

  // A copy of the asset's bytes (zero bytes included).
  std::string string() const;

  // The bytes: size() of them once expanded (stored_size() while compressed);
  // null before load() and for an empty entry.
  const uint8_t* data() const { return data_.empty() ? nullptr : data_.data(); }
  uint32_t size() const { return size_; }
  uint32_t stored_size() const { return stored_size_; }
  uint32_t offset() const { return offset_; }
  bool is_compressed() const { return compressed_; }
  const uint8_t* digest() const { return digest_; }
  void set_digest(const uint8_t* digest);

  // Where the entry came from (the archive's path or label), for messages.
  const std::string& archive() const { return archive_; }
  void set_archive(const std::string& archive) { archive_ = archive; }
  // Why the last load() or uncompress() failed.
  const std::string& error() const { return error_; }

 private:
  std::vector<uint8_t> data_;         // stored bytes, then the expanded bytes
  uint32_t size_ = 0;                 // length once expanded
  uint32_t stored_size_ = 0;          // bytes at offset_ in the archive
  uint32_t offset_ = 0;               // absolute position of the stored bytes
  bool compressed_ = false;           // size_ != stored_size_
  uint8_t digest_[kDigestSize] = {};  // SHA-1 of the content, from the directory
  bool has_digest_ = false;           // set_digest() was called (an archive entry)
  bool verified_ = false;             // the content matched the digest
  std::string archive_;
  std::string error_;
};

#endif  // BASE_FILE_ASSET_H_
