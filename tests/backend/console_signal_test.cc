// Ctrl-C as a terminal user gives it: the console launcher and the real backend
// in a process group of their own, interrupted through the group at several
// moments of the start and twice in the middle of a run. Whatever the moment,
// the run ends with status 130 and saves no result.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "file_helpers.h"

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

  // A long run of quick iterations.
  static std::vector<std::string> long_run() {
    return {"--cpu", "--section",      "1", "--workload", "101", "--iterations",
            "200",   "--workload-gap", "0"};
  }

  // Starts the launcher for `args` (a long CPU run unless given) in a process
  // group of its own (the group a terminal's Ctrl-C goes to), results under
  // dir_, standard error to stderr_fd, standard output to stdout_fd (-1:
  // /dev/null). The launcher's pid, which is also the group's id.
  pid_t start(int stderr_fd, const std::vector<std::string>& args = long_run(),
              int stdout_fd = -1) {
    std::vector<std::string> arg_text = {kLauncher};
    arg_text.insert(arg_text.end(), args.begin(), args.end());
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
    if (stdout_fd >= 0) {
      posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, stderr_fd, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal_number : {SIGINT, SIGQUIT, SIGTERM}) sigaddset(&defaults, signal_number);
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

// The first child of process pid, 0 while it has none.
pid_t first_child(pid_t pid) {
  std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  pid_t child = 0;
  list >> child;
  return child;
}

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

// The launcher's child once it runs the backend program, 0 when none does
// within a minute.
pid_t backend_of(pid_t launcher) {
  return backend_program_runs(launcher) ? first_child(launcher) : 0;
}

// Reads what is left on fd until its writers close it.
std::string drain(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

// Reads fd until `text` has been seen (true) or the stream ends (false); what
// was read is appended to *seen.
bool read_until(int fd, const std::string& text, std::string* seen) {
  char buffer[256];
  while (seen->find(text) == std::string::npos) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen->append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// The fields of /proc/<pid>/status, {} once pid is gone.
std::map<std::string, std::string> process_status(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::map<std::string, std::string> fields;
  for (std::string line; std::getline(status, line);) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const size_t value = line.find_first_not_of(" \t", colon + 1);
    fields[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
  }
  return fields;
}

// Whether the signal mask `field` of a status holds SIGINT.
bool holds_interrupt(const std::map<std::string, std::string>& status, const std::string& field) {
  const auto mask = status.find(field);
  return mask != status.end() && (std::stoull(mask->second, nullptr, 16) >> (SIGINT - 1) & 1) != 0;
}

// Whether a process whose status this is has ended (gone, or a zombie).
bool ended(const std::map<std::string, std::string>& status) {
  return status.empty() || status.count("State") == 0 || status.at("State").rfind('Z', 0) == 0;
}

// Whether pid sleeps in wait4, waiting for a child.
bool waiting_for_a_child(pid_t pid) {
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  std::string number;
  return syscall >> number && number == std::to_string(SYS_wait4);
}

// Waits (up to a minute) until an interrupt sent to the launcher, alone or
// with its group, has been taken all the way: the launcher has passed it on
// (it is neither pending nor being handled there, and the launcher waits for
// its backend again) and the backend has taken it from its pending signals;
// or either has ended. SIGINT is a standard signal: one sent while another is
// still pending merges with it, POSIX says, and a backend of hundreds of busy
// threads on a loaded machine may leave one pending for longer than any fixed
// gap. A test that means two interrupts sends the second only after this.
bool interrupt_taken(pid_t launcher, pid_t backend) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < deadline) {
    // Read before the wait4 check: once it is seen neither pending nor blocked
    // (the handler's mask), a launcher back in wait4 has finished its handler.
    const auto relay = process_status(launcher);
    const bool relayed =
        ended(relay) || (!holds_interrupt(relay, "SigPnd") && !holds_interrupt(relay, "ShdPnd") &&
                         !holds_interrupt(relay, "SigBlk") && waiting_for_a_child(launcher));
    if (relayed) {
      const auto taker = process_status(backend);
      if (ended(taker) ||
          (!holds_interrupt(taker, "SigPnd") && !holds_interrupt(taker, "ShdPnd"))) {
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The CPU time pid has used, all its threads together, in clock ticks; -1
// once it is gone.
long long cpu_ticks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return -1;
  // The fields after the command name, whose brackets may hold anything.
  std::istringstream fields(text.substr(text.rfind(')') + 1));
  std::string field;
  long long user = -1, system = -1;
  // utime and stime are fields 14 and 15; the state (field 3) comes first here.
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) user = std::stoll(field);
    if (n == 15) system = std::stoll(field);
  }
  return user < 0 || system < 0 ? -1 : user + system;
}

// Waits (up to a minute) until pid has used `seconds` more CPU time than when
// called; false when it ended first. Counted in CPU time rather than on the
// clock, so a starved process is waited for.
bool computes_for(pid_t pid, double seconds) {
  const long long start = cpu_ticks(pid);
  const long long wanted = start + static_cast<long long>(seconds * sysconf(_SC_CLK_TCK));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (start >= 0 && std::chrono::steady_clock::now() < deadline) {
    const long long used = cpu_ticks(pid);
    if (used < 0) return false;
    if (used >= wanted) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
  const pid_t backend = backend_of(pid);
  ASSERT_GT(backend, 0);
  ASSERT_EQ(0, kill(-pid, SIGINT));
  // Two interrupts, not one: the first taken before the second is sent.
  if (!interrupt_taken(pid, backend)) {
    kill(-pid, SIGKILL);
    FAIL() << "the first interrupt was never taken";
  }
  kill(-pid, SIGINT);  // the run may already have ended on the first
  std::string error;
  ssize_t n;
  while ((n = read(err_pipe[0], buffer, sizeof buffer)) > 0) error.append(buffer, n);
  close(err_pipe[0]);
  EXPECT_EQ(130, finish(pid)) << error;
  EXPECT_EQ(std::string::npos, error.find("stopped: Interrupt")) << error;
  EXPECT_FALSE(saved_anything());
}

// Signals sent to the launcher alone (kill of its pid, not of its group) end
// the run as the same signals sent to the group do: a quit ends it (255,
// naming the signal) instead of being dropped, and a second interrupt ends it
// at once instead of when the running iteration ends. The interrupts fall in
// an iteration of many seconds (a physics step for each of 256 workers), so a
// run that only cancels shows as the backend's own cancel message.
TEST_F(ConsoleSignalTest, SignalsToTheLauncherAloneEndTheRunAsForTheGroup) {
  const std::vector<std::string> long_iterations = {
      "--cpu", "--section",    "2", "--workload",     "305", "--workers",
      "256",   "--iterations", "1", "--workload-gap", "0"};
  const struct {
    const char* what;
    std::vector<int> signals;
    int status;
    std::string said;
  } cases[] = {
      {"quit",
       {SIGQUIT},
       255,
       "quillmark4: the benchmark stopped: " + std::string(strsignal(SIGQUIT))},
      {"two interrupts", {SIGINT, SIGINT}, 130, "quillmark4: the benchmark was interrupted"},
  };
  // A quit dumps core: not here (the limit passes on to the programs).
  struct rlimit core = {};
  ASSERT_EQ(0, getrlimit(RLIMIT_CORE, &core));
  core.rlim_cur = 0;
  ASSERT_EQ(0, setrlimit(RLIMIT_CORE, &core));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int err_pipe[2];
    ASSERT_EQ(0, pipe(err_pipe));
    const pid_t pid = start(err_pipe[1], long_iterations);
    close(err_pipe[1]);
    ASSERT_GT(pid, 0);
    std::string error;
    // The workload's first progress line: its workers are being started.
    ASSERT_TRUE(read_until(err_pipe[0], "Rigid Body Physics", &error)) << error;
    const pid_t backend = backend_of(pid);
    ASSERT_GT(backend, 0);
    // Before the first iteration an interrupt cancels the run at once, and a
    // second would find nothing to cut short. Starting the workers costs well
    // under a tenth of a CPU second; a CPU second means they are stepping.
    const bool stepping = computes_for(backend, 1.0);
    if (!stepping) kill(-pid, SIGKILL);
    ASSERT_TRUE(stepping) << error;
    for (size_t i = 0; i < c.signals.size(); ++i) {
      // Two interrupts, not one: the first taken before the second is sent.
      if (i > 0 && !interrupt_taken(pid, backend)) {
        kill(-pid, SIGKILL);
        FAIL() << "an interrupt was never taken";
      }
      ASSERT_EQ(0, kill(pid, c.signals[i]));
    }
    error += drain(err_pipe[0]);
    close(err_pipe[0]);
    EXPECT_EQ(c.status, finish(pid)) << error;
    EXPECT_NE(std::string::npos, error.find(c.said)) << error;
    EXPECT_EQ(std::string::npos, error.find("Interrupted: the benchmark was cancelled")) << error;
    EXPECT_FALSE(saved_anything());
  }
}

// Whether pid waits in a write(2) to its standard output.
bool writing_to_standard_output(pid_t pid) {
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  std::string number, descriptor;
  return syscall >> number >> descriptor && number == "1" && descriptor == "0x1";
}

// Ctrl-C while the result is being written (the report held in a write to a
// standard output nobody reads yet): the run ends with 130 and no result, as
// at any other moment before the result is in place.
TEST_F(ConsoleSignalTest, CtrlCWhileTheResultIsWrittenSavesNothing) {
  int out_pipe[2];
  ASSERT_TRUE(test_support::full_pipe(out_pipe));
  const fs::path target = dir_ / "late.qk4";
  const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(quiet, 0);
  const pid_t pid = start(quiet,
                          {"--cpu", "--section", "1", "--workload", "101", "--iterations", "1",
                           "--workload-gap", "0", "--save", target.string()},
                          out_pipe[1]);
  close(out_pipe[1]);
  close(quiet);
  ASSERT_GT(pid, 0);
  const pid_t backend = backend_of(pid);
  ASSERT_GT(backend, 0);
  bool writing = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!(writing = writing_to_standard_output(backend)) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!writing) kill(-pid, SIGKILL);
  ASSERT_TRUE(writing) << "the backend never wrote its report";
  ASSERT_EQ(0, kill(-pid, SIGINT));
  // Whatever the backend still writes is taken, so nothing waits on the pipe.
  drain(out_pipe[0]);
  close(out_pipe[0]);
  EXPECT_EQ(130, finish(pid));
  EXPECT_FALSE(fs::exists(target));
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_NE(0u, entry.path().filename().string().rfind(".qm-", 0))
        << "a temporary file was left behind: " << entry.path();
  }
}

}  // namespace
