// Disk and memory access to asset archives for the loader (asset_archive.cc).
#include "base/archive_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/atomic_file.h"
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
  } else if (!open_regular(path)) {
    return false;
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

bool StreamArchiveFile::open_regular(const std::string& path) {
  // A named pipe in the archive's place would block the open (no writer) or every
  // read for ever, and a device could be endless: only a regular file is read.
  // O_NONBLOCK keeps the open itself from waiting; the stream then reads the
  // very file that was checked, through its descriptor.
  base::ScopedFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info;
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
    open_error_ = errno;
    QM_LOG(kWarning) << "Could not open archive file at " << path << ": " << strerror(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    const char* kind = S_ISFIFO(info.st_mode)   ? "a named pipe"
                       : S_ISDIR(info.st_mode)  ? "a folder"
                       : S_ISSOCK(info.st_mode) ? "a socket"
                                                : "a device";
    QM_LOG(kError) << "The archive " << path << " is " << kind
                   << ", not a regular file, and is not read.";
    return false;
  }
  errno = 0;
  stream_.open("/proc/self/fd/" + std::to_string(fd.get()), std::ios::in | std::ios::binary);
  // The stream takes a descriptor of its own, which a low limit can refuse.
  if (!stream_.is_open()) open_error_ = errno != 0 ? errno : EIO;
  return true;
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
