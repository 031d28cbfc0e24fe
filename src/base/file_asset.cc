// FileAsset: reading one archive entry's stored bytes and expanding a bzip2
// entry in the small-memory mode of the library (the archive holds many entries
// that are each expanded once and kept, so peak memory matters more than
// speed). The whole-archive check's scratch expansions, gone at once, use the
// fast mode.
#include "base/file_asset.h"

#include <bzlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

#include "base/archive_file.h"
#include "base/crypto/sha1.h"
#include "base/logging.h"

namespace {

// The library's two ways of expanding: the small-memory one (about 2.5 bytes of
// state per byte of a block, 2.3 MB for the 900 kB blocks the packer writes)
// and the fast one (4 bytes per byte, 3.6 MB, a quarter to a half faster).
// Both give the same bytes and check the same block checksums.
enum class Bzip2Mode { kSmall, kFast };

// Closes a bzip2 decompression stream on every way out.
class Bzip2Stream {
 public:
  Bzip2Stream() { std::memset(&stream_, 0, sizeof(stream_)); }
  ~Bzip2Stream() {
    if (initialised_) BZ2_bzDecompressEnd(&stream_);
  }
  Bzip2Stream(const Bzip2Stream&) = delete;
  Bzip2Stream& operator=(const Bzip2Stream&) = delete;

  int init(Bzip2Mode mode) {
    int rc = BZ2_bzDecompressInit(&stream_, 0 /* verbosity */, mode == Bzip2Mode::kSmall ? 1 : 0);
    initialised_ = rc == BZ_OK;
    return rc;
  }
  bz_stream* get() { return &stream_; }

 private:
  bz_stream stream_;
  bool initialised_ = false;
};

constexpr char kNoMemoryText[] = "not enough memory to expand it";

// What a bzip2 error code means for an archive entry.
std::string bzip2_error_text(int rc) {
  switch (rc) {
    case BZ_MEM_ERROR:
      return kNoMemoryText;
    case BZ_DATA_ERROR:
      return "its compressed data is damaged (bzip2 data error)";
    case BZ_DATA_ERROR_MAGIC:
      return "it is not bzip2 data";
    case BZ_UNEXPECTED_EOF:
      return "bzip2 stream is cut short";
    default:
      return "bzip2 failed with code " + std::to_string(rc);
  }
}

// Where an expansion's bytes go: kept whole, or handed on in windows of
// kWindow bytes as they come (take is then called with each full window and
// the last one), so that only one window is ever held.
struct Bzip2Output {
  static constexpr size_t kWindow = size_t{256} << 10;
  std::vector<uint8_t>* whole = nullptr;
  std::function<void(const uint8_t*, size_t)> take;
};

// Expands one bzip2 stream that must give exactly expected bytes. Kept whole,
// the output grows with what the stream really produces, so a damaged size
// field in the directory never turns into a huge allocation up front.
bool bzip2_expand_exact(Bzip2Mode mode, const uint8_t* in, size_t in_length, size_t expected,
                        const Bzip2Output& out, std::string* error) {
  Bzip2Stream bz;
  int rc = bz.init(mode);
  if (rc != BZ_OK) {
    *error = "bzip2 could not start: " + bzip2_error_text(rc);
    return false;
  }
  bz_stream* s = bz.get();
  s->next_in = reinterpret_cast<char*>(const_cast<uint8_t*>(in));
  s->avail_in = static_cast<unsigned int>(in_length);

  const bool windows = static_cast<bool>(out.take);
  std::vector<uint8_t> buffer(std::min(
      expected, windows ? Bzip2Output::kWindow : std::max<size_t>(size_t{1} << 16, in_length * 8)));
  size_t held = 0;      // bytes in buffer
  size_t produced = 0;  // bytes so far, handed on or held
  for (;;) {
    if (produced == expected) {
      // All expected bytes are there: the stream must end without more output.
      char extra;
      s->next_out = &extra;
      s->avail_out = 1;
      rc = BZ2_bzDecompress(s);
      if (rc == BZ_STREAM_END && s->avail_out == 1) break;
      if (rc == BZ_OK && s->avail_out == 1 && s->avail_in == 0) {
        *error = "bzip2 stream is cut short";
      } else if (rc == BZ_OK || rc == BZ_STREAM_END) {
        *error = "bzip2 stream expands to more than " + std::to_string(expected) + " bytes";
      } else {
        *error = bzip2_error_text(rc);
      }
      return false;
    }
    if (held == buffer.size()) {
      if (windows) {
        out.take(buffer.data(), held);
        held = 0;
      } else {
        buffer.resize(std::min(expected, buffer.size() * 2));
      }
    }
    const size_t room = std::min(buffer.size() - held, expected - produced);
    s->next_out = reinterpret_cast<char*>(buffer.data() + held);
    s->avail_out = static_cast<unsigned int>(room);
    rc = BZ2_bzDecompress(s);
    held += room - s->avail_out;
    produced += room - s->avail_out;
    if (rc == BZ_STREAM_END) {
      if (produced != expected) {
        *error = "bzip2 stream expands to " + std::to_string(produced) + " bytes, expected " +
                 std::to_string(expected);
        return false;
      }
      break;
    }
    if (rc != BZ_OK) {
      *error = bzip2_error_text(rc);
      return false;
    }
    if (s->avail_in == 0 && s->avail_out > 0) {
      *error = "bzip2 stream is cut short";
      return false;
    }
  }
  if (windows) {
    out.take(buffer.data(), held);
  } else {
    out.whole->swap(buffer);
  }
  return true;
}

}  // namespace

FileAsset::FileAsset() = default;

FileAsset::FileAsset(const std::string& name, uint32_t size, uint32_t stored_size, uint32_t offset)
    : Asset(name),
      size_(size),
      stored_size_(stored_size),
      offset_(offset),
      compressed_(size != stored_size) {}

FileAsset::~FileAsset() = default;

const std::string& FileAsset::static_type_identifier() {
  static const std::string kIdentifier("file");
  return kIdentifier;
}

void FileAsset::set_digest(const uint8_t* digest) {
  std::memcpy(digest_, digest, kDigestSize);
  has_digest_ = true;
}

bool FileAsset::load(ArchiveFile* file) {
  // Only the stored bytes are held until the entry is expanded.
  if (stored_size_ > size_) {
    error_ = "stored size " + std::to_string(stored_size_) + " exceeds its size " +
             std::to_string(size_);
    QM_LOG(kError) << "Refusing entry \"" << name() << "\" of archive " << file->path() << ": "
                   << error_ << ".";
    return false;
  }
  if (offset_ > 0x7fffffffu || !file->seek(static_cast<int>(offset_))) {
    error_ = "offset unreachable";
    QM_LOG(kError) << "Could not seek to offset " << offset_ << " in archive. (entry \"" << name()
                   << "\" of " << file->path() << ")";
    return false;
  }
  std::vector<uint8_t> bytes(stored_size_);
  if (stored_size_ > 0x7fffffffu || !file->read(bytes.data(), static_cast<int>(stored_size_))) {
    error_ = "data unreadable";
    QM_LOG(kError) << "Could not read " << stored_size_ << " bytes at offset " << offset_
                   << " in archive. (entry \"" << name() << "\" of " << file->path() << ")";
    return false;
  }
  data_.swap(bytes);
  return true;
}

bool FileAsset::uncompress() {
  const bool is_compressed = compressed_;
  QM_ASSERT(is_compressed);
  std::vector<uint8_t> expanded;
  std::string error;
  bool expanded_ok = false;
  try {
    Bzip2Output out;
    out.whole = &expanded;
    expanded_ok =
        bzip2_expand_exact(Bzip2Mode::kSmall, data_.data(), data_.size(), size_, out, &error);
  } catch (const std::bad_alloc&) {
    error = "not enough memory to expand it to " + std::to_string(size_) + " bytes";
  }
  if (!expanded_ok) {
    error_ = error;
    return false;
  }
  data_.swap(expanded);
  compressed_ = false;
  error_.clear();
  return true;
}

namespace {

constexpr char kDigestMismatch[] = "its content does not match the SHA-1 digest recorded for it";

// Adds length bytes to a SHA-1. The hash takes int lengths; entries stay
// below 2 GiB, but feed in pieces.
void sha1_feed(crypto::SHA1Context* context, const uint8_t* bytes, size_t length) {
  constexpr size_t kPiece = size_t{1} << 30;
  for (size_t at = 0; at < length; at += kPiece) {
    crypto::sha1_update(context, bytes + at, static_cast<int>(std::min(kPiece, length - at)));
  }
}

// Whether the hash so far is digest; ends the hash.
bool finish_matches(crypto::SHA1Context* context, const uint8_t* digest) {
  uint8_t actual[FileAsset::kDigestSize];
  crypto::sha1_final(context, actual);
  return std::memcmp(actual, digest, FileAsset::kDigestSize) == 0;
}

// Whether bytes hash to digest (SHA-1).
bool matches_digest(const std::vector<uint8_t>& bytes, const uint8_t* digest) {
  crypto::SHA1Context context;
  crypto::sha1_init(&context);
  sha1_feed(&context, bytes.data(), bytes.size());
  return finish_matches(&context, digest);
}

}  // namespace

bool FileAsset::verify() {
  if (verified_ || !has_digest_) return true;
  if (compressed_) {
    error_ = "it is still compressed";
    return false;
  }
  if (!matches_digest(data_, digest_)) {
    error_ = kDigestMismatch;
    return false;
  }
  verified_ = true;
  return true;
}

std::string FileAsset::content_problem() const {
  if (verified_ || !has_digest_) return "";
  if (!compressed_) return matches_digest(data_, digest_) ? "" : kDigestMismatch;
  // The expansion is hashed as it comes and never held whole, so it may use
  // the fast mode: what proves the entry sound is its bytes matching the
  // digest, which neither mode can fake. A stream that does not expand so is
  // expanded again as a lookup expands it, so that the reason given is the
  // lookup's own (and a shortage of the fast mode's larger state is tried in
  // the small one).
  crypto::SHA1Context context;
  Bzip2Output hash;
  hash.take = [&context](const uint8_t* bytes, size_t length) {
    sha1_feed(&context, bytes, length);
  };
  auto expand_and_hash = [&](Bzip2Mode mode, std::string* error) {
    crypto::sha1_init(&context);
    return bzip2_expand_exact(mode, data_.data(), data_.size(), size_, hash, error);
  };
  std::string error;
  if (!expand_and_hash(Bzip2Mode::kFast, &error) && !expand_and_hash(Bzip2Mode::kSmall, &error)) {
    if (error == kNoMemoryText) throw std::bad_alloc();  // a shortage, not damage
    return error;
  }
  return finish_matches(&context, digest_) ? "" : kDigestMismatch;
}

std::unique_ptr<FileAsset> FileAsset::copy() const {
  auto twin = std::make_unique<FileAsset>(name(), size_, stored_size_, offset_);
  twin->data_ = data_;
  twin->compressed_ = compressed_;
  std::memcpy(twin->digest_, digest_, kDigestSize);
  twin->has_digest_ = has_digest_;
  twin->verified_ = verified_;
  twin->archive_ = archive_;
  return twin;
}

std::string FileAsset::string() const { return std::string(data_.begin(), data_.end()); }
