// Disk and memory access to asset archives for the loader (asset_archive.cc).
#include "base/archive_file.h"

#include <cstring>
#include <utility>

#include "base/file_path.h"
#include "base/logging.h"
#include "base/path_service.h"

bool StreamArchiveFile::open(const std::string& name) {
  FilePath path = PathService::get(kPathProgramDirectory).append(name);
  if (!path.exists()) {
    QM_LOG(kWarning) << "Could not find archive at " << path.value();
    path = PathService::get(kPathResourceDirectory).append(name);
    if (!path.exists()) {
      QM_LOG(kWarning) << "Could not find archive at " << path.value();
      return false;
    }
  }
  QM_LOG(kInfo) << "Found archive at " << path.value();
  open_found(path.value());
  return true;
}

bool StreamArchiveFile::open_path(const std::string& path) {
  if (!FilePath(path).exists()) return false;
  open_found(path);
  return true;
}

bool StreamArchiveFile::open_found(const std::string& path) {
  path_ = path;
  if (stream_.is_open()) {
    stream_.setstate(std::ios::failbit);
  } else {
    stream_.open(path, std::ios::in | std::ios::binary);
  }
  if (!stream_.is_open() || !stream_) {
    QM_LOG(kWarning) << "Could not open archive file at " << path;
    return false;
  }
  stream_.seekg(0, std::ios::end);
  std::streamoff end = stream_.tellg();
  stream_.seekg(0, std::ios::beg);
  size_ = (stream_ && end >= 0) ? static_cast<int64_t>(end) : -1;
  return good();
}

bool StreamArchiveFile::good() { return stream_.is_open() && stream_.good(); }

bool StreamArchiveFile::read(void* buffer, int count) {
  if (count < 0) {
    stream_.setstate(std::ios::failbit);
    return false;
  }
  stream_.read(static_cast<char*>(buffer), count);
  return good();
}

bool StreamArchiveFile::seek(int offset) {
  if (offset < 0) {
    stream_.setstate(std::ios::failbit);
    return false;
  }
  // A seek starts afresh: an earlier failed read must not poison later entries.
  if (stream_.is_open()) stream_.clear();
  stream_.seekg(offset, std::ios::beg);
  return good();
}

int64_t StreamArchiveFile::size() { return stream_.is_open() ? size_ : -1; }

MemoryArchiveFile::MemoryArchiveFile(const std::string& label, std::string bytes)
    : label_(label), bytes_(std::move(bytes)) {}

bool MemoryArchiveFile::open(const std::string&) { return true; }

bool MemoryArchiveFile::read(void* buffer, int count) {
  if (!good_ || count < 0 || static_cast<size_t>(count) > bytes_.size() - position_) {
    good_ = false;
    return false;
  }
  if (count > 0) std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(count));
  position_ += static_cast<size_t>(count);
  return true;
}

bool MemoryArchiveFile::seek(int offset) {
  if (!good_ || offset < 0 || static_cast<size_t>(offset) > bytes_.size()) {
    good_ = false;
    return false;
  }
  position_ = static_cast<size_t>(offset);
  return true;
}
