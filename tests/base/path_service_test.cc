// PathService and the Linux provider: overrides, unknown keys, the executable
// and program directory (also when started through a symbolic link), the
// resource-directory fallback, and home and application-data directories taken
// from a controlled environment.
#include "base/path_service.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/path_provider.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Set in the copy of this test binary that the symbolic-link test starts: the
// file the child writes its answers to.
const char kReportVariable[] = "QM_PATH_SERVICE_REPORT";

std::string real(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return std::string();
  std::string result(resolved);
  free(resolved);
  return result;
}

// A fresh directory under /tmp, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/qm_path_service_XXXXXX";
    if (mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    if (!path_.empty()) fs::remove_all(path_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  explicit ScopedEnv(const char* name) : name_(name) {
    const char* value = getenv(name);
    had_value_ = value != nullptr;
    if (had_value_) value_ = value;
  }
  ~ScopedEnv() {
    if (had_value_) {
      setenv(name_, value_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  void set(const std::string& value) { setenv(name_, value.c_str(), 1); }
  void unset() { unsetenv(name_); }

 private:
  const char* name_;
  bool had_value_ = false;
  std::string value_;
};

// Overrides last for the life of the process, so they are set in a child
// (a death-test fork) to keep the other tests' answers from the provider.
TEST(PathServiceTest, UnknownKeysAreEmptyUntilOverridden) {
  for (int key : {0, 7, -1, 2}) {
    EXPECT_TRUE(PathService::get(key).empty()) << "key " << key;
  }
  EXPECT_EXIT(
      {
        PathService::override(7, FilePath("/some/where"));
        const bool first = PathService::get(7).value() == "/some/where";
        PathService::override(7, FilePath("/else/where"));
        const bool replaced = PathService::get(7).value() == "/else/where";
        const bool others_empty = PathService::get(0).empty() && PathService::get(-1).empty();
        std::exit(first && replaced && others_empty ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(PathServiceTest, OverrideWinsOverTheProvider) {
  const FilePath program_directory = PathService::get(kPathProgramDirectory);
  EXPECT_EXIT(
      {
        PathService::override(kPathHomeDirectory, FilePath("/not/a/real/home"));
        PathService::override(kPathExecutable, FilePath("/opt/elsewhere/prog"));
        const bool home = PathService::get(kPathHomeDirectory).value() == "/not/a/real/home";
        // The program directory is derived from the executable's answer.
        const bool program = PathService::get(kPathProgramDirectory).value() == "/opt/elsewhere";
        std::exit(home && program ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(program_directory, PathService::get(kPathProgramDirectory));
}

TEST(PathServiceTest, ExecutableAndProgramDirectory) {
  const FilePath executable = PathService::get(kPathExecutable);
  ASSERT_TRUE(executable.is_absolute());
  EXPECT_TRUE(executable.exists());
  EXPECT_EQ(real("/proc/self/exe"), executable.value());
  EXPECT_EQ(executable.directory_name(), PathService::get(kPathProgramDirectory));
  // Test programs are built into the program directory of the build tree.
  EXPECT_EQ(real(QM_BIN_DIR), PathService::get(kPathProgramDirectory).value());
}

// Started through a symbolic link in another directory, the program directory is
// still the directory of the real executable.
TEST(PathServiceTest, ProgramDirectoryFollowsSymbolicLink) {
  if (const char* report = getenv(kReportVariable)) {
    std::ofstream out(report);
    out << PathService::get(kPathProgramDirectory).value() << '\n'
        << PathService::get(kPathExecutable).value() << '\n';
    return;
  }
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string link = dir.path() + "/linked_tests";
  const std::string report = dir.path() + "/report";
  const std::string target = real("/proc/self/exe");
  ASSERT_EQ(0, symlink(target.c_str(), link.c_str()));

  ScopedEnv report_env(kReportVariable);
  report_env.set(report);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string filter = "--gtest_filter=PathServiceTest.ProgramDirectoryFollowsSymbolicLink";
  char* argv[] = {const_cast<char*>(link.c_str()), &filter[0], nullptr};
  pid_t child = -1;
  const int spawned = posix_spawn(&child, link.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(0, spawned);
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::ifstream in(report);
  std::string program_directory;
  std::string executable;
  std::getline(in, program_directory);
  std::getline(in, executable);
  EXPECT_EQ(FilePath(target).directory_name().value(), program_directory);
  EXPECT_EQ(target, executable);
  EXPECT_NE(real(dir.path()), program_directory);
}

TEST(PathServiceTest, ResourceDirectoryBesideProgramDirectory) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const FilePath root(real(dir.path()));
  const FilePath bin = root.append("bin");
  fs::create_directories(bin.value());

  FilePath out("untouched");
  EXPECT_FALSE(path_provider_internal::resource_directory_for(bin, &out));
  EXPECT_TRUE(out.empty());

  fs::create_directories(root.append("share/quillmark").value());
  EXPECT_TRUE(path_provider_internal::resource_directory_for(bin, &out));
  EXPECT_EQ(root.append("share/quillmark"), out);

  // Found through a linked program directory as well, and answered resolved.
  const FilePath linked = root.append("linked_bin");
  fs::create_directory_symlink(bin.value(), linked.value());
  EXPECT_TRUE(path_provider_internal::resource_directory_for(linked, &out));
  EXPECT_EQ(root.append("share/quillmark"), out);
}

TEST(PathServiceTest, ResourceDirectoryFallsBackToProgramDirectory) {
  const FilePath installed = PathService::get(kPathProgramDirectory).append("../share/quillmark");
  if (installed.exists()) {
    EXPECT_EQ(real(installed.value()), PathService::get(kPathResourceDirectory).value());
  } else {
    EXPECT_EQ(PathService::get(kPathProgramDirectory), PathService::get(kPathResourceDirectory));
  }
}

class PathServiceEnvTest : public ::testing::Test {
 protected:
  ScopedEnv home_{"HOME"};
  ScopedEnv data_home_{"XDG_DATA_HOME"};
  TempDir dir_;
};

TEST_F(PathServiceEnvTest, HomeFromEnvironmentIsResolved) {
  ASSERT_FALSE(dir_.path().empty());
  const std::string link = dir_.path() + "/home_link";
  fs::create_directory(dir_.path() + "/home");
  fs::create_directory_symlink(dir_.path() + "/home", link);
  home_.set(link + "/");
  EXPECT_EQ(real(dir_.path()) + "/home", PathService::get(kPathHomeDirectory).value());

  home_.set(dir_.path() + "/missing");
  EXPECT_TRUE(PathService::get(kPathHomeDirectory).empty());
}

TEST_F(PathServiceEnvTest, HomeWithoutVariableComesFromPasswordDatabase) {
  home_.unset();
  const FilePath home = PathService::get(kPathHomeDirectory);
  // The account's directory may not exist on a build machine; then the answer is
  // empty, otherwise it is that directory resolved.
  if (!home.empty()) {
    EXPECT_TRUE(home.is_absolute());
    EXPECT_TRUE(home.exists());
  }
  home_.set("");
  EXPECT_EQ(home, PathService::get(kPathHomeDirectory));
}

TEST_F(PathServiceEnvTest, ApplicationDataFromXdgDataHome) {
  ASSERT_FALSE(dir_.path().empty());
  data_home_.set(dir_.path());
  EXPECT_EQ(real(dir_.path()), PathService::get(kPathApplicationSupportDirectory).value());

  // A directory that does not exist gives the empty path and is not made.
  for (const std::string& missing :
       {dir_.path() + "/missing/data", std::string("/proc/no-such-dir/data")}) {
    data_home_.set(missing);
    EXPECT_TRUE(PathService::get(kPathApplicationSupportDirectory).empty()) << missing;
    EXPECT_FALSE(fs::exists(missing)) << missing;
  }
  EXPECT_FALSE(fs::exists(dir_.path() + "/missing"));
}

TEST_F(PathServiceEnvTest, ApplicationDataDefaultsToLocalShare) {
  ASSERT_FALSE(dir_.path().empty());
  home_.set(dir_.path());
  data_home_.unset();
  // A fresh account has no ~/.local/share: the answer is empty, nothing is made.
  const std::string expected = real(dir_.path()) + "/.local/share";
  EXPECT_TRUE(PathService::get(kPathApplicationSupportDirectory).empty());
  EXPECT_FALSE(fs::exists(dir_.path() + "/.local"));
  fs::create_directories(expected);
  EXPECT_EQ(expected, PathService::get(kPathApplicationSupportDirectory).value());

  // A home directory that does not exist is not made either.
  home_.set(dir_.path() + "/no-home");
  for (const char* ignored : {"", "relative/data"}) {
    data_home_.set(ignored);
    EXPECT_TRUE(PathService::get(kPathApplicationSupportDirectory).empty());
  }
  EXPECT_FALSE(fs::exists(dir_.path() + "/no-home"));
  home_.set(dir_.path());

  // Empty and relative values of the variable are ignored.
  for (const char* ignored : {"", "relative/data"}) {
    data_home_.set(ignored);
    EXPECT_EQ(expected, PathService::get(kPathApplicationSupportDirectory).value())
        << "XDG_DATA_HOME='" << ignored << "'";
  }
}

}  // namespace
