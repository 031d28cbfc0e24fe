// The walk of path_walk.h: one component at a time from an opened folder, links
// read and judged by hand.
#include "base/path_walk.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <vector>

#include "base/error_text.h"

namespace base {

namespace {

// The most links one walk follows, as the kernel's own limit for a path.
constexpr int kMaxLinks = 40;
// How often a folder that vanishes or appears between two looks is looked at
// again before the walk gives up.
constexpr int kMaxRetries = 8;

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Splits text at "/" into pending, in order, before what is pending already.
void push_components(const std::string& text, std::deque<std::string>* pending) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('/', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  pending->insert(pending->begin(), parts.begin(), parts.end());
}

// One walk: the folder reached so far and what is still to be walked.
class Walk {
 public:
  Walk(WalkedFolder* folder, MissingFolder missing, mode_t mode, std::string* error)
      : folder_(folder), missing_(missing), mode_(mode), error_(error) {}

  // Begins at "/" (absolute text) or the current folder, with text to walk.
  bool begin(const std::string& text) {
    if (!text.empty() && text[0] == '/') {
      if (!restart_at_root()) return false;
    } else {
      const int fd = ::open(".", kFolderFlags);
      if (fd < 0)
        return fail(errno,
                    std::string("the current folder cannot be opened (") + error_text(errno) + ")");
      char buffer[PATH_MAX];
      folder_->reset(fd, FilePath(::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "."));
    }
    push_components(text, &pending_);
    return true;
  }

  // Begins at a copy of start, with relative text to walk.
  bool begin_below(const WalkedFolder& start, const std::string& text) {
    const int fd = ::fcntl(start.fd(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
      return fail(errno, std::string("a descriptor could not be had (") + error_text(errno) + ")");
    folder_->reset(fd, start.path());
    push_components(text, &pending_);
    return true;
  }

  // Walks every pending folder. With `name` given, the last component is the
  // file's: it is not entered, only followed when it is a link, and left in
  // *name.
  bool run(std::string* name) {
    int retries = 0;
    while (!pending_.empty()) {
      const std::string part = pending_.front();
      pending_.pop_front();
      if (name != nullptr && pending_.empty()) {
        struct stat info;
        if (::fstatat(folder_->fd(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(info.st_mode)) {
          *name = part;
          return true;
        }
        if (!follow(part, info)) return false;
        continue;
      }
      if (part == ".") continue;
      const int next = ::openat(folder_->fd(), part.c_str(), kFolderFlags);
      if (next >= 0) {
        folder_->reset(
            next, part == ".." ? folder_->path().directory_name() : folder_->path().append(part));
        continue;
      }
      const int open_error = errno;
      struct stat info;
      if (::fstatat(folder_->fd(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode)) {
          if (!follow(part, info)) return false;
          continue;
        }
        if (S_ISDIR(info.st_mode) || open_error != ENOTDIR) {
          return fail(open_error, "the folder " + shown(part) + " cannot be opened (" +
                                      error_text(open_error) + ")");
        }
        return fail(ENOTDIR, shown(part) + " is not a folder (" + error_text(ENOTDIR) + ")");
      }
      const int stat_error = errno;
      if (stat_error != ENOENT) {
        return fail(stat_error,
                    shown(part) + " cannot be looked at (" + error_text(stat_error) + ")");
      }
      if (missing_ == MissingFolder::kFail) {
        return fail(ENOENT, "the folder " + shown(part) + " does not exist");
      }
      if (::mkdirat(folder_->fd(), part.c_str(), mode_) != 0 && errno != EEXIST) {
        const int make_error = errno;
        return fail(make_error, "the folder " + shown(part) + " cannot be made (" +
                                    error_text(make_error) + ")");
      }
      // Made (or made by someone else meanwhile): look again.
      if (++retries > kMaxRetries) {
        return fail(EAGAIN, "the folder " + shown(part) + " keeps changing");
      }
      pending_.push_front(part);
    }
    if (name != nullptr) {
      // The path named a folder ("/", or a link to one ending in "/").
      return fail(EISDIR, folder_->path().value() + " is a folder");
    }
    return true;
  }

 private:
  std::string shown(const std::string& part) const { return folder_->path().append(part).value(); }

  bool fail(int error_number, const std::string& reason) {
    if (error_ != nullptr) *error_ = reason;
    errno = error_number;
    return false;
  }

  bool restart_at_root() {
    const int fd = ::open("/", kFolderFlags);
    if (fd < 0) return fail(errno, std::string("/ cannot be opened (") + error_text(errno) + ")");
    folder_->reset(fd, FilePath("/"));
    return true;
  }

  // Follows the link `part` (with lstat `info`) in the current folder: its
  // target goes first in line, from "/" when absolute.
  bool follow(const std::string& part, const struct stat& info) {
    if (++links_ > kMaxLinks) {
      return fail(ELOOP, std::string("too many levels of symbolic links at ") + shown(part));
    }
    struct stat here;
    if (::fstat(folder_->fd(), &here) != 0) {
      return fail(errno, "the folder " + folder_->path().value() + " cannot be looked at");
    }
    if (!may_follow_link(here, info.st_uid)) {
      return fail(EACCES, "the symbolic link " + shown(part) +
                              " belongs to another user in the shared folder " +
                              folder_->path().value() + " and is not followed");
    }
    std::vector<char> buffer(static_cast<size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlinkat(folder_->fd(), part.c_str(), buffer.data(), buffer.size());
    if (n < 0 || static_cast<size_t>(n) >= buffer.size()) {
      // Gone or changed between the two looks.
      return fail(n < 0 ? errno : EAGAIN,
                  "the symbolic link " + shown(part) + " changed while it was being read");
    }
    const std::string target(buffer.data(), static_cast<size_t>(n));
    if (target.empty()) return fail(ENOENT, "the symbolic link " + shown(part) + " is empty");
    if (target[0] == '/' && !restart_at_root()) return false;
    push_components(target, &pending_);
    return true;
  }

  WalkedFolder* folder_;
  MissingFolder missing_;
  mode_t mode_;
  std::string* error_;
  std::deque<std::string> pending_;
  int links_ = 0;
};

}  // namespace

WalkedFolder::~WalkedFolder() {
  if (fd_ >= 0) ::close(fd_);
}

WalkedFolder::WalkedFolder(WalkedFolder&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

WalkedFolder& WalkedFolder::operator=(WalkedFolder&& other) noexcept {
  if (this != &other) {
    reset(other.fd_, other.path_);
    other.fd_ = -1;
  }
  return *this;
}

void WalkedFolder::reset(int fd, const FilePath& path) {
  if (fd_ >= 0 && fd_ != fd) ::close(fd_);
  fd_ = fd;
  path_ = path;
}

bool may_follow_link(const struct stat& folder, uid_t link_owner) {
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link_owner == ::geteuid() || link_owner == folder.st_uid;
}

bool open_folder(const FilePath& path, MissingFolder missing, mode_t mode, WalkedFolder* folder,
                 std::string* error) {
  Walk walk(folder, missing, mode, error);
  return walk.begin(path.value()) && walk.run(nullptr);
}

bool open_folder_below(const WalkedFolder& start, const std::string& relative,
                       MissingFolder missing, mode_t mode, WalkedFolder* folder,
                       std::string* error) {
  Walk walk(folder, missing, mode, error);
  return walk.begin_below(start, relative) && walk.run(nullptr);
}

bool open_file_folder(const FilePath& path, WalkedFolder* folder, std::string* name,
                      std::string* error) {
  Walk walk(folder, MissingFolder::kFail, 0, error);
  return walk.begin(path.value()) && walk.run(name);
}

}  // namespace base
