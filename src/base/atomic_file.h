// Saving a whole file so that its path holds either the old content or all of
// the new, never half of it: the bytes go to a temporary file beside the target,
// are flushed to disk and then renamed (or linked) into place. Every file the
// programs save goes through here.
//
// The path is treated as a user means it: a symbolic link is followed and the
// file it names is replaced, not the link; a target that exists but is not a
// regular file (a device, a FIFO, a socket, a directory) is never replaced and
// the save fails with a message saying so. The temporary name is short and
// fixed in length, so every name the file system accepts can be saved.
//
// Other users' files are left alone as the kernel itself would guard them, even
// where its own guards are switched off: an existing file the caller may not
// write is refused (as a shell redirect refuses it), a file in a sticky folder
// (/tmp) owned by someone other than the caller or the folder's owner is not
// replaced, and no component of the path, folders included, is reached through
// such a user's link in a shared folder (path_walk.h walks every path). The
// target's folder is opened once and every later step works relative to it. A
// file or folder marked immutable or append-only (chattr +i, +a) is refused
// before anything is written. The temporary file is removed on every way out, a
// signal that ends the program included (see remove_temporaries_on_termination).
#ifndef BASE_ATOMIC_FILE_H_
#define BASE_ATOMIC_FILE_H_

#include <cstdint>
#include <string>

#include "base/file_path.h"

namespace base {

// A descriptor closed when it goes out of scope.
class ScopedFd {
 public:
  explicit ScopedFd(int fd = -1) : fd_(fd) {}
  ~ScopedFd();
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; false (errno set) when the close failed, true when nothing was open.
  bool close();

 private:
  int fd_;
};

// Writes all of data to fd, retrying short writes and EINTR. False with errno
// set on the first failing write.
bool write_all(int fd, const std::string& data);

enum class SaveMode {
  kReplace,    // an existing regular file is replaced
  kCreateNew,  // the save answers SaveStatus::kExists when the name is taken
};

enum class SaveStatus {
  kSaved,
  kExists,  // kCreateNew only: the name was taken; nothing was written
  kFailed,
};

// Whether a save to `path` can work, before the data exists: the name does not
// end in "/", every folder on the way exists and is reached without a refused
// link, the (resolved) target is absent or a regular file the caller may write
// and, in a sticky folder, owns (or the folder's owner does), neither it nor its
// folder is immutable or append-only, the folder takes new files and, when
// `room` is not 0, its file system has at least `room` bytes free for the
// caller. Nothing is left changed: the only file made is a probe, removed at
// once, and only where it can be. False with a message naming the path and the
// reason in *error. What cannot be known now (a disk that fills later) fails
// the save itself.
bool check_save_target(const FilePath& path, std::string* error, uint64_t room = 0);

// Saves data at path as described above. A replaced file keeps its permission
// bits (and, when root replaces it, its owner); a new one gets 0666 less the
// umask. kCreateNew answers kExists for a name that is taken by anything at all,
// a folder or a named pipe as much as a file. On kFailed, *error (when given)
// holds a message naming the path and the reason, and the target is untouched.
SaveStatus save_file_atomically(const FilePath& path, const std::string& data, SaveMode mode,
                                std::string* error);

// Removes the temporary files of the saves under way in this process. Only
// async-signal-safe calls: meant for a signal handler that is about to end the
// program, so that the end leaves no hidden ".qm-" file behind.
void remove_pending_temporaries();

// For SIGTERM, SIGHUP, SIGQUIT, SIGXCPU and SIGXFSZ, where each still has its
// default action (ending the program), installs a handler that first removes
// the pending temporaries and then ends the program by the same signal. Signals
// that are ignored or handled already are left as they are. Call once, early,
// from the main thread of a program that saves files.
void remove_temporaries_on_termination();

}  // namespace base

#endif  // BASE_ATOMIC_FILE_H_
