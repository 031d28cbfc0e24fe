// Whole-file saves through a temporary file and a rename (see atomic_file.h).
#include "base/atomic_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "base/string_util.h"

namespace base {

namespace {

// The most links followed, as the kernel's own limit for a path.
constexpr int kMaxLinks = 40;

std::string failure(const std::string& path, const std::string& reason) {
  return "Cannot save " + path + ": " + reason + ".";
}

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string not_regular(const std::string& path, mode_t mode) {
  return failure(
      path, std::string("it is ") + kind_of(mode) + ", not a regular file, and is left as it is");
}

// Creates a new, empty file with a short random name in directory. -1 with
// errno set when none could be made.
int create_temporary(const FilePath& directory, std::string* temp) {
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    *temp = directory.append(".qm-" + generate_random_uuid().substr(0, 8)).value();
    // 0666 under the umask, as a plain fopen(path, "w") would create it.
    fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  return fd;
}

// Moves temp to target without replacing anything there: EEXIST when taken.
int link_without_replacing(const std::string& temp, const std::string& target) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  // File systems without the flag answer EINVAL: a hard link is just as exclusive.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::link(temp.c_str(), target.c_str()) != 0) return -1;
  ::unlink(temp.c_str());
  return 0;
}

}  // namespace

ScopedFd::~ScopedFd() {
  if (fd_ >= 0) ::close(fd_);
}

bool ScopedFd::close() {
  const int fd = fd_;
  fd_ = -1;
  return fd < 0 || ::close(fd) == 0;
}

bool write_all(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

FilePath resolve_save_target(const FilePath& path, std::string* error) {
  FilePath current = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info;
    if (::lstat(current.value().c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::vector<char> buffer(static_cast<size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlink(current.value().c_str(), buffer.data(), buffer.size());
    if (n < 0 || static_cast<size_t>(n) >= buffer.size()) return current;
    const std::string target(buffer.data(), static_cast<size_t>(n));
    current =
        FilePath(target).is_absolute() ? FilePath(target) : current.directory_name().append(target);
  }
  if (error != nullptr) *error = failure(path.value(), "too many levels of symbolic links");
  return FilePath();
}

bool check_save_target(const FilePath& path, std::string* error) {
  std::string message;
  const FilePath target = resolve_save_target(path, &message);
  if (target.empty()) {
    if (error != nullptr) *error = message;
    return false;
  }
  struct stat info;
  if (::stat(target.value().c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) message = not_regular(path.value(), info.st_mode);
  } else if (errno != ENOENT) {
    message = failure(path.value(), strerror(errno));
  }
  const FilePath directory = target.directory_name();
  if (message.empty()) {
    if (::stat(directory.value().c_str(), &info) != 0) {
      message = failure(path.value(), "the folder " + directory.value() + " does not exist");
    } else if (!S_ISDIR(info.st_mode)) {
      message = failure(path.value(), directory.value() + " is not a folder");
    }
  }
  if (message.empty()) {
    const long name_max = ::pathconf(directory.value().c_str(), _PC_NAME_MAX);
    if (name_max > 0 && target.base_name().value().size() > static_cast<size_t>(name_max)) {
      message = failure(path.value(), strerror(ENAMETOOLONG));
    }
  }
  if (message.empty()) {
    // Creating a file shows what access() cannot: a read-only mount, or a full
    // directory, even for root.
    std::string temp;
    ScopedFd probe(create_temporary(directory, &temp));
    if (!probe.valid()) {
      message = failure(path.value(), strerror(errno));
    } else {
      ::unlink(temp.c_str());
    }
  }
  if (error != nullptr) *error = message;
  return message.empty();
}

SaveStatus save_file_atomically(const FilePath& path, const std::string& data, SaveMode mode,
                                std::string* error) {
  std::string message;
  const FilePath resolved = resolve_save_target(path, &message);
  auto fail = [&](const std::string& text) {
    if (error != nullptr) *error = text;
    return SaveStatus::kFailed;
  };
  if (resolved.empty()) return fail(message);
  const std::string& target = resolved.value();

  struct stat existing;
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode))
    return fail(not_regular(path.value(), existing.st_mode));
  if (exists && mode == SaveMode::kCreateNew) return SaveStatus::kExists;

  std::string temp;
  ScopedFd file(create_temporary(resolved.directory_name(), &temp));
  if (!file.valid()) return fail(failure(path.value(), strerror(errno)));
  // A replaced file keeps its permissions.
  if (exists) ::fchmod(file.get(), existing.st_mode & 07777);

  bool ok = write_all(file.get(), data) && ::fsync(file.get()) == 0;
  int saved_errno = ok ? 0 : errno;
  if (!file.close() && ok) {
    ok = false;
    saved_errno = errno;
  }
  if (ok) {
    const int rc = mode == SaveMode::kReplace ? ::rename(temp.c_str(), target.c_str())
                                              : link_without_replacing(temp, target);
    if (rc != 0) {
      ok = false;
      saved_errno = errno;
    }
  }
  if (ok) return SaveStatus::kSaved;
  ::unlink(temp.c_str());
  if (mode == SaveMode::kCreateNew && saved_errno == EEXIST) return SaveStatus::kExists;
  return fail(failure(path.value(), strerror(saved_errno)));
}

}  // namespace base
