// The atomic save against real files in a temporary directory: what it replaces
// and what it must never replace (a FIFO, a socket, a directory, other users'
// files and links in shared folders, files the caller may not write), symbolic
// links, the longest names a file system accepts, saves that must not replace
// anything, the check made before any data exists, and signals mid-save.
#include "base/atomic_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "file_helpers.h"

namespace {

namespace fs = std::filesystem;
using base::SaveMode;
using base::SaveStatus;

// Users other than the caller, for tests that run as root and give files away.
constexpr uid_t kOther = 65534;  // "nobody"
constexpr uid_t kThird = 65533;
constexpr uid_t kFourth = 65532;

// Runs body in a child process and returns what it wrote.
std::string in_child(const std::function<std::string()>& body) {
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    base::write_all(out[1], body());
    _exit(0);
  }
  close(out[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return text;
}

// Runs body in a child process as the unprivileged user kOther and returns what
// it wrote: access rules that root passes by can only be seen that way.
std::string as_other_user(const std::function<std::string()>& body) {
  return in_child([&] {
    return setgroups(0, nullptr) == 0 && setgid(kOther) == 0 && setuid(kOther) == 0
               ? body()
               : std::string("cannot become another user");
  });
}

// The signal the SIGXFSZ handler below sends its own process.
volatile sig_atomic_t g_ending_signal = 0;
void send_ending_signal(int) { kill(getpid(), g_ending_signal); }

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qm-atomic-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
  }
  void TearDown() override {
    // What a test marked immutable or append-only could not be removed.
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(dir_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
      if (!it->is_symlink()) test_support::set_inode_flags(it->path().string(), 0);
    }
    test_support::set_inode_flags(dir_.string(), 0);
    fs::remove_all(dir_, ignored);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  SaveStatus save(const std::string& p, const std::string& data,
                  SaveMode mode = SaveMode::kReplace) {
    error_.clear();
    return base::save_file_atomically(FilePath(p), data, mode, &error_);
  }

  fs::path dir_;
  std::string error_;
};

TEST_F(AtomicFileTest, SavesAndReplacesARegularFileKeepingItsMode) {
  ASSERT_EQ(SaveStatus::kSaved, save(path("a.qk4"), "one")) << error_;
  EXPECT_EQ("one", read(path("a.qk4")));
  ASSERT_EQ(0, chmod(path("a.qk4").c_str(), 0604));
  ASSERT_EQ(SaveStatus::kSaved, save(path("a.qk4"), "two")) << error_;
  EXPECT_EQ("two", read(path("a.qk4")));
  struct stat info;
  ASSERT_EQ(0, stat(path("a.qk4").c_str(), &info));
  EXPECT_EQ(0604u, info.st_mode & 0777);
  EXPECT_EQ(std::vector<std::string>{"a.qk4"}, names());  // no temporary left
}

TEST_F(AtomicFileTest, NeverReplacesWhatIsNotARegularFile) {
  ASSERT_EQ(0, mkfifo(path("fifo").c_str(), 0600));
  fs::create_directory(path("folder"));
  // A listening socket's name in the file system.
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  const std::string socket_path = path("sock");
  ASSERT_LT(socket_path.size(), sizeof(address.sun_path));
  std::strcpy(address.sun_path, socket_path.c_str());
  ASSERT_EQ(0, bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
  fs::create_symlink("fifo", path("link-to-fifo"));

  const struct {
    const char* name;
    fs::file_type type;
    const char* said;
  } cases[] = {
      {"fifo", fs::file_type::fifo, "named pipe"},
      {"folder", fs::file_type::directory, "directory"},
      {"sock", fs::file_type::socket, "socket"},
      {"link-to-fifo", fs::file_type::fifo, "named pipe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SaveStatus::kFailed, save(path(c.name), "data"));
    EXPECT_NE(std::string::npos, error_.find(path(c.name))) << error_;
    EXPECT_NE(std::string::npos, error_.find(c.said)) << error_;
    // A save that must not replace anything finds the name taken, so that a
    // caller picking a free name goes on to the next one.
    EXPECT_EQ(SaveStatus::kExists, save(path(c.name), "data", SaveMode::kCreateNew)) << error_;
    std::string message;
    EXPECT_FALSE(base::check_save_target(FilePath(path(c.name)), &message));
    EXPECT_NE(std::string::npos, message.find(c.said)) << message;
    EXPECT_EQ(c.type, fs::status(path(c.name)).type());
  }
  close(sock);
  EXPECT_TRUE(fs::is_symlink(path("link-to-fifo")));
  EXPECT_EQ(4u, names().size());  // nothing added beside them
}

TEST_F(AtomicFileTest, FollowsSymbolicLinksAndReplacesTheFileTheyName) {
  fs::create_directory(path("real"));
  { std::ofstream(path("real/result.qk4")) << "old"; }
  fs::create_symlink("real/result.qk4", path("relative"));
  fs::create_symlink(path("relative"), path("chain"));  // a link to a link
  fs::create_symlink("real/new.qk4", path("dangling"));

  ASSERT_EQ(SaveStatus::kSaved, save(path("chain"), "through two links")) << error_;
  EXPECT_TRUE(fs::is_symlink(path("chain")));
  EXPECT_TRUE(fs::is_symlink(path("relative")));
  EXPECT_EQ("through two links", read(path("real/result.qk4")));

  // A link to a name that does not exist yet makes that file.
  ASSERT_EQ(SaveStatus::kSaved, save(path("dangling"), "new")) << error_;
  EXPECT_TRUE(fs::is_symlink(path("dangling")));
  EXPECT_EQ("new", read(path("real/new.qk4")));

  // A loop is an error, not a hang.
  fs::create_symlink("loop-b", path("loop-a"));
  fs::create_symlink("loop-a", path("loop-b"));
  EXPECT_EQ(SaveStatus::kFailed, save(path("loop-a"), "x"));
  EXPECT_NE(std::string::npos, error_.find("symbolic links")) << error_;
  EXPECT_TRUE(fs::is_symlink(path("loop-a")));
}

TEST_F(AtomicFileTest, TheLongestNamesTheFileSystemTakesCanBeSaved) {
  const long name_max = pathconf(dir_.c_str(), _PC_NAME_MAX);
  ASSERT_GT(name_max, 20);
  for (long length : {name_max - 17, name_max - 1, name_max}) {
    SCOPED_TRACE(length);
    const std::string name(static_cast<size_t>(length) - 4, 'n');
    EXPECT_EQ(SaveStatus::kSaved, save(path(name + ".qk4"), "long")) << error_;
    EXPECT_TRUE(base::check_save_target(FilePath(path(name + ".qk4")), &error_)) << error_;
  }
  const std::string too_long(static_cast<size_t>(name_max) + 1, 'n');
  EXPECT_EQ(SaveStatus::kFailed, save(path(too_long), "long"));
  EXPECT_NE(std::string::npos, error_.find("File name too long")) << error_;
  EXPECT_FALSE(base::check_save_target(FilePath(path(too_long)), &error_));
  EXPECT_NE(std::string::npos, error_.find("File name too long")) << error_;
}

TEST_F(AtomicFileTest, CreateNewNeverReplaces) {
  ASSERT_EQ(SaveStatus::kSaved, save(path("r.qk4"), "first", SaveMode::kCreateNew)) << error_;
  EXPECT_EQ(SaveStatus::kExists, save(path("r.qk4"), "second", SaveMode::kCreateNew));
  EXPECT_EQ("first", read(path("r.qk4")));
  // A dangling link's target is free; once made, it is taken.
  fs::create_symlink("made.qk4", path("to-made"));
  EXPECT_EQ(SaveStatus::kSaved, save(path("to-made"), "via link", SaveMode::kCreateNew));
  EXPECT_EQ(SaveStatus::kExists, save(path("to-made"), "again", SaveMode::kCreateNew));
  EXPECT_EQ("via link", read(path("made.qk4")));
  EXPECT_EQ((std::vector<std::string>{"made.qk4", "r.qk4", "to-made"}), names());
}

TEST_F(AtomicFileTest, CheckFindsBadTargetsBeforeAnyData) {
  { std::ofstream(path("plain")) << "x"; }
  const struct {
    std::string target;
    bool ok;
    const char* said;
  } cases[] = {
      {path("new.qk4"), true, ""},
      {path("plain"), true, ""},
      {path("missing/new.qk4"), false, "does not exist"},
      {path("plain/new.qk4"), false, "Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    std::string message;
    EXPECT_EQ(c.ok, base::check_save_target(FilePath(c.target), &message)) << message;
    EXPECT_NE(std::string::npos, message.find(c.said)) << message;
    if (!c.ok) {
      EXPECT_NE(std::string::npos, message.find(c.target)) << message;
    }
  }
  EXPECT_EQ(std::vector<std::string>{"plain"}, names());  // the probe leaves nothing
  // The save itself gives the same reason.
  EXPECT_EQ(SaveStatus::kFailed, save(path("missing/new.qk4"), "x"));
  EXPECT_NE(std::string::npos, error_.find("the folder " + path("missing") + " does not exist"))
      << error_;
}

// In a sticky folder writable by all (/tmp), links and files of other users
// are left alone as the kernel's own guards would (the links are followed by
// hand, so the kernel never sees them): only the caller's or the folder owner's
// are followed or replaced.
TEST_F(AtomicFileTest, OtherUsersLinksAndFilesInSharedFoldersAreLeftAlone) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to other users needs root";
  const std::string shared = path("shared");
  ASSERT_TRUE(test_support::make_shared_folder(shared, kThird));  // the folder's owner
  auto make = [](const std::string& file, uid_t owner) {
    { std::ofstream(file) << "old"; }
    chmod(file.c_str(), 0666);
    return chown(file.c_str(), owner, owner) == 0;
  };
  auto link = [](const std::string& to, const std::string& at, uid_t owner) {
    return symlink(to.c_str(), at.c_str()) == 0 && lchown(at.c_str(), owner, owner) == 0;
  };
  ASSERT_TRUE(make(shared + "/theirs.qk4", kOther));
  ASSERT_TRUE(make(shared + "/owners.qk4", kThird));
  ASSERT_TRUE(make(shared + "/mine.qk4", 0));
  ASSERT_TRUE(make(path("victim.qk4"), kFourth));
  ASSERT_TRUE(make(path("owner-target.qk4"), kThird));
  ASSERT_TRUE(make(path("my-target.qk4"), 0));
  ASSERT_TRUE(link(path("victim.qk4"), shared + "/their-link", kOther));
  ASSERT_TRUE(link(path("owner-target.qk4"), shared + "/owner-link", kThird));
  ASSERT_TRUE(link(path("my-target.qk4"), shared + "/my-link", 0));

  const struct {
    const char* name;
    const char* holder;  // the file that holds the content afterwards
    bool saved;
    const char* said;
  } cases[] = {
      {"theirs.qk4", "shared/theirs.qk4", false, "belongs to another user"},
      {"their-link", "victim.qk4", false, "is not followed"},
      {"owners.qk4", "shared/owners.qk4", true, ""},
      {"owner-link", "owner-target.qk4", true, ""},
      {"mine.qk4", "shared/mine.qk4", true, ""},
      {"my-link", "my-target.qk4", true, ""},
      {"new.qk4", "shared/new.qk4", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = shared + "/" + c.name;
    std::string message;
    EXPECT_EQ(c.saved, base::check_save_target(FilePath(target), &message)) << message;
    EXPECT_NE(std::string::npos, message.find(c.said)) << message;
    EXPECT_EQ(c.saved ? SaveStatus::kSaved : SaveStatus::kFailed, save(target, "new")) << error_;
    EXPECT_NE(std::string::npos, error_.find(c.said)) << error_;
    EXPECT_EQ(c.saved ? "new" : "old", read(path(c.holder)));
  }
  EXPECT_TRUE(fs::is_symlink(shared + "/their-link"));
  // Replaced by root, a file keeps its owner.
  struct stat info;
  ASSERT_EQ(0, stat(path("owner-target.qk4").c_str(), &info));
  EXPECT_EQ(kThird, info.st_uid);
}

// The rule holds for every folder on the way, not only for the last component:
// a folder link that another user planted in /tmp does not decide where a save
// writes, though the kernel (fs.protected_symlinks off) would follow it.
TEST_F(AtomicFileTest, NoFolderOnTheWayIsReachedThroughAnotherUsersLinkInASharedFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "giving links to other users needs root";
  const std::string shared = path("shared");
  ASSERT_TRUE(test_support::make_shared_folder(shared, kThird));  // the folder's owner
  fs::create_directory(path("elsewhere"));
  { std::ofstream(path("elsewhere/keep.qk4")) << "old"; }
  auto link = [](const std::string& to, const std::string& at, uid_t owner) {
    return symlink(to.c_str(), at.c_str()) == 0 && lchown(at.c_str(), owner, owner) == 0;
  };
  ASSERT_TRUE(link(path("elsewhere"), shared + "/evil", kOther));
  ASSERT_TRUE(link(path("elsewhere"), shared + "/owners", kThird));
  ASSERT_TRUE(link(path("elsewhere"), shared + "/mine", 0));
  ASSERT_TRUE(link("evil/keep.qk4", shared + "/my-link-through-evil", 0));

  const struct {
    std::string target;
    bool saved;
  } cases[] = {
      {shared + "/evil/keep.qk4", false},        {shared + "/evil/sub/../keep.qk4", false},
      {shared + "/my-link-through-evil", false}, {shared + "/owners/keep.qk4", true},
      {shared + "/mine/keep.qk4", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    std::string message;
    EXPECT_EQ(c.saved, base::check_save_target(FilePath(c.target), &message)) << message;
    EXPECT_EQ(c.saved ? SaveStatus::kSaved : SaveStatus::kFailed, save(c.target, "new")) << error_;
    EXPECT_EQ(c.saved ? "new" : "old", read(path("elsewhere/keep.qk4")));
    if (!c.saved) {
      for (const std::string& said : {message, error_}) {
        EXPECT_NE(std::string::npos, said.find("the symbolic link " + shared + "/evil")) << said;
        EXPECT_NE(std::string::npos, said.find("is not followed")) << said;
      }
      EXPECT_EQ(SaveStatus::kFailed, save(c.target, "new", SaveMode::kCreateNew)) << error_;
    }
    { std::ofstream(path("elsewhere/keep.qk4")) << "old"; }
  }
  EXPECT_EQ(std::vector<std::string>{"keep.qk4"}, [&] {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(path("elsewhere"))) {
      out.push_back(e.path().filename().string());
    }
    return out;
  }());
}

// A file or folder marked immutable or append-only cannot take a save (a
// temporary file renamed over the target), which is found before any data, for
// its true reason, and without leaving a probe behind in an append-only folder
// (where nothing made can be removed again).
TEST_F(AtomicFileTest, ImmutableAndAppendOnlyTargetsAreRefusedBeforeAnyData) {
  { std::ofstream(path("flags-probe")) << "x"; }
  if (!test_support::set_inode_flags(path("flags-probe"), FS_APPEND_FL)) {
    GTEST_SKIP() << "this file system or caller cannot mark files append-only";
  }
  fs::create_directory(path("append-folder"));
  fs::create_directory(path("immutable-folder"));
  for (const char* name :
       {"append.qk4", "immutable.qk4", "append-folder/old.qk4", "immutable-folder/old.qk4"}) {
    std::ofstream(path(name)) << "old";
  }
  ASSERT_TRUE(test_support::set_inode_flags(path("append.qk4"), FS_APPEND_FL));
  ASSERT_TRUE(test_support::set_inode_flags(path("immutable.qk4"), FS_IMMUTABLE_FL));
  ASSERT_TRUE(test_support::set_inode_flags(path("append-folder"), FS_APPEND_FL));
  ASSERT_TRUE(test_support::set_inode_flags(path("immutable-folder"), FS_IMMUTABLE_FL));

  const std::string append_folder = "the folder " + path("append-folder") + " is append-only";
  const std::string immutable_folder = "the folder " + path("immutable-folder") + " is immutable";
  const struct {
    std::string target;
    std::string said;
  } cases[] = {
      {path("append.qk4"), "it is append-only (chattr +a)"},
      {path("immutable.qk4"), "it is immutable (chattr +i)"},
      {path("append-folder/old.qk4"), append_folder},
      {path("append-folder/new.qk4"), append_folder},
      {path("immutable-folder/old.qk4"), immutable_folder},
      {path("immutable-folder/new.qk4"), immutable_folder},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    std::string message;
    EXPECT_FALSE(base::check_save_target(FilePath(c.target), &message));
    EXPECT_NE(std::string::npos, message.find(c.target)) << message;
    EXPECT_NE(std::string::npos, message.find(c.said)) << message;
    EXPECT_EQ(SaveStatus::kFailed, save(c.target, "new"));
    EXPECT_NE(std::string::npos, error_.find(c.said)) << error_;
  }
  EXPECT_EQ(SaveStatus::kFailed,
            save(path("append-folder/other.qk4"), "new", SaveMode::kCreateNew));
  for (const char* name :
       {"append.qk4", "immutable.qk4", "append-folder/old.qk4", "immutable-folder/old.qk4"}) {
    EXPECT_EQ("old", read(path(name))) << name;
  }
  for (const char* folder : {"append-folder", "immutable-folder"}) {
    std::vector<std::string> held;
    for (const auto& e : fs::directory_iterator(path(folder))) {
      held.push_back(e.path().filename().string());
    }
    EXPECT_EQ(std::vector<std::string>{"old.qk4"}, held) << folder;
  }
}

// A file system without room for the file is found before any data. A small
// file system of its own is mounted in a private mount namespace of a child.
TEST_F(AtomicFileTest, AFileSystemWithoutRoomIsFoundBeforeAnyData) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  const std::string small = path("small");
  fs::create_directory(small);
  const std::string seen = in_child([&] {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0) {
      return std::string("no mount");
    }
    { std::ofstream(small + "/fill") << std::string(200 * 1024, 'f'); }
    std::string text;
    for (uint64_t room : {uint64_t{1} << 20, uint64_t{16} << 10, uint64_t{0}}) {
      std::string message;
      const bool allowed = base::check_save_target(FilePath(small + "/r.qk4"), &message, room);
      text += std::to_string(room) + (allowed ? " allowed " : " refused ") + message + "\n";
    }
    return text;
  });
  if (seen == "no mount") GTEST_SKIP() << "no private mount of a small file system here";
  EXPECT_NE(std::string::npos,
            seen.find("1048576 refused Cannot save " + small +
                      "/r.qk4: the file system of the folder " + small + " has "))
      << seen;
  EXPECT_NE(std::string::npos, seen.find("free, and the file needs at least 1024 KiB.")) << seen;
  EXPECT_NE(std::string::npos, seen.find("16384 allowed \n")) << seen;
  EXPECT_NE(std::string::npos, seen.find("\n0 allowed \n")) << seen;
}

// An existing file the caller may not write is refused, before any data and at
// the save, as a shell redirect would refuse it: a read-only file of one's own,
// and another user's file in a folder anyone may write. Root may write either.
TEST_F(AtomicFileTest, FilesTheCallerMayNotWriteAreRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  ASSERT_EQ(0, chmod(dir_.c_str(), 0777));
  const struct {
    const char* name;
    uid_t owner;
    mode_t mode;
    bool saved;
  } cases[] = {
      {"mine-read-only.qk4", kOther, 0444, false},
      {"roots.qk4", 0, 0644, false},
      {"mine.qk4", kOther, 0644, true},
  };
  for (const auto& c : cases) {
    { std::ofstream(path(c.name)) << "old"; }
    ASSERT_EQ(0, chown(path(c.name).c_str(), c.owner, c.owner));
    ASSERT_EQ(0, chmod(path(c.name).c_str(), c.mode));
  }
  const std::string seen = as_other_user([&] {
    std::string text;
    for (const auto& c : cases) {
      std::string check_message, save_message;
      const bool checked = base::check_save_target(FilePath(path(c.name)), &check_message);
      const SaveStatus status = base::save_file_atomically(FilePath(path(c.name)), "new",
                                                           SaveMode::kReplace, &save_message);
      text += std::string(c.name) + (checked ? " allowed" : " refused") +
              (status == SaveStatus::kSaved ? " saved" : " not saved") + "\n" + check_message +
              "\n" + save_message + "\n";
    }
    return text;
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char* outcome = c.saved ? " allowed saved\n" : " refused not saved\n";
    EXPECT_NE(std::string::npos, seen.find(c.name + std::string(outcome))) << seen;
    EXPECT_EQ(c.saved ? "new" : "old", read(path(c.name)));
    struct stat info;
    ASSERT_EQ(0, stat(path(c.name).c_str(), &info));
    EXPECT_EQ(c.owner, info.st_uid);
  }
  EXPECT_EQ(4u, count_of(seen, "may not be written (Permission denied)")) << seen;
  // Root, like a shell redirect run by root, may replace them.
  EXPECT_EQ(SaveStatus::kSaved, save(path("mine-read-only.qk4"), "by root")) << error_;
  EXPECT_EQ("by root", read(path("mine-read-only.qk4")));
}

// Targets that can only fail are found before any data, for the reason that is
// true: a name ending in "/" names a folder (there or not), and a kernel file
// such as /proc/version is no place for a result.
TEST_F(AtomicFileTest, FolderNamesAndKernelFilesAreRefusedForTheirTrueReason) {
  fs::create_directory(path("folder"));
  const struct {
    std::string target;
    const char* said;
  } cases[] = {
      {path("missing") + "/", "names a folder"},
      {path("folder") + "/", "is a directory"},
      {"/proc/version",
       geteuid() == 0 ? "the folder /proc does not take new files" : "may not be written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    std::string message;
    EXPECT_FALSE(base::check_save_target(FilePath(c.target), &message));
    EXPECT_NE(std::string::npos, message.find(c.target)) << message;
    EXPECT_NE(std::string::npos, message.find(c.said)) << message;
    EXPECT_EQ(std::string::npos, message.find("No such file")) << message;
    EXPECT_EQ(SaveStatus::kFailed, save(c.target, "x"));
    EXPECT_NE(std::string::npos, error_.find(c.said)) << error_;
  }
  EXPECT_FALSE(fs::exists(path("missing")));
  EXPECT_EQ(std::vector<std::string>{"folder"}, names());
  EXPECT_TRUE(fs::is_empty(path("folder")));
}

// A signal that ends the program in the middle of a save leaves the old file
// and no hidden temporary beside it. The save is stopped mid-write by the file
// size limit, whose signal is turned into the one under test.
TEST_F(AtomicFileTest, ASignalThatEndsTheProgramMidSaveLeavesNoTemporary) {
  { std::ofstream(path("r.qk4")) << "old"; }
  for (int signal_number : {SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal_number));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      base::remove_temporaries_on_termination();
      g_ending_signal = signal_number;
      signal(SIGXFSZ, send_ending_signal);
      struct rlimit limit;
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = 4096;
      setrlimit(RLIMIT_FSIZE, &limit);
      struct rlimit no_core = {0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      base::save_file_atomically(FilePath(path("r.qk4")), std::string(1 << 20, 'x'),
                                 SaveMode::kReplace, nullptr);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not stopped mid-write";
    EXPECT_EQ(signal_number, WTERMSIG(status));
    EXPECT_EQ(std::vector<std::string>{"r.qk4"}, names());
    EXPECT_EQ("old", read(path("r.qk4")));
  }
}

}  // namespace
