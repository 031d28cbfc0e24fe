// File-system states that tests set up by hand: the immutable and append-only
// flags that chattr sets, a shared folder like /tmp, and a pipe whose buffer is
// full so that a program's next write to it blocks.
#ifndef TESTS_FILE_HELPERS_H_
#define TESTS_FILE_HELPERS_H_

#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace test_support {

// Sets the immutable and append-only flags of path to `flags` (0 clears them),
// as chattr does. False where the file system or the caller cannot.
inline bool set_inode_flags(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  int current = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &current) == 0;
  if (ok) {
    current = (current & ~(FS_APPEND_FL | FS_IMMUTABLE_FL)) | flags;
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &current) == 0;
  }
  ::close(fd);
  return ok;
}

// Makes path a folder like /tmp (sticky, writable by all) owned by owner.
// False where it cannot (giving it away needs root).
inline bool make_shared_folder(const std::string& path, uid_t owner) {
  return ::mkdir(path.c_str(), 0777) == 0 && ::chmod(path.c_str(), 01777) == 0 &&
         ::chown(path.c_str(), owner, owner) == 0;
}

// Makes fds a pipe whose buffer is full, its write end blocking again: the
// first write to it blocks until the other end is read. False on failure.
inline bool full_pipe(int fds[2]) {
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  const std::string block(4096, 'x');
  while (::write(fds[1], block.data(), block.size()) > 0) {
  }
  if (errno != EAGAIN) return false;
  // Partial pages: fill what is left byte by byte.
  while (::write(fds[1], "x", 1) == 1) {
  }
  const int flags = ::fcntl(fds[1], F_GETFL);
  return flags >= 0 && ::fcntl(fds[1], F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace test_support

#endif  // TESTS_FILE_HELPERS_H_
