// Tests of command lines, pipes and child processes, run against /bin/sh and
// /bin/cat: argument vectors, exit statuses (normal, 127 for a program that cannot
// start, -1 for a signal), the descriptor hand-over of launch, and close-on-exec.
#include "base/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/file_path.h"
#include "base/pipe.h"

namespace {

bool is_open(int fd) { return fd >= 0 && fcntl(fd, F_GETFD) != -1; }

// Everything until end of stream on the pipe's read end.
std::string read_all(Pipe* pipe) {
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = pipe->read(buf, sizeof(buf))) > 0) out.append(buf, n);
  return out;
}

CommandLine shell(const std::string& script) {
  CommandLine cl(FilePath("/bin/sh"));
  cl.append_switch("-c", script);
  return cl;
}

TEST(CommandLineTest, SwitchesAndArgumentsStayOneEntryEach) {
  CommandLine cl(FilePath("/opt/q/backend"));
  cl.append_switch("--backend");
  cl.append_switch("--iterations", "5");
  cl.append_switch_native("--name", "two words");
  cl.append_argument("--x=1");
  cl.append_argument_native("");
  EXPECT_EQ(cl.program(), "/opt/q/backend");
  EXPECT_EQ(cl.argv(), (std::vector<std::string>{"/opt/q/backend", "--backend", "--iterations", "5",
                                                 "--name", "two words", "--x=1", ""}));
  EXPECT_EQ(CommandLine().argv(), std::vector<std::string>{""});
}

TEST(ProcessTest, ChildReceivesEveryArgumentInOrder) {
  // The script prints $0 and each argument on its own line, in brackets.
  CommandLine cl = shell("for a in \"$0\" \"$@\"; do printf '[%s]\\n' \"$a\"; done");
  cl.append_argument("zero");
  cl.append_switch("--iterations", "5");
  cl.append_argument("a b");
  cl.append_argument("");
  Pipe out;
  Process process;
  ASSERT_TRUE(process.launch(cl, &out, nullptr));
  EXPECT_EQ(read_all(&out), "[zero]\n[--iterations]\n[5]\n[a b]\n[]\n");
  EXPECT_EQ(process.wait(), 0);
  out.close();
}

// Settings made for the child replace the parent's value or add one; the rest
// of the environment passes unchanged, and the parent's own stays as it was.
TEST(ProcessTest, ChildGetsTheEnvironmentSetForIt) {
  setenv("QM_PROCESS_TEST_KEPT", "kept", 1);
  setenv("QM_PROCESS_TEST_REPLACED", "old", 1);
  unsetenv("QM_PROCESS_TEST_ADDED");
  Process process;
  process.set_environment("QM_PROCESS_TEST_REPLACED", "first");
  process.set_environment("QM_PROCESS_TEST_ADDED", "a=b c");
  process.set_environment("QM_PROCESS_TEST_REPLACED", "new");
  Pipe out;
  ASSERT_TRUE(process.launch(shell("printf '%s|%s|%s|%s' \"$QM_PROCESS_TEST_KEPT\" "
                                   "\"$QM_PROCESS_TEST_REPLACED\" \"$QM_PROCESS_TEST_ADDED\" "
                                   "\"$(env | grep -c '^QM_PROCESS_TEST_REPLACED=')\""),
                             &out, nullptr));
  EXPECT_EQ(read_all(&out), "kept|new|a=b c|1");
  EXPECT_EQ(process.wait(), 0);
  out.close();
  EXPECT_STREQ(getenv("QM_PROCESS_TEST_REPLACED"), "old");
  EXPECT_EQ(getenv("QM_PROCESS_TEST_ADDED"), nullptr);
  unsetenv("QM_PROCESS_TEST_KEPT");
  unsetenv("QM_PROCESS_TEST_REPLACED");
}

TEST(ProcessTest, ExitStatuses) {
  // A directory and an empty file that claim to be programs.
  char folder[] = "/tmp/qm-process-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  const std::string empty = std::string(folder) + "/empty";
  { std::ofstream(empty.c_str()); }
  ASSERT_EQ(0, chmod(empty.c_str(), 0700));
  struct Case {
    const char* name;
    CommandLine command_line;
    int expected;
    int exec_error;  // why the program could not start, 0 when it did
  } cases[] = {
      {"exit 0", shell("exit 0"), 0, 0},
      {"exit 3", shell("exit 3"), 3, 0},
      {"exit 255", shell("exit 255"), 255, 0},
      {"killed by a signal", shell("kill -KILL $$"), Process::kKilledBySignal, 0},
      {"terminated by SIGTERM", shell("kill -TERM $$"), Process::kKilledBySignal, 0},
      {"missing program", CommandLine(FilePath("/nonexistent/quillmark-no-such-program")), 127,
       ENOENT},
      {"missing program on PATH", CommandLine(FilePath("quillmark-no-such-program-xyz")), 127,
       ENOENT},
      {"not executable", CommandLine(FilePath("/etc/passwd")), 127, EACCES},
      {"empty program", CommandLine(), 127, ENOENT},
      {"empty file", CommandLine(FilePath(empty)), 127, ENOEXEC},
      {"directory", CommandLine(FilePath(folder)), 127, EACCES},
      {"found on PATH",
       [] {
         CommandLine cl(FilePath("sh"));
         cl.append_switch("-c", "exit 4");
         return cl;
       }(),
       4, 0},
  };
  for (auto& c : cases) {
    Process process;
    ASSERT_TRUE(process.launch(c.command_line, nullptr, nullptr)) << c.name;
    EXPECT_EQ(process.exec_error(), c.exec_error) << c.name;
    EXPECT_EQ(process.wait(), c.expected) << c.name;
    EXPECT_EQ(process.exit_code(), c.expected) << c.name;
  }
  std::remove(empty.c_str());
  rmdir(folder);
}

// A caller that blocks signals around launch() gives the child the mask it had
// before; the program then starts with that mask and the default action for
// what the caller catches, not with the caller's handlers.
TEST(ProcessTest, ChildStartsWithTheGivenSignalMask) {
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  sigset_t before;
  ASSERT_EQ(0, pthread_sigmask(SIG_BLOCK, &usr1, &before));
  struct sigaction caught = {};
  caught.sa_handler = [](int) {};
  sigemptyset(&caught.sa_mask);
  struct sigaction previous;
  ASSERT_EQ(0, sigaction(SIGUSR1, &caught, &previous));

  // The shell reports whether SIGUSR1 is blocked, then ends by it if it is not.
  const CommandLine report = shell(
      "mask=$(sed -n 's/^SigBlk:\\s*//p' /proc/self/status); echo \"$mask\"; kill -USR1 $$; "
      "exit 0");
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given ? "mask given" : "no mask given");
    Pipe out;
    Process process;
    if (given) process.set_child_signal_mask(before);
    ASSERT_TRUE(process.launch(report, &out, nullptr));
    const std::string mask = read_all(&out);
    const unsigned long long bits = std::stoull(mask, nullptr, 16);
    const bool blocked = (bits >> (SIGUSR1 - 1)) & 1;
    EXPECT_EQ(!given, blocked) << mask;
    // Unblocked, the default action of SIGUSR1 ends the shell.
    EXPECT_EQ(given ? Process::kKilledBySignal : 0, process.wait());
    out.close();
  }
  sigaction(SIGUSR1, &previous, nullptr);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

TEST(ProcessTest, WaitWithoutAChildDoesNotReapOthers) {
  Process running;
  Pipe in;
  ASSERT_TRUE(running.launch(shell("read x; exit 6"), nullptr, &in));
  // A default Process has no child: it must not wait for (and reap) the one above.
  Process none;
  EXPECT_EQ(none.wait(), -1);
  in.close_write_end();
  EXPECT_EQ(running.wait(), 6);
}

TEST(ProcessTest, LaunchHandsTheChildItsEnds) {
  Pipe out;
  Pipe in;
  const Pipe out_copy = out;
  const Pipe in_copy = in;
  Process process;
  ASSERT_TRUE(process.launch(CommandLine(FilePath("/bin/cat")), &out, &in));
  EXPECT_EQ(out.write_handle(), kInvalidPipeHandle);
  EXPECT_EQ(in.read_handle(), kInvalidPipeHandle);
  EXPECT_TRUE(is_open(out.read_handle()));
  EXPECT_TRUE(is_open(in.write_handle()));
  EXPECT_FALSE(is_open(out_copy.write_handle()));
  EXPECT_FALSE(is_open(in_copy.read_handle()));

  const std::string text = "through the child and back\n";
  ASSERT_EQ(in.write(text.data(), text.size()), static_cast<ssize_t>(text.size()));
  in.close_write_end();
  EXPECT_EQ(read_all(&out), text);
  EXPECT_EQ(process.wait(), 0);
  out.close();
}

TEST(ProcessTest, LaterChildrenDoNotInheritPipeEnds) {
  // First child: cat between two pipes. Second child: holds on until its own
  // standard input ends. Had the second inherited the first's pipe ends, cat
  // would never see end of stream, nor the parent on cat's output.
  Pipe cat_out;
  Pipe cat_in;
  Process cat;
  ASSERT_TRUE(cat.launch(CommandLine(FilePath("/bin/cat")), &cat_out, &cat_in));

  Pipe holder_in;
  Process holder;
  ASSERT_TRUE(holder.launch(shell("read x; exit 0"), nullptr, &holder_in));

  ASSERT_EQ(cat_in.write("x", 1), 1);
  cat_in.close_write_end();
  EXPECT_EQ(read_all(&cat_out), "x");
  EXPECT_EQ(cat.wait(), 0);

  holder_in.close_write_end();
  EXPECT_EQ(holder.wait(), 0);
  cat_out.close();
}

TEST(PipeTest, EndsAreCloseOnExecAndSurviveScope) {
  int read_fd;
  int write_fd;
  {
    Pipe pipe;
    read_fd = pipe.read_handle();
    write_fd = pipe.write_handle();
    EXPECT_TRUE(fcntl(read_fd, F_GETFD) & FD_CLOEXEC);
    EXPECT_TRUE(fcntl(write_fd, F_GETFD) & FD_CLOEXEC);
  }
  EXPECT_TRUE(is_open(read_fd));
  EXPECT_TRUE(is_open(write_fd));
  Pipe adopted(read_fd, write_fd);
  ASSERT_EQ(adopted.write("ab", 2), 2);
  char buf[4];
  EXPECT_EQ(adopted.read(buf, sizeof(buf)), 2);
  adopted.close();
  EXPECT_EQ(adopted.read_handle(), kInvalidPipeHandle);
  EXPECT_EQ(adopted.write_handle(), kInvalidPipeHandle);
  EXPECT_FALSE(is_open(read_fd));
  EXPECT_FALSE(is_open(write_fd));
  adopted.close();  // closing again is harmless
}

TEST(PipeTest, EndOfStreamAfterWriterCloses) {
  Pipe pipe;
  pipe.close_write_end();
  char c;
  EXPECT_EQ(pipe.read(&c, 1), 0);
  pipe.close();
}

TEST(PipeTest, WriteToAPipeWithoutReaderFailsInsteadOfRaisingSigpipe) {
  // With SIGPIPE at its default disposition, a raised signal would end the test
  // program; the write must report EPIPE instead and leave nothing pending.
  struct sigaction old_action;
  struct sigaction default_action = {};
  default_action.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &default_action, &old_action);

  Pipe pipe;
  pipe.close_read_end();
  errno = 0;
  EXPECT_EQ(pipe.write("x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  EXPECT_FALSE(sigismember(&mask, SIGPIPE));  // the mask is restored
  pipe.close();

  sigaction(SIGPIPE, &old_action, nullptr);
}

TEST(ProcessTest, BoundedWaitAndKillLeaveNoChildBehind) {
  Process sleeper;
  ASSERT_TRUE(sleeper.launch(shell("exec sleep 30"), nullptr, nullptr));
  const int id = sleeper.child_id();
  ASSERT_GT(id, 0);
  EXPECT_FALSE(sleeper.wait_for(0));
  EXPECT_FALSE(sleeper.wait_for(50));
  EXPECT_TRUE(sleeper.kill());
  EXPECT_TRUE(sleeper.wait_for(5000));
  EXPECT_EQ(sleeper.exit_code(), Process::kKilledBySignal);
  // Reaped: the id is gone, a second kill sends nothing, wait repeats the status.
  EXPECT_EQ(sleeper.child_id(), 0);
  EXPECT_FALSE(sleeper.kill());
  EXPECT_EQ(sleeper.wait(), Process::kKilledBySignal);
  EXPECT_EQ(::kill(id, 0), -1);

  Process quick;
  ASSERT_TRUE(quick.launch(shell("exit 5"), nullptr, nullptr));
  EXPECT_TRUE(quick.wait_for(5000));
  EXPECT_EQ(quick.exit_code(), 5);
  EXPECT_EQ(quick.wait(), 5);

  Process none;
  EXPECT_FALSE(none.wait_for(10));
  EXPECT_FALSE(none.kill());
  EXPECT_EQ(none.child_id(), 0);
}

// A stand-in launcher launches `sleep` and exits at once; its orphaned child is
// handed to a subreaper, which reports what became of it: 0 when it ended with its
// parent (SIGTERM, or status 127 when the parent was gone before the child had
// tied itself to it), 1 when it was still running after two seconds (then it is
// killed here), 2 on a setup failure or any other end.
int fate_of_orphan(bool ends_with_parent) {
  const pid_t reaper = fork();
  if (reaper != 0) {
    int status = 0;
    if (reaper < 0 || waitpid(reaper, &status, 0) != reaper || !WIFEXITED(status)) return 2;
    return WEXITSTATUS(status);
  }
  if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) _exit(2);
  int ids[2];
  if (pipe(ids) != 0) _exit(2);
  const pid_t launcher = fork();
  if (launcher == 0) {
    Process sleeper;
    sleeper.set_ends_with_parent(ends_with_parent);
    if (!sleeper.launch(shell("exec sleep 30"), nullptr, nullptr)) _exit(2);
    const pid_t id = sleeper.child_id();
    _exit(write(ids[1], &id, sizeof id) == sizeof id ? 0 : 2);
  }
  pid_t orphan = -1;
  if (launcher < 0 || read(ids[0], &orphan, sizeof orphan) != sizeof orphan) _exit(2);
  waitpid(launcher, nullptr, 0);
  for (int i = 0; i < 200; ++i) {
    int status = 0;
    if (waitpid(orphan, &status, WNOHANG) == orphan) {
      const bool terminated = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
      const bool never_ran = WIFEXITED(status) && WEXITSTATUS(status) == Process::kExecFailedStatus;
      _exit(terminated || never_ran ? 0 : 2);
    }
    usleep(10 * 1000);
  }
  kill(orphan, SIGKILL);
  waitpid(orphan, nullptr, 0);
  _exit(1);
}

TEST(ProcessTest, AChildSetToEndWithItsParentDiesWithIt) {
  EXPECT_EQ(fate_of_orphan(true), 0);
  EXPECT_EQ(fate_of_orphan(false), 1);
}

}  // namespace
