// Child start-up and exit status. Everything that allocates (the argument vector,
// the PATH search) happens before fork: in a multi-threaded parent the child may
// only make async-signal-safe calls (dup2, fcntl, execv, _exit) until it execs,
// because another thread may have held the allocator's lock at the moment of fork.
#include "base/process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/logging.h"

namespace {

// The search path when PATH is unset, as the C library uses it.
constexpr char kDefaultSearchPath[] = "/bin:/usr/bin";

// Where execvp would look for program, in order: the path itself when it holds a
// slash, else every PATH entry (an empty entry meaning the current directory).
std::vector<std::string> exec_candidates(const std::string& program) {
  std::vector<std::string> candidates;
  if (program.empty()) return candidates;
  if (program.find('/') != std::string::npos) {
    candidates.push_back(program);
    return candidates;
  }
  const char* env = std::getenv("PATH");
  const std::string search = env != nullptr ? env : kDefaultSearchPath;
  size_t begin = 0;
  while (true) {
    const size_t end = search.find(':', begin);
    const std::string dir = search.substr(begin, end == std::string::npos ? end : end - begin);
    candidates.push_back(dir.empty() ? program : dir + "/" + program);
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return candidates;
}

// Puts fd on target in the child. A pipe end that already sits on target still
// carries close-on-exec, which must go, or exec would close the stream.
bool place_descriptor(int fd, int target) {
  if (fd == target) {
    const int flags = fcntl(fd, F_GETFD);
    return flags >= 0 && fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC) == 0;
  }
  while (dup2(fd, target) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Runs in the child between fork and exec: async-signal-safe calls only. The
// parent's ends of the pipes, like every pipe end made by Pipe, are close-on-exec
// and vanish at exec without an explicit close.
[[noreturn]] void exec_child(int stdin_fd, int stdout_fd, char* const* argv,
                             const char* const* candidates, char* const* envp,
                             pid_t end_with_parent) {
  if (end_with_parent != 0) {
    // The check after the call catches a parent that died before it.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != end_with_parent) {
      _exit(Process::kExecFailedStatus);
    }
  }
  // Keep the standard-output end clear of descriptor 0 before stdin lands there.
  if (stdout_fd == STDIN_FILENO && stdin_fd != kInvalidPipeHandle) {
    stdout_fd = fcntl(stdout_fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (stdout_fd < 0) _exit(Process::kExecFailedStatus);
  }
  if (stdin_fd != kInvalidPipeHandle && !place_descriptor(stdin_fd, STDIN_FILENO)) {
    _exit(Process::kExecFailedStatus);
  }
  if (stdout_fd != kInvalidPipeHandle && !place_descriptor(stdout_fd, STDOUT_FILENO)) {
    _exit(Process::kExecFailedStatus);
  }
  for (const char* const* path = candidates; *path != nullptr; ++path) execve(*path, argv, envp);
  _exit(Process::kExecFailedStatus);
}

}  // namespace

Process::Process() = default;

Process::Process(int pid) : pid_(pid) {}

Process::~Process() = default;

void Process::set_environment(const std::string& name, const std::string& value) {
  for (auto& setting : environment_) {
    if (setting.first == name) {
      setting.second = value;
      return;
    }
  }
  environment_.emplace_back(name, value);
}

bool Process::launch(const CommandLine& command_line, Pipe* stdout_pipe, Pipe* stdin_pipe) {
  std::vector<std::string> args = command_line.argv();
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(&arg[0]);
  argv.push_back(nullptr);

  std::vector<std::string> paths = exec_candidates(command_line.program());
  std::vector<const char*> candidates;
  candidates.reserve(paths.size() + 1);
  for (const std::string& path : paths) candidates.push_back(path.c_str());
  candidates.push_back(nullptr);

  // This process's environment with the settings made for the child in place.
  std::vector<std::string> settings;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const auto& setting : environment_) replaced |= setting.first == name;
    if (!replaced) settings.push_back(text);
  }
  for (const auto& setting : environment_) settings.push_back(setting.first + "=" + setting.second);
  std::vector<char*> envp;
  envp.reserve(settings.size() + 1);
  for (std::string& setting : settings) envp.push_back(&setting[0]);
  envp.push_back(nullptr);

  const int child_stdin = stdin_pipe != nullptr ? stdin_pipe->read_handle() : kInvalidPipeHandle;
  const int child_stdout =
      stdout_pipe != nullptr ? stdout_pipe->write_handle() : kInvalidPipeHandle;

  reaped_ = false;
  exit_code_ = 0;
  const pid_t parent = ends_with_parent_ ? getpid() : 0;
  pid_ = fork();
  if (pid_ < 0) {
    QM_LOG(kError) << "fork";
    return false;
  }
  if (pid_ == 0)
    exec_child(child_stdin, child_stdout, argv.data(), candidates.data(), envp.data(), parent);

  // The child holds its own copies now; the parent's copies of the child's ends
  // must go, or the parent would never read end of stream.
  if (stdout_pipe != nullptr) stdout_pipe->close_write_end();
  if (stdin_pipe != nullptr) stdin_pipe->close_read_end();
  return true;
}

int Process::wait() {
  if (reaped_) return exit_code_;
  if (pid_ <= 0) {
    // waitpid with 0 or -1 would reap some other child of this process.
    exit_code_ = kKilledBySignal;
    return exit_code_;
  }
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid_, &status, 0);
  } while (result < 0 && errno == EINTR);
  if (result < 0) {
    QM_LOG(kError) << "waitpid failed: " << std::strerror(errno);
    exit_code_ = kKilledBySignal;
    reaped_ = true;  // nothing left to wait for, nor to signal
  } else {
    set_reaped(status);
  }
  return exit_code_;
}

bool Process::wait_for(int timeout_ms) {
  if (reaped_) return true;
  if (pid_ <= 0) return false;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  // A pidfd becomes readable when the child ends, so the wait sleeps in poll
  // instead of spinning; kernels without pidfd_open get short naps between
  // looks.
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  while (true) {
    int status = 0;
    const pid_t result = waitpid(pid_, &status, WNOHANG);
    if (result == pid_) {
      if (pidfd >= 0) ::close(pidfd);
      set_reaped(status);
      return true;
    }
    if (result < 0 && errno != EINTR) {
      if (pidfd >= 0) ::close(pidfd);
      QM_LOG(kError) << "waitpid failed: " << std::strerror(errno);
      exit_code_ = kKilledBySignal;
      reaped_ = true;
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (pidfd >= 0) {
      pollfd fd = {pidfd, POLLIN, 0};
      ::poll(&fd, 1, static_cast<int>(left.count()));
    } else {
      const struct timespec nap = {0, 5 * 1000 * 1000};
      nanosleep(&nap, nullptr);
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  return false;
}

bool Process::kill() {
  if (reaped_ || pid_ <= 0) return false;
  return ::kill(pid_, SIGKILL) == 0;
}

void Process::set_reaped(int status) {
  reaped_ = true;
  exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : kKilledBySignal;
}
