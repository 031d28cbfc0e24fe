// The backend as the console launcher starts it, looked at from outside the
// moment its libraries are loaded: the speech library links BLAS, and where that
// is OpenBLAS, a backend started without the launcher's settings would carry one
// idle BLAS thread per processor. The backend is held in its first write (its
// standard output is a pipe filled to the brim), so its thread count is read at
// a known point, before it makes any thread of its own. Started by hand, without
// those settings, it must still end under an address-space limit.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "file_helpers.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kLauncher = std::string(QM_BIN_DIR) + "/quillmark4";
const std::string kBackend = std::string(QM_BIN_DIR) + "/quillmark_x86_64";
// Generous: the machine may be busy with other builds.
constexpr auto kDeadline = std::chrono::seconds(60);

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first child of process pid, 0 while it has none.
pid_t first_child(pid_t pid) {
  std::istringstream children(
      read_file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
  pid_t child = 0;
  children >> child;
  return child;
}

size_t thread_count(pid_t pid) {
  size_t n = 0;
  std::error_code error;
  for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/task", error), end;
       !error && it != end; it.increment(error)) {
    ++n;
  }
  return n;
}

// The environment without any BLAS thread setting, so only what a starter
// passes on counts.
std::vector<std::string> environment_without_blas_settings() {
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("OPENBLAS_NUM_THREADS=", 0) == 0 || entry.rfind("GOTO_NUM_THREADS=", 0) == 0 ||
        entry.rfind("OMP_NUM_THREADS=", 0) == 0) {
      continue;
    }
    env_text.push_back(entry);
  }
  return env_text;
}

// The launcher, started with `limit_kib` of address space (0: none) and its
// standard output on `out`, in the environment without BLAS settings.
pid_t start_launcher(int out, rlim_t limit_kib, const std::string& err_path) {
  std::vector<std::string> env_text = environment_without_blas_settings();
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  std::string program = kLauncher;
  std::string help = "--help";
  char* argv[] = {&program[0], &help[0], nullptr};
  const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const pid_t pid = fork();
  if (pid == 0) {
    if (limit_kib != 0) {
      struct rlimit limit = {limit_kib * 1024, limit_kib * 1024};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(121);
    }
    if (dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) _exit(122);
    execve(program.c_str(), argv, envp.data());
    _exit(123);
  }
  if (err >= 0) close(err);
  return pid;
}

// Whether pid is the backend blocked in a write(2): every library loaded and
// main() reached.
bool blocked_in_write(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::error_code error;
  const fs::path exe = fs::read_symlink(proc + "/exe", error);
  if (error || exe.filename() != "quillmark_x86_64") return false;
  return read_file(proc + "/syscall").rfind("1 ", 0) == 0;
}

TEST(BackendStartTest, StartsWithoutABLASThreadPool) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start under an address-space limit";
#endif
  char pattern[] = "/tmp/qm-blas-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(pattern));
  const std::string dir = pattern;
  // Without a limit, and with the address-space limit under which the pool once
  // kept the backend from exiting.
  for (const rlim_t limit_kib : {rlim_t{0}, rlim_t{800000}}) {
    SCOPED_TRACE("address space limit " + std::to_string(limit_kib) + " KiB");
    int fds[2];
    ASSERT_TRUE(test_support::full_pipe(fds));
    const std::string err_path = dir + "/err.txt";
    const pid_t launcher = start_launcher(fds[1], limit_kib, err_path);
    ASSERT_GT(launcher, 0);
    close(fds[1]);

    pid_t backend = 0;
    bool blocked = false;
    const auto until = Clock::now() + kDeadline;
    while (Clock::now() < until && !blocked) {
      if (backend == 0) backend = first_child(launcher);
      blocked = backend != 0 && blocked_in_write(backend);
      if (!blocked) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string maps;
    size_t threads = 0;
    if (blocked) {
      maps = read_file("/proc/" + std::to_string(backend) + "/maps");
      threads = thread_count(backend);
    }
    // Let it finish: read the pipe to its end, then wait (bounded) for the launcher.
    const int flags = fcntl(fds[0], F_GETFL);
    fcntl(fds[0], F_SETFL, flags | O_NONBLOCK);
    int status = 0;
    pid_t ended = 0;
    char buffer[65536];
    while (ended == 0 && Clock::now() < until + kDeadline) {
      while (read(fds[0], buffer, sizeof buffer) > 0) {
      }
      ended = waitpid(launcher, &status, WNOHANG);
      if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended == 0) {
      if (backend != 0) kill(backend, SIGKILL);
      kill(launcher, SIGKILL);
      waitpid(launcher, &status, 0);
    }
    close(fds[0]);

    ASSERT_TRUE(blocked) << "the backend never reached its first write: " << read_file(err_path);
    if (maps.find("openblas") == std::string::npos) {
      fs::remove_all(dir);
      GTEST_SKIP() << "the BLAS library the speech library loads here is not OpenBLAS";
    }
    EXPECT_EQ(threads, 1u) << "threads besides the backend's own at start";
    EXPECT_NE(ended, 0) << "the backend did not exit";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << ": " << read_file(err_path);
  }
  fs::remove_all(dir);
}

// Started by hand, without quillmark4 and so without its BLAS setting, the
// backend still ends under an address-space limit: it gives itself the setting.
// Once, even --help saved nothing yet waited for ever on OpenBLAS threads at
// exit. Each start is bounded; one that does not end in time is killed.
TEST(BackendStartTest, StartedDirectlyItEndsUnderAnAddressSpaceLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start under an address-space limit";
#endif
  // This test program links the speech library as the backend does, so it has
  // the same BLAS.
  if (dlsym(RTLD_DEFAULT, "openblas_get_num_threads") == nullptr) {
    GTEST_SKIP() << "the BLAS library the speech library loads here is not OpenBLAS";
  }
  char pattern[] = "/tmp/qm-direct-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(pattern));
  const std::string dir = pattern;
  const std::string err_path = dir + "/err.txt";
  const std::vector<std::vector<std::string>> starts = {{"--help"}, {"--backend", "--test"}};
  for (const std::vector<std::string>& args : starts) {
    SCOPED_TRACE(args.front());
    std::vector<std::string> env_text = environment_without_blas_settings();
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::vector<std::string> argv_text = {kBackend};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(err, 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      struct rlimit limit = {rlim_t{800000} * 1024, rlim_t{800000} * 1024};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(121);
      const int null = open("/dev/null", O_RDWR);
      if (null < 0 || dup2(null, STDIN_FILENO) < 0 || dup2(null, STDOUT_FILENO) < 0 ||
          dup2(err, STDERR_FILENO) < 0) {
        _exit(122);
      }
      execve(argv[0], argv.data(), envp.data());
      _exit(123);
    }
    close(err);
    int status = 0;
    pid_t ended = 0;
    const auto until = Clock::now() + kDeadline;
    while (ended == 0 && Clock::now() < until) {
      ended = waitpid(pid, &status, WNOHANG);
      if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (ended == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    EXPECT_NE(ended, 0) << "still running after " << kDeadline.count() << " s";
    EXPECT_TRUE(ended == 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "status " << status << ": " << read_file(err_path);
  }
  fs::remove_all(dir);
}

}  // namespace
