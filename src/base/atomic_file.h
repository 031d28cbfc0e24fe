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
#ifndef BASE_ATOMIC_FILE_H_
#define BASE_ATOMIC_FILE_H_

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
  kCreateNew,  // the save fails with kSaveExists when the name is taken
};

enum class SaveStatus {
  kSaved,
  kExists,  // kCreateNew only: the name was taken; nothing was written
  kFailed,
};

// The path a save of `path` writes: symbolic links in its last component
// followed (relative ones against the link's directory), at most 40 of them.
// The path itself when it is not a link. Empty, with *error set, for a link loop.
FilePath resolve_save_target(const FilePath& path, std::string* error);

// Whether a save to `path` can work, before the data exists: the (resolved)
// target is absent or a regular file, and its directory exists and is writable.
// False with a message naming the path and the reason in *error.
bool check_save_target(const FilePath& path, std::string* error);

// Saves data at path as described above. A replaced file keeps its permission
// bits; a new one gets 0666 less the umask. On kFailed, *error (when given) holds
// a message naming the path and the reason, and the target is untouched.
SaveStatus save_file_atomically(const FilePath& path, const std::string& data, SaveMode mode,
                                std::string* error);

}  // namespace base

#endif  // BASE_ATOMIC_FILE_H_
