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

// A descriptor made while a standard one was closed may sit where the child
// puts its streams: move it above them (close-on-exec). -1 stays -1.
int above_standard_descriptors(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(fd);
  return moved;
}

// What the child needs between fork and exec, all prepared before the fork.
struct ChildSetup {
  int stdin_fd;                   // pipe end for descriptor 0, or kInvalidPipeHandle
  int stdout_fd;                  // pipe end for descriptor 1, or kInvalidPipeHandle
  char* const* argv;              // the program's argument vector
  const char* const* candidates;  // paths to try, null-terminated
  char* const* envp;              // the program's environment
  pid_t end_with_parent;          // the parent's id when the child ends with it, else 0
  const sigset_t* mask;           // the mask to run the program with, or null
  int error_fd;                   // where a failed start's errno goes, or -1
};

// Tells the parent why the program could not start, then ends the child.
[[noreturn]] void fail_child(int error_fd, int error) {
  if (error_fd >= 0) {
    ssize_t written;
    do {
      written = write(error_fd, &error, sizeof error);
    } while (written < 0 && errno == EINTR);
  }
  _exit(Process::kExecFailedStatus);
}

// Puts every caught signal back to its default action (ignored ones stay
// ignored, as exec would leave them) and takes the given mask, so that a
// signal pending since the fork acts on the child as it would on the program.
void restore_signals(const sigset_t& mask) {
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    struct sigaction current;
    if (sigaction(signal_number, nullptr, &current) != 0) continue;
    if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) continue;
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal_number, &fallback, nullptr);
  }
  sigprocmask(SIG_SETMASK, &mask, nullptr);
}

// Runs in the child between fork and exec: async-signal-safe calls only. The
// parent's ends of the pipes, like every pipe end made by Pipe, are close-on-exec
// and vanish at exec without an explicit close.
[[noreturn]] void exec_child(const ChildSetup& setup) {
  if (setup.end_with_parent != 0) {
    // The check after the call catches a parent that died before it.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != setup.end_with_parent) {
      _exit(Process::kExecFailedStatus);
    }
  }
  int stdout_fd = setup.stdout_fd;
  // Keep the standard-output end clear of descriptor 0 before stdin lands there.
  if (stdout_fd == STDIN_FILENO && setup.stdin_fd != kInvalidPipeHandle) {
    stdout_fd = fcntl(stdout_fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (stdout_fd < 0) fail_child(setup.error_fd, errno);
  }
  if (setup.stdin_fd != kInvalidPipeHandle && !place_descriptor(setup.stdin_fd, STDIN_FILENO)) {
    fail_child(setup.error_fd, errno);
  }
  if (stdout_fd != kInvalidPipeHandle && !place_descriptor(stdout_fd, STDOUT_FILENO)) {
    fail_child(setup.error_fd, errno);
  }
  if (setup.mask != nullptr) restore_signals(*setup.mask);
  // As execvp reports it: a program found but refused says more than the
  // places where nothing was found.
  int error = ENOENT;
  for (const char* const* path = setup.candidates; *path != nullptr; ++path) {
    execve(*path, setup.argv, setup.envp);
    if (errno != ENOENT && errno != ENOTDIR) {
      error = errno;
      if (error != EACCES) break;
    }
  }
  fail_child(setup.error_fd, error);
}

// Reads the errno a child sends when its program could not start: 0 when the
// pipe reached end of stream without one (the exec closed it).
int read_exec_error(int fd) {
  int error = 0;
  size_t got = 0;
  while (got < sizeof error) {
    const ssize_t n = read(fd, reinterpret_cast<char*>(&error) + got, sizeof error - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got == sizeof error ? error : 0;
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

  // The child says on this pipe why its program could not start; a successful
  // exec closes it. Without one, the launch still works and only the reason is
  // unknown.
  int error_pipe[2] = {-1, -1};
  if (pipe2(error_pipe, O_CLOEXEC) != 0) error_pipe[0] = error_pipe[1] = -1;
  for (int& end : error_pipe) end = above_standard_descriptors(end);
  if (error_pipe[0] < 0 || error_pipe[1] < 0) {
    // Half a pipe would only cost the child a SIGPIPE.
    for (int& end : error_pipe) {
      if (end >= 0) ::close(end);
      end = -1;
    }
  }
  const ChildSetup setup = {child_stdin,
                            child_stdout,
                            argv.data(),
                            candidates.data(),
                            envp.data(),
                            ends_with_parent_ ? getpid() : 0,
                            has_child_mask_ ? &child_mask_ : nullptr,
                            error_pipe[1]};

  reaped_ = false;
  exit_code_ = 0;
  exec_error_ = 0;
  pid_ = fork();
  if (pid_ == 0) exec_child(setup);
  if (error_pipe[1] >= 0) ::close(error_pipe[1]);
  if (pid_ < 0) {
    if (error_pipe[0] >= 0) ::close(error_pipe[0]);
    QM_LOG(kError) << "fork";
    return false;
  }
  if (error_pipe[0] >= 0) {
    exec_error_ = read_exec_error(error_pipe[0]);
    ::close(error_pipe[0]);
  }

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
