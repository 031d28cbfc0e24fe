// Opening folders, and the folder of a file about to be saved, by walking the
// path one component at a time, so that every symbolic link on the way is seen
// and judged before it is followed. The judgement is the kernel's own rule for
// links in shared folders such as /tmp (sticky and writable by all): a link
// there is followed only when it belongs to the caller or to the folder's owner.
// The kernel applies that rule only where fs.protected_symlinks is on, and some
// systems switch it off; walking by hand applies it everywhere. Folders are
// opened with O_PATH | O_NOFOLLOW and made with mkdirat() in their opened
// parent, so nothing is followed between the check and the use.
//
// This is the one home of the rule: the saves of atomic_file.h and the
// console's results folder both walk through here.
#ifndef BASE_PATH_WALK_H_
#define BASE_PATH_WALK_H_

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "base/file_path.h"

namespace base {

// A folder reached by a walk: an O_PATH descriptor, usable as the directory of
// the *at() calls, and the folder's path with every link in it resolved.
// Closed when it goes out of scope; moves, never copies.
class WalkedFolder {
 public:
  WalkedFolder() = default;
  ~WalkedFolder();
  WalkedFolder(WalkedFolder&& other) noexcept;
  WalkedFolder& operator=(WalkedFolder&& other) noexcept;
  WalkedFolder(const WalkedFolder&) = delete;
  WalkedFolder& operator=(const WalkedFolder&) = delete;

  int fd() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Absolute when the walk began at "/" or the current folder could be named;
  // for messages and for saving the path of a file within.
  const FilePath& path() const { return path_; }

  // Takes ownership of fd (closing the one held) and records its path.
  void reset(int fd, const FilePath& path);

 private:
  int fd_ = -1;
  FilePath path_;
};

// The kernel's rule for a symbolic link owned by `link_owner` in the folder
// described by `folder`: true unless the folder is sticky and writable by all
// and the link belongs to neither the caller (its effective user) nor the
// folder's owner.
bool may_follow_link(const struct stat& folder, uid_t link_owner);

// What a walk does about a folder that is not there.
enum class MissingFolder {
  kFail,  // the walk fails, naming it
  kMake,  // it is made (the given mode less the umask), in its opened parent
};

// Opens the folder `path` (relative paths from the current folder), following
// each symbolic link on the way by hand under the rule above, at most 40 in all.
// Missing folders are made or refused as `missing` says. Returns false with
// errno set and *error holding the reason, which names the component at fault
// (a link refused names the link and its folder): the folder does not exist, a
// component is not a folder, a link is refused, or there are too many links.
bool open_folder(const FilePath& path, MissingFolder missing, mode_t mode, WalkedFolder* folder,
                 std::string* error);

// The same walk for `relative` (components separated by "/") from the opened
// folder `start`: nothing above `start` is made.
bool open_folder_below(const WalkedFolder& start, const std::string& relative,
                       MissingFolder missing, mode_t mode, WalkedFolder* folder,
                       std::string* error);

// The folder that holds the file `path`, opened as open_folder() opens a
// folder (missing folders fail), and the file's name in it. A symbolic link in
// the last component is followed too, under the same rule, to the file it names
// whether that exists or not, so *name is never a link at the time of the walk.
// The file itself need not exist. False with errno set and *error holding the
// reason, as open_folder().
bool open_file_folder(const FilePath& path, WalkedFolder* folder, std::string* name,
                      std::string* error);

}  // namespace base

#endif  // BASE_PATH_WALK_H_
