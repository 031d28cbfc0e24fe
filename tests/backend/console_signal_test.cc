// Ctrl-C as a terminal user gives it: the console launcher and the real backend
// in a process group of their own, interrupted through the group at several
// moments of the start and twice in the middle of a run. Whatever the moment,
// the run ends with status 130 and saves no result.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kLauncher = std::string(QM_BIN_DIR) + "/quillmark4";

class ConsoleSignalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qm-console-signal-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Starts the launcher for a long CPU run in a process group of its own (the
  // group a terminal's Ctrl-C goes to), results under dir_, standard error to
  // stderr_fd. The launcher's pid, which is also the group's id.
  pid_t start(int stderr_fd) {
    std::vector<std::string> arg_text = {kLauncher,        "--cpu", "--section",    "1",
                                         "--workload",     "101",   "--iterations", "200",
                                         "--workload-gap", "0"};
    std::vector<std::string> env_text = {"XDG_DATA_HOME=" + (dir_ / "data").string()};
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0) env_text.push_back(*e);
    }
    std::vector<char*> argv, envp;
    for (std::string& a : arg_text) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    for (std::string& e : env_text) envp.push_back(&e[0]);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, stderr_fd, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    EXPECT_EQ(
        0, posix_spawn(&pid, kLauncher.c_str(), &actions, &attributes, argv.data(), envp.data()));
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  // The exit status, or 1000 + the signal when a signal ended the launcher.
  static int finish(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  }

  bool saved_anything() const {
    const fs::path results = dir_ / "data/Quillmark/results";
    return fs::exists(results) && !fs::is_empty(results);
  }

  fs::path dir_;
};

// Waits (up to a minute) until the launcher's child runs the backend program
// itself, past the exec: the moment it is loading, before it catches anything.
bool backend_program_runs(pid_t launcher) {
  const std::string children =
      "/proc/" + std::to_string(launcher) + "/task/" + std::to_string(launcher) + "/children";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream list(children);
    pid_t child = 0;
    if (list >> child) {
      std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
      std::string name;
      // The name is cut to 15 characters.
      if (std::getline(comm, name) && name.rfind("quillmark_x86", 0) == 0) return true;
    }
  }
  return false;
}

// Sleeps, then goes on.
std::function<bool(pid_t)> after(int milliseconds) {
  return [milliseconds](pid_t) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return true;
  };
}

TEST_F(ConsoleSignalTest, CtrlCAtStartGives130) {
  const struct {
    const char* moment;
    std::function<bool(pid_t)> wait;
  } cases[] = {
      {"at once", after(0)},
      {"as the backend program starts", backend_program_runs},
      {"after 0.12 s", after(120)},
      {"after 0.4 s", after(400)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    const pid_t pid = start(STDERR_FILENO);
    ASSERT_GT(pid, 0);
    const bool reached = c.wait(pid);
    ASSERT_EQ(0, kill(-pid, SIGINT));
    const int status = finish(pid);
    ASSERT_TRUE(reached);
    // The launcher itself may end by it when it came before anything started.
    EXPECT_TRUE(status == 130 || status == 1000 + SIGINT) << status;
    EXPECT_FALSE(saved_anything());
  }
}

TEST_F(ConsoleSignalTest, SecondCtrlCMidRunGives130) {
  int err_pipe[2];
  ASSERT_EQ(0, pipe(err_pipe));
  const pid_t pid = start(err_pipe[1]);
  close(err_pipe[1]);
  ASSERT_GT(pid, 0);
  char buffer[256];
  ASSERT_GT(read(err_pipe[0], buffer, sizeof buffer), 0);  // the first progress line
  ASSERT_EQ(0, kill(-pid, SIGINT));
  // Apart, so that the two are not merged into one pending signal.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kill(-pid, SIGINT);  // the run may already have ended on the first
  std::string error;
  ssize_t n;
  while ((n = read(err_pipe[0], buffer, sizeof buffer)) > 0) error.append(buffer, n);
  close(err_pipe[0]);
  EXPECT_EQ(130, finish(pid)) << error;
  EXPECT_EQ(std::string::npos, error.find("stopped: Interrupt")) << error;
  EXPECT_FALSE(saved_anything());
}

}  // namespace
