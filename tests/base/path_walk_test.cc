// The path walk against real folders and links in a temporary directory: what
// it makes and where, the paths it reports, and the links it refuses in shared
// folders (sticky and writable by all) wherever they stand in the path, which
// the kernel would refuse only where fs.protected_symlinks is on.
#include "base/path_walk.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_helpers.h"

namespace {

namespace fs = std::filesystem;
using base::MissingFolder;
using base::WalkedFolder;

// Users other than the caller, for tests that run as root and give links away.
constexpr uid_t kOther = 65534;
constexpr uid_t kFolderOwner = 65533;

class PathWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qm-walk-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // A link at `at` to `to`, owned by `owner`.
  static bool link(const std::string& to, const std::string& at, uid_t owner) {
    return symlink(to.c_str(), at.c_str()) == 0 && lchown(at.c_str(), owner, owner) == 0;
  }

  fs::path dir_;
};

TEST_F(PathWalkTest, MakesMissingFoldersOnlyWhereAskedAndReportsWhatIsInTheWay) {
  WalkedFolder folder;
  std::string error;
  ASSERT_TRUE(
      base::open_folder(FilePath(path("a/b/c")), MissingFolder::kMake, 0700, &folder, &error))
      << error;
  EXPECT_EQ(path("a/b/c"), folder.path().value());
  for (const char* made : {"a", "a/b", "a/b/c"}) {
    struct stat info;
    ASSERT_EQ(0, stat(path(made).c_str(), &info)) << made;
    EXPECT_EQ(0700u, info.st_mode & 07777) << made;
  }
  // Below an opened folder, through "." and "..", nothing above it is made.
  WalkedFolder below;
  ASSERT_TRUE(
      base::open_folder_below(folder, "./d/../e", MissingFolder::kMake, 0700, &below, &error))
      << error;
  EXPECT_EQ(path("a/b/c/e"), below.path().value());
  EXPECT_TRUE(fs::is_directory(path("a/b/c/d")));

  { std::ofstream(path("file")) << "x"; }
  const struct {
    std::string target;
    int errno_value;
    std::string said;
  } refused[] = {
      {path("missing/x"), ENOENT, "the folder " + path("missing") + " does not exist"},
      {path("file/x"), ENOTDIR, path("file") + " is not a folder"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.target);
    WalkedFolder none;
    EXPECT_FALSE(base::open_folder(FilePath(c.target), MissingFolder::kFail, 0700, &none, &error));
    EXPECT_EQ(c.errno_value, errno);
    EXPECT_NE(std::string::npos, error.find(c.said)) << error;
  }
  EXPECT_FALSE(fs::exists(path("missing")));
  EXPECT_FALSE(
      base::open_folder(FilePath(path("file/x")), MissingFolder::kMake, 0700, &folder, &error));
  EXPECT_NE(std::string::npos, error.find("is not a folder")) << error;
}

TEST_F(PathWalkTest, FollowsLinksAndNamesTheFileBehindTheLastOne) {
  fs::create_directories(path("real/inner"));
  fs::create_symlink("real", path("rel"));
  fs::create_symlink(path("real/inner"), path("abs"));
  fs::create_symlink("../rel/inner/result.qk4", path("real/to-file"));
  fs::create_symlink("loop-b", path("loop-a"));
  fs::create_symlink("loop-a", path("loop-b"));

  WalkedFolder folder;
  std::string name, error;
  ASSERT_TRUE(
      base::open_folder(FilePath(path("rel/inner")), MissingFolder::kFail, 0700, &folder, &error))
      << error;
  EXPECT_EQ(path("real/inner"), folder.path().value());
  ASSERT_TRUE(base::open_file_folder(FilePath(path("abs/../to-file")), &folder, &name, &error))
      << error;
  EXPECT_EQ(path("real/inner"), folder.path().value());
  EXPECT_EQ("result.qk4", name);  // the file behind two links, not there yet

  EXPECT_FALSE(base::open_file_folder(FilePath(path("loop-a")), &folder, &name, &error));
  EXPECT_EQ(ELOOP, errno);
  EXPECT_NE(std::string::npos, error.find("too many levels of symbolic links")) << error;
  EXPECT_FALSE(base::open_file_folder(FilePath("/"), &folder, &name, &error));
  EXPECT_NE(std::string::npos, error.find("is a folder")) << error;
}

// The kernel's rule, held everywhere in the path: in a folder that is sticky
// and writable by all, only the caller's links and the folder owner's are
// followed; elsewhere any link is.
TEST_F(PathWalkTest, OtherUsersLinksInSharedFoldersAreRefusedWhereverTheyStand) {
  if (geteuid() != 0) GTEST_SKIP() << "giving links to other users needs root";
  const std::string shared = path("shared");
  ASSERT_TRUE(test_support::make_shared_folder(shared, kFolderOwner));
  const std::string sticky_only = path("sticky-only");  // sticky, not writable by all
  ASSERT_EQ(0, mkdir(sticky_only.c_str(), 0755));
  ASSERT_EQ(0, chmod(sticky_only.c_str(), 01755));
  fs::create_directory(path("elsewhere"));
  ASSERT_TRUE(link(path("elsewhere"), shared + "/theirs", kOther));
  ASSERT_TRUE(link(path("elsewhere"), shared + "/owners", kFolderOwner));
  ASSERT_TRUE(link(path("elsewhere"), shared + "/mine", 0));
  ASSERT_TRUE(link(shared + "/theirs", path("to-theirs"), 0));  // mine, through theirs
  ASSERT_TRUE(link(path("elsewhere"), sticky_only + "/theirs", kOther));
  ASSERT_TRUE(link(path("elsewhere/file.qk4"), shared + "/their-file", kOther));

  const struct {
    std::string folder;  // a folder to open, made where missing
    bool followed;
  } cases[] = {
      {shared + "/theirs/results", false},     {path("to-theirs/results"), false},
      {shared + "/owners/results", true},      {shared + "/mine/results", true},
      {sticky_only + "/theirs/results", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    WalkedFolder folder;
    std::string error;
    EXPECT_EQ(c.followed,
              base::open_folder(FilePath(c.folder), MissingFolder::kMake, 0700, &folder, &error))
        << error;
    if (c.followed) {
      EXPECT_EQ(path("elsewhere/results"), folder.path().value());
      fs::remove(path("elsewhere/results"));
      continue;
    }
    EXPECT_EQ(EACCES, errno);
    EXPECT_NE(std::string::npos, error.find("the symbolic link " + shared + "/theirs")) << error;
    EXPECT_NE(std::string::npos, error.find("is not followed")) << error;
    EXPECT_FALSE(fs::exists(path("elsewhere/results")));
    // Nor as the folder of a file.
    std::string name;
    EXPECT_FALSE(base::open_file_folder(FilePath(c.folder + "/r.qk4"), &folder, &name, &error));
  }
  // The last component of a file's path is held to the same rule.
  WalkedFolder folder;
  std::string name, error;
  EXPECT_FALSE(base::open_file_folder(FilePath(shared + "/their-file"), &folder, &name, &error));
  EXPECT_NE(std::string::npos, error.find(shared + "/their-file")) << error;
  EXPECT_TRUE(fs::is_empty(path("elsewhere")));
}

}  // namespace
