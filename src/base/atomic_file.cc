// Whole-file saves through a temporary file and a rename (see atomic_file.h).
#include "base/atomic_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

// Saves under way at once whose temporary a signal handler can remove; a save
// beyond this many still removes its own on every other way out.
constexpr int kPendingSlots = 16;

// One temporary file name for remove_pending_temporaries(). `state`: 0 free,
// 1 being filled or emptied, 2 names an existing file of process `owner` (a
// forked child must not remove its parent's file).
struct PendingSlot {
  std::atomic<int> state{0};
  pid_t owner = 0;
  char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "read from signal handlers");
PendingSlot g_pending[kPendingSlots];

// A temporary file beside a save's target, with a short random name. While it
// exists a signal handler can find it (remove_pending_temporaries); it is
// removed when this goes out of scope, unless it was moved into place.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() { discard(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates a new, empty file in directory. False with errno set when none
  // could be made.
  bool create(const FilePath& directory) {
    for (int attempt = 0; attempt < 16; ++attempt) {
      path_ = directory.append(".qm-" + generate_random_uuid().substr(0, 8)).value();
      claim_slot();
      // 0666 under the umask, as a plain fopen(path, "w") would create it.
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        if (slot_ >= 0) g_pending[slot_].state.store(2);
        return true;
      }
      const int error = errno;
      path_.clear();
      release_slot();
      errno = error;
      if (error != EEXIST) return false;
    }
    return false;
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Closes the descriptor; false with errno set when the close failed.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }
  // The name has been moved into place: it is no longer ours to remove.
  void forget() {
    release_slot();
    path_.clear();
  }
  // Closes and removes the file now.
  void discard() {
    close();
    if (!path_.empty()) ::unlink(path_.c_str());
    forget();
  }

 private:
  void claim_slot() {
    if (path_.size() >= PATH_MAX) return;
    for (int i = 0; i < kPendingSlots; ++i) {
      int free_state = 0;
      if (!g_pending[i].state.compare_exchange_strong(free_state, 1)) continue;
      g_pending[i].owner = ::getpid();
      std::memcpy(g_pending[i].path, path_.c_str(), path_.size() + 1);
      slot_ = i;
      return;
    }
  }
  void release_slot() {
    if (slot_ < 0) return;
    g_pending[slot_].state.store(0);
    slot_ = -1;
  }

  int fd_ = -1;
  std::string path_;
  int slot_ = -1;
};

// Why a new file could not be made in directory. Kernel file systems such as
// /proc answer "No such file or directory" for a folder that plainly exists.
std::string creation_failure(const std::string& path, const FilePath& directory, int error) {
  struct stat folder;
  if (error == ENOENT && ::stat(directory.value().c_str(), &folder) == 0 &&
      S_ISDIR(folder.st_mode)) {
    return failure(path, "the folder " + directory.value() + " does not take new files");
  }
  return failure(path, strerror(error));
}

// A name ending in "/" names a folder, whatever is or is not there.
bool names_folder(const FilePath& path) {
  const std::string& text = path.value();
  return !text.empty() && text.back() == '/';
}

std::string folder_name_failure(const FilePath& path) {
  struct stat info;
  if (::stat(path.value().c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    return not_regular(path.value(), info.st_mode);
  }
  return failure(path.value(), "a name ending in \"/\" names a folder, not a file");
}

// The kernel's rule for links in shared folders such as /tmp (sticky and
// writable by all): only the caller's own links, or the folder owner's, are
// followed. Checked here because the links are followed by hand.
bool may_follow(const FilePath& link, const struct stat& info) {
  struct stat folder;
  if (::stat(link.directory_name().value().c_str(), &folder) != 0) return true;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || info.st_uid == ::geteuid() || info.st_uid == folder.st_uid;
}

// Why the existing file `target` (with `info`) may not be replaced by a save of
// `path`; empty when it may. In a sticky folder another user's file is left to
// its owner, and a file the caller may not write is refused as a shell
// redirect would refuse it (root may write any).
std::string replace_refusal(const std::string& path, const FilePath& target,
                            const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return not_regular(path, info.st_mode);
  const FilePath directory = target.directory_name();
  struct stat folder;
  if (::stat(directory.value().c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
      info.st_uid != ::geteuid() && info.st_uid != folder.st_uid) {
    return failure(path, "it belongs to another user in the shared folder " + directory.value() +
                             " and is left as it is");
  }
  if (::faccessat(AT_FDCWD, target.value().c_str(), W_OK, AT_EACCESS) != 0) {
    return failure(path, std::string("it may not be written (") + strerror(errno) + ")");
  }
  return std::string();
}

// Ends the program by signal_number once no temporary of ours is left.
void end_after_removing_temporaries(int signal_number) {
  remove_pending_temporaries();
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal_number, &fallback, nullptr);
  // Blocked while this handler runs: delivered, with its default action, on return.
  raise(signal_number);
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
    if (!may_follow(current, info)) {
      if (error != nullptr) {
        *error = failure(path.value(), "the symbolic link " + current.value() +
                                           " belongs to another user in a shared folder and "
                                           "is not followed");
      }
      return FilePath();
    }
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
  if (names_folder(path)) {
    if (error != nullptr) *error = folder_name_failure(path);
    return false;
  }
  std::string message;
  const FilePath target = resolve_save_target(path, &message);
  if (target.empty()) {
    if (error != nullptr) *error = message;
    return false;
  }
  struct stat info;
  if (::stat(target.value().c_str(), &info) == 0) {
    message = replace_refusal(path.value(), target, info);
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
    TemporaryFile probe;
    if (!probe.create(directory)) message = creation_failure(path.value(), directory, errno);
  }
  if (error != nullptr) *error = message;
  return message.empty();
}

SaveStatus save_file_atomically(const FilePath& path, const std::string& data, SaveMode mode,
                                std::string* error) {
  auto fail = [&](const std::string& text) {
    if (error != nullptr) *error = text;
    return SaveStatus::kFailed;
  };
  if (names_folder(path)) return fail(folder_name_failure(path));
  std::string message;
  const FilePath resolved = resolve_save_target(path, &message);
  if (resolved.empty()) return fail(message);
  const std::string& target = resolved.value();

  struct stat existing;
  // A new name must be free of anything at all: a folder or a pipe takes it as
  // much as a file does.
  if (mode == SaveMode::kCreateNew && ::lstat(target.c_str(), &existing) == 0) {
    return SaveStatus::kExists;
  }
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists) {
    message = replace_refusal(path.value(), resolved, existing);
    if (!message.empty()) return fail(message);
  }

  TemporaryFile file;
  if (!file.create(resolved.directory_name())) {
    return fail(creation_failure(path.value(), resolved.directory_name(), errno));
  }
  if (exists) {
    // A replaced file keeps its owner (which only root can give away) and its
    // permissions; the owner first, since a change of owner clears set-id bits.
    if (::geteuid() == 0 && ::fchown(file.fd(), existing.st_uid, existing.st_gid) != 0) {
      // A file system without owners: the new file keeps the caller's.
    }
    ::fchmod(file.fd(), existing.st_mode & 07777);
  }

  bool ok = write_all(file.fd(), data) && ::fsync(file.fd()) == 0;
  int saved_errno = ok ? 0 : errno;
  if (!file.close() && ok) {
    ok = false;
    saved_errno = errno;
  }
  if (ok) {
    const int rc = mode == SaveMode::kReplace ? ::rename(file.path().c_str(), target.c_str())
                                              : link_without_replacing(file.path(), target);
    if (rc != 0) {
      ok = false;
      saved_errno = errno;
    }
  }
  if (ok) {
    file.forget();
    return SaveStatus::kSaved;
  }
  file.discard();
  if (mode == SaveMode::kCreateNew && saved_errno == EEXIST) return SaveStatus::kExists;
  return fail(failure(path.value(), strerror(saved_errno)));
}

void remove_pending_temporaries() {
  const pid_t self = ::getpid();
  for (PendingSlot& slot : g_pending) {
    if (slot.state.load() == 2 && slot.owner == self) ::unlink(slot.path);
  }
}

void remove_temporaries_on_termination() {
  for (int signal_number : {SIGTERM, SIGHUP, SIGQUIT, SIGXCPU, SIGXFSZ}) {
    struct sigaction current;
    if (sigaction(signal_number, nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action = {};
    action.sa_handler = end_after_removing_temporaries;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace base
