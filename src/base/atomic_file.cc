// Whole-file saves through a temporary file and a rename (see atomic_file.h).
#include "base/atomic_file.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "base/error_text.h"
#include "base/path_walk.h"
#include "base/string_util.h"

namespace base {

namespace {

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

// The temporary names: ".qm-" and eight characters.
constexpr size_t kTemporaryNameSize = 16;

// One temporary file for remove_pending_temporaries(), named by its folder's
// descriptor and its name there. `state`: 0 free, 1 being filled or emptied, 2
// names an existing file of process `owner` (a forked child must not remove its
// parent's file).
struct PendingSlot {
  std::atomic<int> state{0};
  pid_t owner = 0;
  int folder = -1;
  char name[kTemporaryNameSize];
};
static_assert(std::atomic<int>::is_always_lock_free, "read from signal handlers");
PendingSlot g_pending[kPendingSlots];

// A temporary file beside a save's target, with a short random name, made in
// the target's opened folder. While it exists a signal handler can find it
// (remove_pending_temporaries); it is removed when this goes out of scope,
// unless it was moved into place. The folder must outlive it.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() { discard(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates a new, empty file in folder. False with errno set when none
  // could be made.
  bool create(const WalkedFolder& folder) {
    folder_ = folder.fd();
    for (int attempt = 0; attempt < 16; ++attempt) {
      name_ = ".qm-" + generate_random_uuid().substr(0, 8);
      claim_slot();
      // 0666 under the umask, as a plain fopen(path, "w") would create it.
      fd_ = ::openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        if (slot_ >= 0) g_pending[slot_].state.store(2);
        return true;
      }
      const int error = errno;
      name_.clear();
      release_slot();
      errno = error;
      if (error != EEXIST) return false;
    }
    return false;
  }
  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  // Closes the descriptor; false with errno set when the close failed.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }
  // The name has been moved into place: it is no longer ours to remove.
  void forget() {
    release_slot();
    name_.clear();
  }
  // Closes and removes the file now.
  void discard() {
    close();
    if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
    forget();
  }

 private:
  void claim_slot() {
    if (name_.size() >= kTemporaryNameSize) return;
    for (int i = 0; i < kPendingSlots; ++i) {
      int free_state = 0;
      if (!g_pending[i].state.compare_exchange_strong(free_state, 1)) continue;
      g_pending[i].owner = ::getpid();
      g_pending[i].folder = folder_;
      std::memcpy(g_pending[i].name, name_.c_str(), name_.size() + 1);
      slot_ = i;
      return;
    }
  }
  void release_slot() {
    if (slot_ < 0) return;
    g_pending[slot_].state.store(0);
    slot_ = -1;
  }

  int folder_ = -1;
  int fd_ = -1;
  std::string name_;
  int slot_ = -1;
};

// Why a new file could not be made in folder. Kernel file systems such as
// /proc answer "No such file or directory" for a folder that plainly exists.
std::string creation_failure(const std::string& path, const WalkedFolder& folder, int error) {
  struct stat info;
  if (error == ENOENT && ::fstat(folder.fd(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return failure(path, "the folder " + folder.path().value() + " does not take new files");
  }
  return failure(path, error_text(error));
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

// The target of a save, walked to (path_walk.h): its folder, opened, and its
// name there, never a link.
struct Target {
  WalkedFolder folder;
  std::string name;
};

// Walks to the target of a save of path; false with *error set.
bool find_target(const FilePath& path, Target* target, std::string* error) {
  if (names_folder(path)) {
    *error = folder_name_failure(path);
    return false;
  }
  std::string reason;
  if (!open_file_folder(path, &target->folder, &target->name, &reason)) {
    *error = failure(path.value(), reason);
    return false;
  }
  return true;
}

// The file-system flags (chattr +i, +a) that forbid a save, of the entry
// `name` in folder, or of the folder itself for an empty name; 0 when none is
// set or they cannot be read. statx() reads them without opening anything; a
// file system that does not report them there is asked through the ioctl.
unsigned forbidding_flags(const WalkedFolder& folder, const std::string& name) {
  constexpr unsigned kBoth = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
  struct statx info;
  const int how = name.empty() ? AT_EMPTY_PATH : AT_SYMLINK_NOFOLLOW;
  if (::statx(folder.fd(), name.c_str(), how, STATX_TYPE, &info) == 0 &&
      (info.stx_attributes_mask & kBoth) == kBoth) {
    return static_cast<unsigned>(info.stx_attributes & kBoth);
  }
  const int fd = ::openat(folder.fd(), name.empty() ? "." : name.c_str(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return 0;
  int flags = 0;
  const bool read = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(fd);
  if (!read) return 0;
  return ((flags & FS_IMMUTABLE_FL) != 0 ? STATX_ATTR_IMMUTABLE : 0u) |
         ((flags & FS_APPEND_FL) != 0 ? STATX_ATTR_APPEND : 0u);
}

// Why the flags of the target's folder make the save impossible; empty when
// they do not. A save adds a temporary file to the folder and renames it to
// the target's name: an immutable folder takes no new file, an append-only one
// lets no name go.
std::string folder_flags_refusal(const std::string& path, const Target& target) {
  const std::string folder = target.folder.path().value();
  const unsigned flags = forbidding_flags(target.folder, std::string());
  if ((flags & STATX_ATTR_IMMUTABLE) != 0) {
    return failure(
        path, "the folder " + folder + " is immutable (chattr +i), so no file can be saved in it");
  }
  if ((flags & STATX_ATTR_APPEND) != 0) {
    return failure(path, "the folder " + folder +
                             " is append-only (chattr +a), so a saved file cannot be moved "
                             "into place in it");
  }
  return std::string();
}

std::string kibibytes(uint64_t bytes) { return std::to_string((bytes + 1023) / 1024) + " KiB"; }

// Why the file system of the target's folder cannot take `room` more bytes
// for the caller (root may use the blocks kept for it); empty when it can or
// nobody can tell.
std::string space_refusal(const std::string& path, const Target& target, uint64_t room) {
  struct statvfs info;
  // Kernel file systems such as /proc count no blocks at all.
  if (room == 0 || ::fstatvfs(target.folder.fd(), &info) != 0 || info.f_blocks == 0) {
    return std::string();
  }
  const uint64_t blocks = ::geteuid() == 0 ? info.f_bfree : info.f_bavail;
  const uint64_t free_bytes = blocks * static_cast<uint64_t>(info.f_frsize);
  if (free_bytes >= room) return std::string();
  return failure(path, "the file system of the folder " + target.folder.path().value() + " has " +
                           kibibytes(free_bytes) + " free, and the file needs at least " +
                           kibibytes(room));
}

// Why the existing file `target.name` (with `info`) may not be replaced by a
// save of `path`; empty when it may. In a sticky folder another user's file is
// left to its owner, an immutable or append-only file (chattr +i, +a) cannot
// be replaced, and a file the caller may not write is refused as a shell
// redirect would refuse it (root may write any other).
std::string replace_refusal(const std::string& path, const Target& target,
                            const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return not_regular(path, info.st_mode);
  struct stat folder;
  if (::fstat(target.folder.fd(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
      info.st_uid != ::geteuid() && info.st_uid != folder.st_uid) {
    return failure(path, "it belongs to another user in the shared folder " +
                             target.folder.path().value() + " and is left as it is");
  }
  // Before the access check, which gives a bare "Operation not permitted" for these.
  const unsigned flags = forbidding_flags(target.folder, target.name);
  if ((flags & STATX_ATTR_IMMUTABLE) != 0) {
    return failure(path, "it is immutable (chattr +i) and cannot be replaced");
  }
  if ((flags & STATX_ATTR_APPEND) != 0) {
    return failure(path, "it is append-only (chattr +a) and cannot be replaced");
  }
  if (::faccessat(target.folder.fd(), target.name.c_str(), W_OK,
                  AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
    return failure(path, std::string("it may not be written (") + error_text(errno) + ")");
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

// Moves the temporary `temp` to `name` in folder without replacing anything
// there: EEXIST when the name is taken.
int link_without_replacing(int folder, const std::string& temp, const std::string& name) {
  if (::renameat2(folder, temp.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // File systems without the flag answer EINVAL: a hard link is just as exclusive.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::linkat(folder, temp.c_str(), folder, name.c_str(), 0) != 0) return -1;
  ::unlinkat(folder, temp.c_str(), 0);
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

bool check_save_target(const FilePath& path, std::string* error, uint64_t room) {
  std::string message;
  Target target;
  if (!find_target(path, &target, &message)) {
    if (error != nullptr) *error = message;
    return false;
  }
  const int folder = target.folder.fd();
  struct stat info;
  const bool exists = ::fstatat(folder, target.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists) {
    message = replace_refusal(path.value(), target, info);
  } else if (errno != ENOENT) {
    message = failure(path.value(), error_text(errno));
  }
  if (message.empty()) {
    const long name_max = ::fpathconf(folder, _PC_NAME_MAX);
    if (name_max > 0 && target.name.size() > static_cast<size_t>(name_max)) {
      message = failure(path.value(), error_text(ENAMETOOLONG));
    }
  }
  // The flags before the probe below: in an append-only folder the probe could
  // be made but never removed.
  if (message.empty()) message = folder_flags_refusal(path.value(), target);
  if (message.empty()) message = space_refusal(path.value(), target, room);
  if (message.empty()) {
    // Creating a file shows what access() cannot: a read-only mount, or a full
    // directory, even for root.
    TemporaryFile probe;
    if (!probe.create(target.folder)) {
      message = creation_failure(path.value(), target.folder, errno);
    }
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
  std::string message;
  Target target;
  if (!find_target(path, &target, &message)) return fail(message);
  const int folder = target.folder.fd();
  const char* name = target.name.c_str();

  struct stat existing;
  // A new name must be free of anything at all: a folder or a pipe takes it as
  // much as a file does.
  const bool exists = ::fstatat(folder, name, &existing, AT_SYMLINK_NOFOLLOW) == 0;
  if (mode == SaveMode::kCreateNew && exists) return SaveStatus::kExists;
  if (exists) {
    message = replace_refusal(path.value(), target, existing);
    if (!message.empty()) return fail(message);
  }
  message = folder_flags_refusal(path.value(), target);
  if (!message.empty()) return fail(message);

  TemporaryFile file;
  if (!file.create(target.folder)) {
    return fail(creation_failure(path.value(), target.folder, errno));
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
    const int rc = mode == SaveMode::kReplace
                       ? ::renameat(folder, file.name().c_str(), folder, name)
                       : link_without_replacing(folder, file.name(), target.name);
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
  return fail(failure(path.value(), error_text(saved_errno)));
}

void remove_pending_temporaries() {
  const pid_t self = ::getpid();
  for (PendingSlot& slot : g_pending) {
    if (slot.state.load() == 2 && slot.owner == self) ::unlinkat(slot.folder, slot.name, 0);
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
