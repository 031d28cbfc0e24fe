// The console form as a careless or hostile user meets it: odd save targets,
// a results directory that cannot be made, closed pipes and descriptors, Ctrl-C
// at the very end, two runs at once, and the texts it prints. Every case runs
// the real backend in a temporary directory with one quick workload.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/crypto/sha1.h"
#include "file_helpers.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kBackend = std::string(QM_BIN_DIR) + "/quillmark_x86_64";
const std::string kArgv0 = "/opt/somewhere/quillmark4";

// One AES iteration pair on one core, no gap: about a second.
std::vector<std::string> quick_run(const std::vector<std::string>& more = {}) {
  std::vector<std::string> args = {"--argv0", kArgv0,           "--cpu", "--section",
                                   "1",       "--workload",     "101",   "--iterations",
                                   "2",       "--workload-gap", "0"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct Outcome {
  bool exited = false;
  int status = -1;  // exit status, or the signal number when !exited
  std::string out;
  std::string err;
};

class ConsoleFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qm-console-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // How the backend's standard output is set up.
  enum class Stdout { kFile, kClosed, kBrokenPipe };
  // A stderr_fd for start(): standard error closed.
  static constexpr int kClosedStderr = -2;

  // Starts the backend in dir_ with XDG_DATA_HOME below it (unless `env` sets
  // it), stdout and stderr to files (or as asked). The pid.
  pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
              Stdout out = Stdout::kFile, int stderr_fd = -1, const std::string& tag = "") {
    std::vector<std::string> env_text = env;
    bool has_data_home = false;
    for (const std::string& e : env) has_data_home |= e.rfind("XDG_DATA_HOME=", 0) == 0;
    if (!has_data_home) env_text.push_back("XDG_DATA_HOME=" + (dir_ / "data").string());
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      bool overridden = false;
      for (const std::string& mine : env_text) overridden |= mine.rfind(name + "=", 0) == 0;
      if (!overridden) env_text.push_back(entry);
    }
    std::vector<std::string> arg_text = {kBackend};
    arg_text.insert(arg_text.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (std::string& a : arg_text) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    for (std::string& e : env_text) envp.push_back(&e[0]);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    const std::string out_path = (dir_ / ("stdout" + tag + ".txt")).string();
    const std::string err_path = (dir_ / ("stderr" + tag + ".txt")).string();
    int pipe_fds[2] = {-1, -1};
    if (out == Stdout::kFile) {
      posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600);
    } else if (out == Stdout::kClosed) {
      posix_spawn_file_actions_addclose(&actions, 1);
    } else {
      // Both streams into a pipe nobody reads: the reader has gone.
      EXPECT_EQ(0, pipe(pipe_fds));
      posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
      posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
    }
    if (out != Stdout::kBrokenPipe) {
      if (stderr_fd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stderr_fd, 2);
      } else if (stderr_fd == kClosedStderr) {
        posix_spawn_file_actions_addclose(&actions, 2);
      } else {
        posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
      }
    }
    if (pipe_fds[0] >= 0) close(pipe_fds[0]);
    pid_t pid = -1;
    EXPECT_EQ(0, posix_spawn(&pid, kBackend.c_str(), &actions, nullptr, argv.data(), envp.data()));
    posix_spawn_file_actions_destroy(&actions);
    if (pipe_fds[1] >= 0) close(pipe_fds[1]);
    return pid;
  }

  Outcome finish(pid_t pid, const std::string& tag = "") {
    Outcome outcome;
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return outcome;
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    outcome.out = read_file(dir_ / ("stdout" + tag + ".txt"));
    outcome.err = read_file(dir_ / ("stderr" + tag + ".txt"));
    return outcome;
  }

  Outcome run(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
              Stdout out = Stdout::kFile) {
    return finish(start(args, env, out));
  }

  std::vector<fs::path> results() const {
    std::vector<fs::path> found;
    const fs::path where = dir_ / "data/Quillmark/results";
    if (!fs::exists(where)) return found;
    for (const auto& e : fs::directory_iterator(where)) found.push_back(e.path());
    return found;
  }

  fs::path dir_;
};

TEST_F(ConsoleFormTest, SaveTargetsAreSettledBeforeTheRunAndNeverReplacedWhenSpecial) {
  ASSERT_EQ(0, mkfifo((dir_ / "fifo").c_str(), 0600));
  fs::create_directory(dir_ / "folder");
  { std::ofstream(dir_ / "plain") << "x"; }
  struct Refused {
    std::string target;
    const char* said;
  };
  std::vector<Refused> refused = {
      {"fifo", "named pipe"},
      {"folder", "directory"},
      {"missing/result.qk4", "does not exist"},
      {"plain/result.qk4", "Not a directory"},
      {std::string(300, 'n') + ".qk4", "File name too long"},
      {"missing/", "names a folder"},
      {"/proc/version", geteuid() == 0 ? "does not take new files" : "may not be written"},
  };
  if (geteuid() == 0) {
    // Another user's file in a shared folder such as /tmp.
    fs::create_directory(dir_ / "shared");
    ASSERT_EQ(0, chmod((dir_ / "shared").c_str(), 01777));
    { std::ofstream(dir_ / "shared/theirs.qk4") << "theirs"; }
    ASSERT_EQ(0, chown((dir_ / "shared/theirs.qk4").c_str(), 65534, 65534));
    refused.push_back({"shared/theirs.qk4", "belongs to another user"});
  }
  for (const auto& c : refused) {
    SCOPED_TRACE(c.target.substr(0, 40));
    const Outcome outcome = run(quick_run({"--save", c.target}));
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(1, outcome.status);
    EXPECT_NE(std::string::npos, outcome.err.find(c.said)) << outcome.err;
    // Refused before the first workload started.
    EXPECT_EQ(std::string::npos, outcome.err.find("AES")) << outcome.err;
  }
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  if (geteuid() == 0) {
    EXPECT_EQ("theirs", read_file(dir_ / "shared/theirs.qk4"));
  }
}

TEST_F(ConsoleFormTest, LinksAreFollowedAndLongNamesSaved) {
  fs::create_directory(dir_ / "keep");
  fs::create_symlink("keep/real.qk4", dir_ / "link.qk4");
  const std::string long_name = std::string(250, 'l') + ".qk4";  // 254 bytes
  for (const std::string& target : {std::string("link.qk4"), long_name}) {
    SCOPED_TRACE(target.substr(0, 20));
    const Outcome outcome = run(quick_run({"--save", target}));
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(0, outcome.status) << outcome.err;
    EXPECT_NE(std::string::npos, outcome.out.find("Result saved to " + target)) << outcome.out;
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.qk4"));
  EXPECT_NE(std::string::npos, read_file(dir_ / "keep/real.qk4").find("\"checksum\""));
  EXPECT_TRUE(fs::is_regular_file(dir_ / long_name));
}

// Another user's link in a shared folder such as /tmp decides nothing, though
// the kernel (fs.protected_symlinks off) would follow it: neither a folder link
// in the --save path, nor a "Quillmark" link in a shared XDG_DATA_HOME, nor
// XDG_DATA_HOME itself as such a link. The run is refused before its first
// workload, the message names the link, and what it points at stays as it was.
TEST_F(ConsoleFormTest, OtherUsersLinksInSharedFoldersAreNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
  const fs::path shared = dir_ / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(0, chmod(shared.c_str(), 01777));
  fs::create_directory(dir_ / "elsewhere");
  { std::ofstream(dir_ / "elsewhere/keep.qk4") << "precious"; }
  auto plant = [](const fs::path& to, const fs::path& at) {
    return symlink(to.c_str(), at.c_str()) == 0 && lchown(at.c_str(), 65534, 65534) == 0;
  };
  ASSERT_TRUE(plant(dir_ / "elsewhere", shared / "evil"));
  ASSERT_TRUE(plant(dir_ / "elsewhere", shared / "Quillmark"));
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> env;
    fs::path link;  // the link the message names
  } cases[] = {
      {quick_run({"--save", (shared / "evil/keep.qk4").string()}), {}, shared / "evil"},
      {quick_run(), {"XDG_DATA_HOME=" + shared.string()}, shared / "Quillmark"},
      {quick_run(), {"XDG_DATA_HOME=" + (shared / "evil").string()}, shared / "evil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const Outcome outcome = run(c.args, c.env);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(1, outcome.status) << outcome.err;
    EXPECT_NE(std::string::npos,
              outcome.err.find("the symbolic link " + c.link.string() + " belongs to another user"))
        << outcome.err;
    EXPECT_EQ(std::string::npos, outcome.err.find("AES")) << outcome.err;
  }
  EXPECT_EQ("precious", read_file(dir_ / "elsewhere/keep.qk4"));
  std::vector<fs::path> held;
  for (const auto& e : fs::directory_iterator(dir_ / "elsewhere")) held.push_back(e.path());
  EXPECT_EQ(std::vector<fs::path>{dir_ / "elsewhere/keep.qk4"}, held);
}

// A target that cannot take the result is found before the first workload, not
// after a run of many minutes: an append-only or immutable file, and a folder
// that is either.
TEST_F(ConsoleFormTest, TargetsMarkedImmutableOrAppendOnlyAreRefusedBeforeTheRun) {
  fs::create_directory(dir_ / "append-folder");
  fs::create_directory(dir_ / "immutable-folder");
  for (const char* name : {"append.qk4", "immutable.qk4"}) std::ofstream(dir_ / name) << "old";
  const struct {
    const char* target;
    const char* marked;
    int flag;
    const char* said;
  } cases[] = {
      {"append.qk4", "append.qk4", FS_APPEND_FL, "it is append-only (chattr +a)"},
      {"immutable.qk4", "immutable.qk4", FS_IMMUTABLE_FL, "it is immutable (chattr +i)"},
      {"append-folder/r.qk4", "append-folder", FS_APPEND_FL, "is append-only (chattr +a)"},
      {"immutable-folder/r.qk4", "immutable-folder", FS_IMMUTABLE_FL, "is immutable (chattr +i)"},
  };
  // Cleared however the test ends, so that the folder can be removed.
  struct Unmark {
    const fs::path& dir;
    ~Unmark() {
      for (const char* name :
           {"append.qk4", "immutable.qk4", "append-folder", "immutable-folder"}) {
        test_support::set_inode_flags((dir / name).string(), 0);
      }
    }
  } unmark{dir_};
  for (const auto& c : cases) {
    if (!test_support::set_inode_flags((dir_ / c.marked).string(), c.flag)) {
      GTEST_SKIP() << "this file system or caller cannot mark files immutable or append-only";
    }
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const Outcome outcome = run(quick_run({"--save", c.target}));
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(1, outcome.status) << outcome.err;
    EXPECT_NE(std::string::npos, outcome.err.find("Cannot save " + std::string(c.target) + ": "))
        << outcome.err;
    EXPECT_NE(std::string::npos, outcome.err.find(c.said)) << outcome.err;
    EXPECT_EQ(std::string::npos, outcome.err.find("AES")) << outcome.err;
  }
  EXPECT_EQ("old", read_file(dir_ / "append.qk4"));
  EXPECT_EQ("old", read_file(dir_ / "immutable.qk4"));
  EXPECT_TRUE(fs::is_empty(dir_ / "append-folder"));
  EXPECT_TRUE(fs::is_empty(dir_ / "immutable-folder"));
}

// A file system without room for a result is found before the first workload,
// for --save and for the results folder alike. The full file system is a small
// one mounted in a private mount namespace for the run.
TEST_F(ConsoleFormTest, AFullFileSystemIsFoundBeforeTheRun) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  fs::create_directory(dir_ / "small");
  const struct {
    std::vector<std::string> args;
    std::string data_home;
    std::string named;
  } cases[] = {
      {quick_run({"--save", "small/r.qk4"}), "data", "Cannot save small/r.qk4: "},
      {quick_run(), "small/data", "Cannot write to the results directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    std::string line = "cd '" + dir_.string() + "' && XDG_DATA_HOME='" +
                       (dir_ / c.data_home).string() +
                       "' unshare -m sh -c 'mount -t tmpfs -o size=256k tmpfs small || exit 77; "
                       "head -c 300000 /dev/zero >small/fill 2>/dev/null; exec \"$0\" \"$@\"' '" +
                       kBackend + "'";
    for (const std::string& a : c.args) line += " '" + a + "'";
    line += " >out.txt 2>err.txt </dev/null";
    const int status = system(line.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private mount of a small file system here";
    const std::string err = read_file(dir_ / "err.txt");
    EXPECT_EQ(1, WEXITSTATUS(status)) << err;
    EXPECT_NE(std::string::npos, err.find(c.named)) << err;
    EXPECT_NE(std::string::npos, err.find("has 0 KiB free, and the file needs at least")) << err;
    EXPECT_EQ(std::string::npos, err.find("AES")) << err;
  }
}

TEST_F(ConsoleFormTest, AResultsDirectoryThatCannotBeMadeIsAnError) {
  { std::ofstream(dir_ / "afile") << "x"; }
  const std::string below_file = (dir_ / "afile/data").string();
  const struct {
    std::vector<std::string> env;
    std::string named;
  } cases[] = {
      {{"XDG_DATA_HOME=" + below_file}, below_file + "/Quillmark/results"},
      {{"XDG_DATA_HOME=", "HOME=" + (dir_ / "afile").string()},
       (dir_ / "afile").string() + "/.local/share/Quillmark/results"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const Outcome outcome = run(quick_run(), c.env);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(1, outcome.status);
    EXPECT_NE(std::string::npos, outcome.err.find(c.named)) << outcome.err;
    EXPECT_EQ(std::string::npos, outcome.err.find("AES")) << outcome.err;
    // Nothing lands in the current directory instead.
    EXPECT_FALSE(fs::exists(dir_ / "Quillmark"));
  }
}

// The console makes its own results folders, owner-only, below a base that
// exists; a home directory that does not exist is named, and nothing is made.
TEST_F(ConsoleFormTest, ResultsFoldersAreMadeOwnerOnlyBelowAnExistingBase) {
  fs::create_directory(dir_ / "home");
  const struct {
    std::vector<std::string> env;
    int status;
    std::vector<fs::path> made;  // each 0700; the last holds the result
    std::string error;           // part of the message of a failed run
  } cases[] = {
      {{"XDG_DATA_HOME=", "HOME=" + (dir_ / "home").string()},
       0,
       {dir_ / "home/.local", dir_ / "home/.local/share", dir_ / "home/.local/share/Quillmark",
        dir_ / "home/.local/share/Quillmark/results"},
       ""},
      {{"XDG_DATA_HOME=" + (dir_ / "data").string()},
       0,
       {dir_ / "data", dir_ / "data/Quillmark", dir_ / "data/Quillmark/results"},
       ""},
      {{"XDG_DATA_HOME=", "HOME=" + (dir_ / "no-home").string()},
       1,
       {},
       "the home directory " + (dir_ / "no-home").string() + " does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env.back());
    const Outcome outcome = run(quick_run(), c.env);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(c.status, outcome.status) << outcome.err;
    for (const fs::path& folder : c.made) {
      ASSERT_TRUE(fs::is_directory(folder)) << folder;
      EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
    }
    if (!c.made.empty()) {
      EXPECT_NE(std::string::npos, outcome.out.find("Result saved to " + c.made.back().string()))
          << outcome.out;
    }
    if (!c.error.empty()) {
      EXPECT_NE(std::string::npos, outcome.err.find(c.error)) << outcome.err;
    }
  }
  EXPECT_FALSE(fs::exists(dir_ / "no-home"));
  EXPECT_FALSE(fs::exists(dir_ / "Quillmark"));
}

TEST_F(ConsoleFormTest, TwoRunsAtOnceKeepBothResults) {
  // Both finish within the same second, so both suggest the same name.
  const pid_t first = start(quick_run(), {}, Stdout::kFile, -1, "-a");
  const pid_t second = start(quick_run(), {}, Stdout::kFile, -1, "-b");
  const Outcome a = finish(first, "-a");
  const Outcome b = finish(second, "-b");
  ASSERT_TRUE(a.exited && b.exited);
  EXPECT_EQ(0, a.status) << a.err;
  EXPECT_EQ(0, b.status) << b.err;
  const std::vector<fs::path> saved = results();
  ASSERT_EQ(2u, saved.size());
  for (const fs::path& path : saved) {
    EXPECT_EQ(1u, count(a.out + b.out, "Result saved to " + path.string() + "\n")) << path;
  }
}

TEST_F(ConsoleFormTest, FailedOutputIsReportedAndTheResultStillSaved) {
  {
    // A reader that went away: no death by SIGPIPE.
    const Outcome outcome = run(quick_run({"--save", "piped.qk4"}), {}, Stdout::kBrokenPipe);
    EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.status;
    EXPECT_EQ(1, outcome.status);
    EXPECT_TRUE(fs::is_regular_file(dir_ / "piped.qk4"));
  }
  {
    const Outcome outcome = run(quick_run({"--save", "closed.qk4"}), {}, Stdout::kClosed);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(1, outcome.status);
    EXPECT_NE(std::string::npos, outcome.err.find("could not be written")) << outcome.err;
    EXPECT_NE(std::string::npos, outcome.err.find("Result saved to closed.qk4")) << outcome.err;
    // A closed descriptor is not taken by the result file either.
    EXPECT_NE(std::string::npos, read_file(dir_ / "closed.qk4").find("\"checksum\""));
  }
  {
    const Outcome outcome = run({"--argv0", kArgv0, "--version"}, {}, Stdout::kClosed);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(1, outcome.status);
    EXPECT_NE(std::string::npos, outcome.err.find("cannot write")) << outcome.err;
  }
}

// A standard error that is lost from the start is a failed write like one to a
// full disk: the same exit status, and the result is still saved.
TEST_F(ConsoleFormTest, ALostStandardErrorIsReportedLikeAFullOne) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const struct {
    const char* name;
    int stderr_fd;
  } cases[] = {{"full", full}, {"closed", kClosedStderr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string saved = std::string(c.name) + ".qk4";
    const Outcome outcome =
        finish(start(quick_run({"--save", saved}), {}, Stdout::kFile, c.stderr_fd));
    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.status;
    EXPECT_EQ(1, outcome.status);
    EXPECT_NE(std::string::npos, outcome.out.find("Result saved to " + saved)) << outcome.out;
    EXPECT_NE(std::string::npos, read_file(dir_ / saved).find("\"checksum\""));
  }
  close(full);
}

TEST_F(ConsoleFormTest, CtrlCDuringTheDocumentStepCancels) {
  int err_pipe[2];
  ASSERT_EQ(0, pipe(err_pipe));
  const pid_t pid = start(quick_run({"--save", "late.qk4"}), {}, Stdout::kFile, err_pipe[1]);
  close(err_pipe[1]);
  // The 100% line comes when the workloads are done and the document step
  // (about three seconds of clock sampling) begins.
  std::string seen;
  char buffer[256];
  while (seen.find("100.0%") == std::string::npos) {
    const ssize_t n = read(err_pipe[0], buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<size_t>(n));
  }
  ASSERT_NE(std::string::npos, seen.find("100.0%")) << seen;
  ASSERT_EQ(0, kill(pid, SIGINT));
  const auto sent = std::chrono::steady_clock::now();
  const Outcome outcome = finish(pid);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  while (read(err_pipe[0], buffer, sizeof buffer) > 0) {
  }
  close(err_pipe[0]);
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(130, outcome.status);
  EXPECT_FALSE(fs::exists(dir_ / "late.qk4"));
  // Well before the document step would have ended by itself.
  EXPECT_LT(seconds, 1.5);
}

TEST_F(ConsoleFormTest, TextsNameTheProgramAndSayWhatTheyMean) {
  const Outcome usage = run({"--argv0", kArgv0, "--bogus"});
  EXPECT_EQ(2, usage.status);
  EXPECT_EQ(0u, usage.err.rfind(kArgv0 + ": unknown switch", 0)) << usage.err;
  EXPECT_EQ(std::string::npos, usage.err.find("quillmark_x86_64")) << usage.err;

  const Outcome help = run({"--argv0", kArgv0, "--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("warm-up")) << help.out;
  // The launcher's own switch is part of what a console user can type.
  EXPECT_NE(std::string::npos, help.out.find("--arch ARCH")) << help.out;

  const Outcome report = run(quick_run({"--save", "r.qk4"}));
  EXPECT_EQ(0, report.status) << report.err;
  EXPECT_EQ(1u, count(report.out, "System Information")) << report.out;
}

// Started by the launcher, the backend ends when the launcher does, even when
// the launcher was killed outright and could pass nothing on.
TEST_F(ConsoleFormTest, EndsWhenTheLauncherDies) {
  // The middle process stands for the launcher: it starts a long run and dies.
  std::vector<std::string> arg_text = {kBackend};
  for (const std::string& a : quick_run({"--iterations", "1000", "--save", "never.qk4"})) {
    arg_text.push_back(a);
  }
  std::vector<char*> argv;
  for (std::string& a : arg_text) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
  const std::string log = (dir_ / "orphan.txt").string();
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  int pid_pipe[2];
  ASSERT_EQ(0, pipe(pid_pipe));
  const pid_t middle = fork();
  ASSERT_GE(middle, 0);
  if (middle == 0) {
    pid_t backend = -1;
    if (posix_spawn(&backend, kBackend.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      _exit(1);
    }
    if (write(pid_pipe[1], &backend, sizeof backend) != sizeof backend) _exit(1);
    // Ends once the backend is under way: its first progress line is written
    // after it has tied itself to its parent. A fixed pause is not enough where
    // start-up is slow (the sanitizer runtime, a loaded machine).
    for (int i = 0; i < 1000; ++i) {
      struct stat written;
      if (stat(log.c_str(), &written) == 0 && written.st_size > 0) break;
      usleep(20 * 1000);
    }
    _exit(0);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(pid_pipe[1]);
  pid_t backend = -1;
  ASSERT_EQ(static_cast<ssize_t>(sizeof backend), read(pid_pipe[0], &backend, sizeof backend));
  close(pid_pipe[0]);
  int status = 0;
  ASSERT_EQ(middle, waitpid(middle, &status, 0));

  // Gone, or a zombie waiting for whoever inherited it.
  auto ended = [backend] {
    std::ifstream stat("/proc/" + std::to_string(backend) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    const size_t close_paren = text.rfind(')');
    return close_paren != std::string::npos && text.size() > close_paren + 2 &&
           (text[close_paren + 2] == 'Z' || text[close_paren + 2] == 'X');
  };
  bool gone = false;
  for (int i = 0; i < 500 && !(gone = ended()); ++i) usleep(20 * 1000);
  if (!gone) kill(backend, SIGKILL);
  EXPECT_TRUE(gone) << "the backend ran on without its launcher";
  EXPECT_FALSE(fs::exists(dir_ / "never.qk4"));
}

// A terminal Ctrl-C reaches the backend directly; one sent to the launcher alone
// is passed on with sigqueue. One of each is one interrupt: the run cancels
// cleanly instead of dying as it would on a second Ctrl-C.
TEST_F(ConsoleFormTest, AnInterruptPassedOnByTheLauncherIsNotASecondCtrlC) {
  int err_pipe[2];
  ASSERT_EQ(0, pipe(err_pipe));
  const pid_t pid =
      start(quick_run({"--iterations", "200", "--save", "no.qk4"}), {}, Stdout::kFile, err_pipe[1]);
  close(err_pipe[1]);
  char buffer[256];
  ASSERT_GT(read(err_pipe[0], buffer, sizeof buffer), 0);  // the first progress line
  ASSERT_EQ(0, kill(pid, SIGINT));
  union sigval value = {};
  ASSERT_EQ(0, sigqueue(pid, SIGINT, value));  // this test is the backend's parent
  const Outcome outcome = finish(pid);
  while (read(err_pipe[0], buffer, sizeof buffer) > 0) {
  }
  close(err_pipe[0]);
  ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.status;
  EXPECT_EQ(130, outcome.status);
  EXPECT_FALSE(fs::exists(dir_ / "no.qk4"));
}

// A copy of the backend beside an archive changed by `change`, which gets the
// archive's bytes and the position of each entry's directory record by name.
using ArchiveChange =
    std::function<void(std::string* bytes, const std::map<std::string, size_t>& records)>;

uint32_t get_u32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

void set_u32(std::string* bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Puts `text` in place of the entry `name`: appended to the archive, stored
// plain, with its own digest, so that the archive itself is sound.
ArchiveChange replace_entry(const std::string& name, const std::string& text) {
  return [name, text](std::string* bytes, const std::map<std::string, size_t>& records) {
    const size_t record = records.at(name);
    set_u32(bytes, record + 4, static_cast<uint32_t>(bytes->size()));
    set_u32(bytes, record + 8, static_cast<uint32_t>(text.size()));
    set_u32(bytes, record + 12, static_cast<uint32_t>(text.size()));
    unsigned char digest[crypto::kSHA1DigestLength];
    crypto::sha1(text.data(), static_cast<int>(text.size()), digest);
    bytes->replace(record + 16, sizeof digest, reinterpret_cast<const char*>(digest),
                   sizeof digest);
    bytes->append(text);
  };
}

fs::path install_damaged(const fs::path& where, const ArchiveChange& change) {
  fs::create_directories(where);
  fs::copy_file(kBackend, where / "quillmark_x86_64");
  std::string bytes = read_file(fs::path(QM_BIN_DIR) / "quillmark.qmar");
  std::map<std::string, size_t> records;
  const uint32_t directory = get_u32(bytes, 4);
  const uint32_t end = directory + get_u32(bytes, 8);
  for (size_t at = directory; at + 36 <= end;) {
    const uint32_t name_length = get_u32(bytes, at);
    records[bytes.substr(at + 36, name_length)] = at;
    at += 36 + name_length;
  }
  change(&bytes, records);
  std::ofstream(where / "quillmark.qmar", std::ios::binary) << bytes;
  return where / "quillmark_x86_64";
}

// A damaged installation is an error naming what is damaged, found before the
// first workload and saying once what to do; never a crash, never a run that
// measures for minutes and then fails, and never a result with made-up scores.
TEST_F(ConsoleFormTest, ADamagedInstallationIsAnErrorNotAResult) {
  // Entries may be compressed, and a changed compressed byte shows as a bzip2
  // error; a changed digest shows what a changed byte of plain content would.
  const auto flip_content = [](const std::vector<std::string>& entries) -> ArchiveChange {
    return [entries](std::string* bytes, const std::map<std::string, size_t>& records) {
      for (const std::string& entry : entries) {
        const size_t digest = records.at(entry) + 16;
        (*bytes)[digest] = static_cast<char>((*bytes)[digest] ^ 0x10);
      }
    };
  };
  // One stored byte flipped in the middle of an entry, its digest left as it was.
  const auto flip_stored_byte = [](const std::string& entry) -> ArchiveChange {
    return [entry](std::string* bytes, const std::map<std::string, size_t>& records) {
      const size_t record = records.at(entry);
      const size_t at = get_u32(*bytes, record + 4) + get_u32(*bytes, record + 12) / 2;
      (*bytes)[at] = static_cast<char>((*bytes)[at] ^ 0x01);
    };
  };
  const struct {
    const char* what;
    ArchiveChange change;
    std::vector<std::string> args;
    std::vector<std::string> said;
  } cases[] = {
      // An entry no workload of the run reads is checked all the same.
      {"workload input changed",
       flip_content({"workload/image-workloads-1.0x.jpeg", "workload/image-workloads-0.5x.jpeg"}),
       {},
       {"\"workload/image-workloads-", "does not match the SHA-1 digest"}},
      // Read only by the document step, after the last workload.
      {"model database byte flipped",
       flip_stored_byte("base/gadget.db"),
       {},
       {"\"base/gadget.db\"", "is damaged"}},
      {"baseline changed", flip_content({"asset/baseline.json"}), {}, {"asset/baseline.json"}},
      {"baseline missing",
       [](std::string* bytes, const std::map<std::string, size_t>& records) {
         const size_t record = records.at("asset/baseline.json");
         (*bytes)[record + 36] = 'X';  // "Xsset/baseline.json"
       },
       {},
       {"asset/baseline.json"}},
      // The directory breaks after the language table loaded: the table's own
      // text for a failed load, which already says to reinstall.
      {"last entry beyond the end",
       [](std::string* bytes, const std::map<std::string, size_t>& records) {
         set_u32(bytes, records.rbegin()->second + 4, 0x7ffffff0);
       },
       {},
       {"lies beyond the end of the file", "reinstall Quillmark"}},
      {"signature changed",
       [](std::string* bytes, const std::map<std::string, size_t>&) { (*bytes)[0] = 'X'; },
       {},
       {"not a Quillmark archive"}},
      {"archive missing",
       [&](std::string*, const std::map<std::string, size_t>&) {},
       {},
       {"quillmark.qmar is missing"}},
      {"archive is a named pipe",
       [&](std::string*, const std::map<std::string, size_t>&) {},
       {},
       {"quillmark.qmar is a named pipe"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path install = dir_ / ("install" + std::to_string(n++));
    const fs::path program = install_damaged(install, c.change);
    if (std::string(c.what) == "archive missing") fs::remove(install / "quillmark.qmar");
    if (std::string(c.what) == "archive is a named pipe") {
      fs::remove(install / "quillmark.qmar");
      ASSERT_EQ(0, mkfifo((install / "quillmark.qmar").c_str(), 0600));
    }
    std::vector<std::string> args = {
        "--argv0",      kArgv0, "--cpu",          "--section", "1",      "--workload", "101",
        "--iterations", "1",    "--workload-gap", "0",         "--save", "damaged.qk4"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // A program that hangs is ended, and fails the case, instead of the test.
    std::string line =
        "cd '" + dir_.string() + "' && timeout -s KILL 120 '" + program.string() + "'";
    for (const std::string& a : args) line += " '" + a + "'";
    line += " >out.txt 2>err.txt </dev/null";
    const int status = system(line.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(1, WEXITSTATUS(status));
    const std::string err = read_file(dir_ / "err.txt");
    for (const std::string& text : c.said) EXPECT_NE(std::string::npos, err.find(text)) << err;
    // The message says once what to do, and nothing else is blamed.
    const size_t failed = err.rfind("The benchmark failed: ");
    ASSERT_NE(std::string::npos, failed) << err;
    EXPECT_EQ(1u, count(err.substr(failed), "install Quillmark")) << err;
    EXPECT_EQ(std::string::npos, err.find("out of memory")) << err;
    // Before the first workload: no progress at all.
    EXPECT_EQ(std::string::npos, err.find("AES")) << err;
    EXPECT_FALSE(fs::exists(dir_ / "damaged.qk4"));
    fs::remove(dir_ / "damaged.qk4");
  }
}

// An archive that is sound but cannot be opened because the process may open
// no more files is said as such: reinstalling would not help. Four files: the
// three standard streams and one more, enough to load the program itself.
TEST_F(ConsoleFormTest, ALimitOnOpenFilesIsNamedNotADamagedArchive) {
#if defined(__SANITIZE_ADDRESS__)
  // The undefined-behaviour checker tests whether memory is readable through a
  // pipe of its own; with no descriptor left it takes every object for a bad
  // one and ends the program before any message of ours.
  GTEST_SKIP() << "the sanitizers need descriptors of their own";
#endif
  std::vector<std::string> arg_text = {
      kBackend, "--argv0",      "q4", "--cpu",          "--section", "1",      "--workload",
      "101",    "--iterations", "1",  "--workload-gap", "0",         "--save", "n.qk4"};
  std::vector<char*> argv;
  for (std::string& a : arg_text) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  const std::string err_path = (dir_ / "stderr.txt").string();
  const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(err, 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int out = open("/dev/null", O_WRONLY);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) _exit(90);
    if (chdir(dir_.c_str()) != 0) _exit(91);
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    const struct rlimit limit = {4, 4};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(92);
    execve(argv[0], argv.data(), environ);
    _exit(93);
  }
  close(err);
  const Outcome outcome = finish(pid);
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(1, outcome.status) << outcome.err;
  EXPECT_NE(std::string::npos, outcome.err.find("ulimit -n")) << outcome.err;
  EXPECT_NE(std::string::npos, outcome.err.find("only 4 files")) << outcome.err;
  EXPECT_EQ(std::string::npos, outcome.err.find("install")) << outcome.err;
  EXPECT_EQ(std::string::npos, outcome.err.find("damaged")) << outcome.err;
  EXPECT_FALSE(fs::exists(dir_ / "n.qk4"));
}

// A baseline without a usable rate for a workload that is to run (none, zero,
// negative, absurdly small or large) would score it 0 or the largest integer in
// a result called valid: it is a damaged installation, and the message names
// the workload.
TEST_F(ConsoleFormTest, ABaselineWithoutAUsableRateIsADamagedInstallation) {
  const char* rates[] = {"\"101\": 0", "\"101\": -5", "\"101\": 1e-300", "\"101\": 1e300",
                         "\"202\": 100"};
  int n = 0;
  for (const char* rate : rates) {
    SCOPED_TRACE(rate);
    const fs::path install = dir_ / ("install" + std::to_string(n++));
    // Another workload keeps a sound rate, so the table itself is not empty.
    const std::string text = std::string("{\"rates\": {\"201\": 3.5, ") + rate + "}}";
    const fs::path program = install_damaged(install, replace_entry("asset/baseline.json", text));
    std::string line = "cd '" + dir_.string() + "' && timeout -s KILL 120 '" + program.string() +
                       "' --argv0 q4 --cpu --section 1 --workload 101 --iterations 1 "
                       "--workload-gap 0 --save b.qk4 >out.txt 2>err.txt </dev/null";
    const int status = system(line.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(1, WEXITSTATUS(status));
    const std::string err = read_file(dir_ / "err.txt");
    for (const char* said :
         {"asset/baseline.json", "AES (workload 101)", "installation is damaged"}) {
      EXPECT_NE(std::string::npos, err.find(said)) << err;
    }
    EXPECT_FALSE(fs::exists(dir_ / "b.qk4"));
  }
}

// Worker counts whose buffers cannot fit are refused with one message before
// anything is allocated. The address space is capped all the same, so that a
// build without the check fails here instead of exhausting the machine.
TEST_F(ConsoleFormTest, WorkerCountsThatCannotFitInMemoryAreRefused) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start under an address-space limit";
#endif
  const struct {
    const char* workload;
    const char* count_switch;
  } cases[] = {{"401", "--memory-workers"},
               {"308", "--workers"},
               {"306", "--workers"},
               {"212", "--workers"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.workload);
    std::string line = "ulimit -v 8388608; cd '" + dir_.string() + "' && '" + kBackend +
                       "' --argv0 q4 --cpu --section 2 --workload " + c.workload + " " +
                       c.count_switch +
                       " 4096 --iterations 1 --workload-gap 0 --save m.qk4 >out.txt 2>err.txt "
                       "</dev/null";
    const int status = system(line.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(1, WEXITSTATUS(status));
    const std::string err = read_file(dir_ / "err.txt");
    EXPECT_EQ(1u, count(err, "4096 workers of workload")) << err;
    EXPECT_NE(std::string::npos, err.find("Choose fewer workers")) << err;
    EXPECT_EQ(std::string::npos, err.find("bad_alloc")) << err;
    EXPECT_FALSE(fs::exists(dir_ / "m.qk4"));
  }
}

// A workload whose own message starts with its name is named once in the list
// of failures. The speech recording is replaced by silence (with its own
// digest, so the archive is sound): the decoder hears no sentence.
TEST_F(ConsoleFormTest, AFailedWorkloadIsNamedOnce) {
  const fs::path program = install_damaged(
      dir_ / "install",
      replace_entry("workload/cmusphinx-model/speech_recognition.raw", std::string(32000, '\0')));
  const std::string line = "cd '" + dir_.string() + "' && timeout -s KILL 300 '" +
                           program.string() +
                           "' --argv0 q4 --cpu --section 1 --workload 101 --workload 308 "
                           "--iterations 1 --workload-gap 0 --save f.qk4 >out.txt 2>err.txt "
                           "</dev/null";
  const int status = system(line.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(1, WEXITSTATUS(status));
  const std::string err = read_file(dir_ / "err.txt");
  EXPECT_NE(std::string::npos, err.find("Not scored, because they failed:\n  Speech Recognition: "))
      << err;
  EXPECT_EQ(std::string::npos, err.find("Speech Recognition: Speech Recognition")) << err;
  // AES was measured and kept.
  EXPECT_TRUE(fs::exists(dir_ / "f.qk4"));
}

// Messages start with the name the program was started by, and with its usual
// name when that is empty, never with ": ".
TEST_F(ConsoleFormTest, AnEmptyProgramNameStillNamesTheProgram) {
  const struct {
    std::vector<std::string> argv;  // argv[0] first
    const char* name;
  } cases[] = {
      {{"", "--bogus"}, "quillmark_x86_64: "},
      {{kBackend, "--argv0", "", "--bogus"}, "quillmark4: "},
      {{"", "--argv0", "", "--workload", "x"}, "quillmark4: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arg_text = c.argv;
    std::vector<char*> argv;
    for (std::string& a : arg_text) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string err_path = (dir_ / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    ASSERT_EQ(0, posix_spawn(&pid, kBackend.c_str(), &actions, nullptr, argv.data(), environ));
    posix_spawn_file_actions_destroy(&actions);
    const Outcome outcome = finish(pid);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(2, outcome.status);
    EXPECT_EQ(0u, outcome.err.rfind(c.name, 0)) << outcome.err;
  }
}

}  // namespace
