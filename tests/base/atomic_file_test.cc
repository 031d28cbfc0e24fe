// The atomic save against real files in a temporary directory: what it replaces
// and what it must never replace (a FIFO, a socket, a directory), symbolic links,
// the longest names a file system accepts, saves that must not replace anything,
// and the check made before any data exists.
#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using base::SaveMode;
using base::SaveStatus;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qm-atomic-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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
    for (SaveMode mode : {SaveMode::kReplace, SaveMode::kCreateNew}) {
      EXPECT_EQ(SaveStatus::kFailed, save(path(c.name), "data", mode));
      EXPECT_NE(std::string::npos, error_.find(path(c.name))) << error_;
      EXPECT_NE(std::string::npos, error_.find(c.said)) << error_;
    }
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
  EXPECT_EQ(SaveStatus::kFailed, save(path("missing/new.qk4"), "x"));
  EXPECT_NE(std::string::npos, error_.find("No such file or directory")) << error_;
}

}  // namespace
