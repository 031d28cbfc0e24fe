// Tests of the console launcher. Each test builds a small installation in a
// temporary directory: a copy of quillmark4 in bin/ with the archive beside it
// and the stub backend (stub_backend.cc) installed as quillmark_x86_64 and
// quillmark_x86_32. The launcher is then run as a real process, so the argument
// rules, the program lookup beside the resolved executable, the exit statuses,
// the messages and the terminal-interrupt behaviour are all observed from outside.
#include "launcher/launcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/backend_program.h"
#include "base/string_table.h"
#include "base/string_util.h"
#include "launcher/wrap.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kBinDir = QM_BIN_DIR;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the stub backend recorded.
struct StubReport {
  std::vector<std::string> argv;
  std::string sigint;
  std::string sigquit;
};

StubReport parse_report(const std::string& text) {
  StubReport report;
  for (const std::string& line : split(text, '\n')) {
    if (line.rfind("argv:", 0) == 0) report.argv.push_back(line.substr(5));
    if (line.rfind("sigint:", 0) == 0) report.sigint = line.substr(7);
    if (line.rfind("sigquit:", 0) == 0) report.sigquit = line.substr(8);
  }
  return report;
}

// How a launcher process ended.
struct Outcome {
  bool exited = false;  // false when a signal ended the launcher itself
  int status = -1;      // exit status when exited
  int signal = 0;       // the signal that ended it when not exited
  std::string error;    // its standard error
};

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qm-launcher-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    root_ = pattern;
    bin_ = root_ / "bin";
    fs::create_directories(bin_);
    fs::copy_file(kBinDir / "quillmark4", launcher());
    fs::create_symlink(kBinDir / "quillmark.qmar", bin_ / "quillmark.qmar");
    install_stub(bin_ / "quillmark_x86_64");
    install_stub(bin_ / "quillmark_x86_32");
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path launcher() const { return bin_ / "quillmark4"; }
  fs::path report_path() const { return root_ / "report.txt"; }

  void install_stub(const fs::path& where) {
    fs::copy_file(kBinDir / "launcher_stub_backend", where);
  }

  // Starts program with argv0 and args in a process group of its own, with the
  // stub's settings in its environment, stdout to /dev/null and stderr to a file.
  pid_t start(const fs::path& program, const std::string& argv0,
              const std::vector<std::string>& args, const std::vector<std::string>& settings) {
    std::vector<std::string> env_text = settings;
    env_text.push_back("QM_STUB_OUTPUT=" + report_path().string());
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string(*e).rfind("QM_STUB_", 0) != 0) env_text.push_back(*e);
    }
    std::vector<std::string> arg_text = {argv0};
    arg_text.insert(arg_text.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (std::string& a : arg_text) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    for (std::string& e : env_text) envp.push_back(&e[0]);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string error_path = (root_ / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    // Start from the default dispositions and no blocked signal, whatever the
    // test runner inherited.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP})
      sigaddset(&defaults, signal_number);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int rc =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(0, rc);
    return rc == 0 ? pid : -1;
  }

  Outcome finish(pid_t pid) {
    Outcome outcome;
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return outcome;
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    outcome.error = read_file(root_ / "stderr.txt");
    return outcome;
  }

  Outcome run(const std::vector<std::string>& args, const std::vector<std::string>& settings = {}) {
    return finish(start(launcher(), launcher().string(), args, settings));
  }

  bool stub_ran() const { return fs::exists(report_path()); }
  StubReport report() const { return parse_report(read_file(report_path())); }

  // Waits up to ten seconds for the stub's report.
  bool wait_for_report() const {
    for (int i = 0; i < 1000; ++i) {
      if (stub_ran()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  static std::string expected_message(const std::string& key, const std::string& arch) {
    return wrap_string(StringTable::instance()->get_string(key, arch, "", "", "") + "\n",
                       Wrap::kColumns);
  }

  fs::path root_;
  fs::path bin_;
};

// The launcher's argument rules: which backend starts and with what argv.
struct ArgumentCase {
  std::vector<std::string> args;
  std::string backend;              // file name of the program started
  std::vector<std::string> passed;  // what follows "--argv0", argv[0]
};

TEST_F(LauncherTest, ArgumentTable) {
  const ArgumentCase cases[] = {
      {{}, "quillmark_x86_64", {}},
      {{"--arch", "32", "--cpu"}, "quillmark_x86_32", {"--cpu"}},
      {{"--cpu", "--arch", "64bit", "--iterations", "3"},
       "quillmark_x86_64",
       {"--cpu", "--iterations", "3"}},
      {{"--arch", "64", "--arch", "32"}, "quillmark_x86_32", {}},
      {{"--arch", "32bit"}, "quillmark_x86_32", {}},
      {{"--arch", "64"}, "quillmark_x86_64", {}},
      {{"--arch", "x86_32", "--compute"}, "quillmark_x86_32", {"--compute"}},
      // A final "--arch" has no value: the native backend runs.
      {{"--arch"}, "quillmark_x86_64", {}},
      {{"--arch", "32", "--arch"}, "quillmark_x86_64", {}},
      {{"--cpu", "--arch"}, "quillmark_x86_64", {"--cpu"}},
      // Only the exact switch is the launcher's; everything else passes unchanged,
      // including what the launcher itself adds.
      {{"--arch=32", "--ARCH", "32", "", "two words", "--argv0", "x"},
       "quillmark_x86_64",
       {"--arch=32", "--ARCH", "32", "", "two words", "--argv0", "x"}},
  };
  for (const ArgumentCase& c : cases) {
    std::string label;
    for (const std::string& a : c.args) label += "[" + a + "]";
    SCOPED_TRACE(label);
    fs::remove(report_path());
    // argv[0] reaches the backend exactly as the launcher received it.
    const std::string argv0 = "as typed/quillmark4";
    const Outcome outcome = finish(start(launcher(), argv0, c.args, {}));
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(0, outcome.status);
    EXPECT_EQ("", outcome.error);
    ASSERT_TRUE(stub_ran());
    const StubReport stub = report();
    std::vector<std::string> expected = {(bin_ / c.backend).string(), "--argv0", argv0};
    expected.insert(expected.end(), c.passed.begin(), c.passed.end());
    EXPECT_EQ(expected, stub.argv);
    // The backend starts with the usual answer to a terminal interrupt.
    EXPECT_EQ("default", stub.sigint);
    EXPECT_EQ("default", stub.sigquit);
  }
}

TEST_F(LauncherTest, ReturnsTheBackendsStatus) {
  for (const int status : {0, 1, 3, 127, 130, 255}) {
    SCOPED_TRACE(status);
    const Outcome outcome = run({"--cpu"}, {"QM_STUB_STATUS=" + std::to_string(status)});
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(status, outcome.status);
  }
}

TEST_F(LauncherTest, BackendEndedBySignalGives255AndSaysSo) {
  for (const int signal_number : {SIGTERM, SIGKILL, SIGSEGV}) {
    SCOPED_TRACE(signal_number);
    const Outcome outcome = run({}, {"QM_STUB_SIGNAL=" + std::to_string(signal_number)});
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(255, outcome.status);
    EXPECT_EQ("quillmark4: the benchmark stopped: " + std::string(strsignal(signal_number)) + "\n",
              outcome.error);
  }
}

// A backend that is there but cannot be executed: status 127, as from a failed
// exec, and one line naming the program and the reason.
TEST_F(LauncherTest, BackendThatCannotExecuteGives127AndSaysWhy) {
  const std::string stub = read_file(kBinDir / "launcher_stub_backend");
  ASSERT_GT(stub.size(), 4096u);
  const fs::perms runnable = fs::perms::owner_all;
  const struct {
    const char* name;
    std::string content;  // the file's bytes (unused for a directory)
    fs::perms permissions;
    bool directory;
    const char* reason;
  } cases[] = {
      {"noexec", "not a program\n", fs::perms::owner_read | fs::perms::owner_write, false,
       "Permission denied"},
      {"empty", "", runnable, false, "not a program this system can run"},
      {"garbage",
       std::string("\x7f"
                   "ELF\x02\x01\x01") +
           std::string(200, '\xee'),
       runnable, false, "not a program this system can run"},
      {"truncated", stub.substr(0, 64), runnable, false, "not a program this system can run"},
      {"nointerpreter", "#!/nonexistent/interpreter\nexit 0\n", runnable, false,
       "interpreter or loader it names is missing"},
      {"folder", "", runnable, true, "it is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path program = bin_ / ("quillmark_" + std::string(c.name));
    if (c.directory) {
      fs::create_directories(program);
    } else {
      std::ofstream(program, std::ios::binary) << c.content;
    }
    fs::permissions(program, c.permissions);
    const Outcome outcome = run({"--arch", c.name});
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(127, outcome.status);
    // Long lines wrap: read the text with every run of blanks and line
    // breaks as one blank.
    std::string text;
    for (const std::string& word : split(replace(outcome.error, "\n", " "), ' ')) {
      if (!word.empty()) text += (text.empty() ? "" : " ") + word;
    }
    EXPECT_EQ(0u, text.find("quillmark4: cannot start " + program.string() + ": "))
        << outcome.error;
    EXPECT_NE(std::string::npos, text.find(c.reason)) << outcome.error;
  }
}

// A signal sent to the launcher alone (not to its process group) reaches the
// backend, and the launcher lives to return what became of it.
TEST_F(LauncherTest, SignalsSentToTheLauncherAlonePassToTheBackend) {
  const struct {
    int signal_number;
    const char* wait;
    int status;
  } cases[] = {
      {SIGINT, "catch", 130},
      {SIGTERM, "default", 255},
      {SIGHUP, "default", 255},
      // Not only from the keyboard: kill -QUIT of the launcher alone.
      {SIGQUIT, "default", 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal_number);
    fs::remove(report_path());
    // A signal that is not passed on leaves the stub waiting: 121 after 20 s.
    const pid_t pid = start(
        launcher(), launcher().string(), {"--cpu"},
        {std::string("QM_STUB_WAIT=") + c.wait, "QM_STUB_STATUS=130", "QM_STUB_WAIT_SECONDS=20"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(wait_for_report());
    ASSERT_EQ(0, kill(pid, c.signal_number));
    const Outcome outcome = finish(pid);
    ASSERT_TRUE(outcome.exited) << "the launcher died of the signal";
    EXPECT_EQ(c.status, outcome.status) << outcome.error;
    if (c.status == 255) {
      EXPECT_NE(std::string::npos, outcome.error.find(strsignal(c.signal_number))) << outcome.error;
    }
  }
}

TEST_F(LauncherTest, MissingBackendReportsTheArchitecture) {
  const Outcome outcome = run({"--arch", "sparc", "--cpu"});
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(255, outcome.status);
  EXPECT_EQ(expected_message("error_console_arch", "sparc"), outcome.error);
  EXPECT_NE(std::string::npos, outcome.error.find("sparc"));
  EXPECT_FALSE(stub_ran());

  // The native backend missing names the native architecture.
  fs::remove(bin_ / "quillmark_x86_64");
  const Outcome native = run({});
  EXPECT_EQ(255, native.status);
  EXPECT_EQ(expected_message("error_console_arch", "x86_64"), native.error);
}

TEST_F(LauncherTest, RefusesNamesThatAreNotPlainWords) {
  // A name that climbs out of the program directory to a real program: without
  // the check, bin/quillmark_/../../outside would start it.
  fs::create_directories(bin_ / "quillmark_");
  install_stub(root_ / "outside");
  ASSERT_TRUE(fs::exists(bin_ / "quillmark_/../../outside"));
  // The value after "--arch" is taken whatever it is, even a switch.
  const std::string refused[] = {"/../../outside",
                                 "x86_64/../x86_64",
                                 "..",
                                 "",
                                 "x86-64",
                                 "x86_64 ",
                                 "a.b",
                                 "--version",
                                 "-5"};
  for (const std::string& name : refused) {
    SCOPED_TRACE("[" + name + "]");
    const Outcome outcome = run({"--cpu", "--arch", name, "--iterations", "2"});
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(255, outcome.status);
    EXPECT_EQ(expected_message("error_console_arch", name), outcome.error);
    EXPECT_FALSE(stub_ran());
  }
}

TEST_F(LauncherTest, FindsBackendBesideTheResolvedExecutable) {
  // A link elsewhere (as an installed command would be) still runs the backend
  // beside the real file, and argv[0] stays the link's path.
  const fs::path elsewhere = root_ / "elsewhere";
  fs::create_directories(elsewhere);
  const fs::path link = elsewhere / "quillmark4";
  fs::create_symlink(launcher(), link);
  const Outcome outcome = finish(start(link, link.string(), {"--cpu"}, {}));
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(0, outcome.status);
  ASSERT_TRUE(stub_ran());
  const std::vector<std::string> expected = {(bin_ / "quillmark_x86_64").string(), "--argv0",
                                             link.string(), "--cpu"};
  EXPECT_EQ(expected, report().argv);
}

TEST_F(LauncherTest, LongMessagesAreWrapped) {
  const std::string name = "a_rather_long_architecture_name_for_a_machine_nobody_has_built";
  const Outcome outcome = run({"--arch", name});
  EXPECT_EQ(255, outcome.status);
  const std::vector<std::string> lines = split(outcome.error, '\n');
  ASSERT_GE(lines.size(), 2u);
  for (const std::string& line : lines) {
    // Only an unbreakable word may stand longer than the width, and alone.
    if (line.size() > Wrap::kColumns) {
      EXPECT_EQ(std::string::npos, trim(line).find(' ')) << line;
    }
  }
  EXPECT_EQ(expected_message("error_console_arch", name), outcome.error);
}

TEST_F(LauncherTest, InterruptReachesBackendAndItsStatusComesBack) {
  // A terminal interrupt goes to the whole foreground group. The backend cancels
  // and exits with its own status; the launcher must live to return it.
  const pid_t pid = start(launcher(), launcher().string(), {"--cpu"},
                          {"QM_STUB_WAIT=catch", "QM_STUB_STATUS=130"});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(wait_for_report());
  ASSERT_EQ(0, kill(-pid, SIGINT));
  const Outcome outcome = finish(pid);
  ASSERT_TRUE(outcome.exited) << "the launcher died of the interrupt";
  EXPECT_EQ(130, outcome.status);
}

TEST_F(LauncherTest, InterruptThatKillsBackendGives130) {
  // A backend with the default disposition dies of it (as the real one does at
  // its start, or on a second Ctrl-C); the launcher survives and reports the
  // interrupt with the status of a cancelled run.
  const pid_t pid = start(launcher(), launcher().string(), {}, {"QM_STUB_WAIT=default"});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(wait_for_report());
  EXPECT_EQ("default", report().sigint);
  ASSERT_EQ(0, kill(-pid, SIGINT));
  const Outcome outcome = finish(pid);
  ASSERT_TRUE(outcome.exited) << "the launcher died of the interrupt";
  EXPECT_EQ(130, outcome.status);
  EXPECT_EQ("quillmark4: the benchmark was interrupted\n", outcome.error);
}

TEST_F(LauncherTest, MissingOrDamagedArchiveGivesAClearMessage) {
  const std::string fallback = "No benchmark program is installed for the architecture \"sparc\".";
  fs::remove(bin_ / "quillmark.qmar");
  {
    const Outcome outcome = run({"--arch", "sparc"});
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(255, outcome.status);
    EXPECT_NE(std::string::npos, outcome.error.find("quillmark.qmar")) << outcome.error;
    EXPECT_NE(std::string::npos, outcome.error.find(fallback)) << outcome.error;
  }
  { std::ofstream(bin_ / "quillmark.qmar", std::ios::binary) << "this is no archive"; }
  {
    const Outcome outcome = run({"--arch", "sparc"});
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(255, outcome.status);
    EXPECT_NE(std::string::npos, outcome.error.find(fallback)) << outcome.error;
  }
  // The backend itself still starts when an architecture is named: the launcher
  // only needs the archive for its messages.
  const Outcome outcome = run({"--arch", "64"});
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(0, outcome.status);
  EXPECT_TRUE(stub_ran());
}

// Without the archive the native backend is still found and started (it says
// itself what is missing, and answers --help); a message that is due names the
// missing archive's folder once and ends its line.
TEST_F(LauncherTest, WithoutTheArchiveTheNativeBackendStillStarts) {
  fs::remove(bin_ / "quillmark.qmar");
  const std::vector<std::vector<std::string>> starts = {{}, {"--help"}, {"--cpu", "--version"}};
  for (const auto& args : starts) {
    SCOPED_TRACE(args.empty() ? "(no arguments)" : args.front());
    fs::remove(report_path());
    const Outcome outcome = run(args);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(0, outcome.status) << outcome.error;
    ASSERT_TRUE(stub_ran()) << outcome.error;
    const StubReport stub = report();
    ASSERT_EQ(stub.argv.size(), args.size() + 3);
    EXPECT_EQ(fs::path(stub.argv[0]).filename(), "quillmark_x86_64");
  }
  const Outcome outcome = run({"--arch", "sparc"});
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(255, outcome.status);
  const std::string folder = fs::canonical(bin_).string();
  size_t named = 0;
  for (size_t at = outcome.error.find(folder); at != std::string::npos;
       at = outcome.error.find(folder, at + 1)) {
    ++named;
  }
  EXPECT_EQ(named, 1u) << outcome.error;
  ASSERT_FALSE(outcome.error.empty());
  EXPECT_EQ(outcome.error.back(), '\n') << outcome.error;
}

TEST_F(LauncherTest, ArchiveWithoutLanguageTableGivesAClearMessage) {
  // Pack an archive holding something, but no language table.
  const fs::path sources = root_ / "sources";
  fs::create_directories(sources);
  { std::ofstream(sources / "note.txt") << "nothing to read\n"; }
  fs::remove(bin_ / "quillmark.qmar");
  const std::string archive = (bin_ / "quillmark.qmar").string();
  const std::string qmar = (kBinDir / "qmar").string();
  const Outcome packed = finish(start(qmar, qmar, {"--output", archive, sources.string()}, {}));
  ASSERT_TRUE(packed.exited);
  ASSERT_EQ(0, packed.status) << packed.error;

  const Outcome outcome = run({"--arch", "sparc"});
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(255, outcome.status);
  EXPECT_NE(std::string::npos, outcome.error.find("error_console_arch")) << outcome.error;
  EXPECT_NE(std::string::npos,
            outcome.error.find("No benchmark program is installed for the architecture \"sparc\"."))
      << outcome.error;
}

// A stop signal at any instant of the start (before the launcher's relay
// exists, while the backend is being forked and executed, before the backend
// catches anything) still ends the run: never a backend that runs on and
// completes. The instants sweep the time a whole start takes on this machine.
TEST_F(LauncherTest, StopSignalAtStartIsNeverLost) {
  using Clock = std::chrono::steady_clock;
  // The stub waits for an interrupt; one it never sees ends it with 121.
  const std::vector<std::string> settings = {"QM_STUB_WAIT=catch", "QM_STUB_STATUS=130",
                                             "QM_STUB_WAIT_SECONDS=10"};
  // How long a start takes, until the stub is ready.
  const Clock::time_point begun = Clock::now();
  const pid_t probe = start(launcher(), launcher().string(), {}, settings);
  ASSERT_GT(probe, 0);
  ASSERT_TRUE(wait_for_report());
  const auto start_time = Clock::now() - begun;
  kill(probe, SIGINT);
  ASSERT_EQ(130, finish(probe).status);

  const struct {
    int signal_number;
    bool group;  // to the launcher's process group, else to the launcher alone
    int status;  // what the launcher exits with once the backend has started
  } cases[] = {
      {SIGTERM, false, 255}, {SIGINT, false, 130}, {SIGINT, true, 130},
      {SIGTERM, true, 255},  {SIGHUP, true, 255},
  };
  constexpr int kInstants = 24;
  for (const auto& c : cases) {
    for (int i = 0; i < kInstants; ++i) {
      const auto delay = start_time * i * 5 / (4 * kInstants);
      SCOPED_TRACE(
          std::string(strsignal(c.signal_number)) + (c.group ? " to the group" : "") + " after " +
          std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(delay).count()) +
          " us");
      fs::remove(report_path());
      const pid_t pid = start(launcher(), launcher().string(), {}, settings);
      ASSERT_GT(pid, 0);
      const Clock::time_point when = Clock::now() + delay;
      while (Clock::now() < when) {
      }
      ASSERT_EQ(0, kill(c.group ? -pid : pid, c.signal_number));
      const Outcome outcome = finish(pid);
      // Either the launcher ended before it started anything, or the backend
      // ended as the signal says.
      if (!outcome.exited) {
        ASSERT_EQ(c.signal_number, outcome.signal);
      } else {
        ASSERT_EQ(c.status, outcome.status) << outcome.error;
      }
    }
  }
}

// Closing the terminal of a session the launcher leads (xterm -e quillmark4,
// ssh -t host quillmark4): the kernel's hang-up reaches the launcher alone, and
// must end the run as any hang-up does.
TEST_F(LauncherTest, ClosedTerminalEndsTheRun) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(0, grantpt(master));
  ASSERT_EQ(0, unlockpt(master));
  const std::string terminal = ptsname(master);

  // Everything the child needs is made before the fork.
  std::vector<std::string> env_text = {"QM_STUB_WAIT=catch", "QM_STUB_STATUS=130",
                                       "QM_STUB_WAIT_SECONDS=20",
                                       "QM_STUB_OUTPUT=" + report_path().string()};
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("QM_STUB_", 0) != 0) env_text.push_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  std::string program = launcher().string();
  std::string cpu = "--cpu";
  char* argv[] = {&program[0], &cpu[0], nullptr};
  const std::string error_path = (root_ / "stderr.txt").string();

  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // A session of its own whose controlling terminal is the pty.
    if (setsid() < 0) _exit(90);
    const int slave = open(terminal.c_str(), O_RDWR);
    if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(91);
    const int error = open(error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (error < 0) _exit(92);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(error, STDERR_FILENO);
    close(master);
    struct sigaction defaults = {};
    defaults.sa_handler = SIG_DFL;
    for (int signal_number : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) {
      sigaction(signal_number, &defaults, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(argv[0], argv, envp.data());
    _exit(93);
  }
  ASSERT_TRUE(wait_for_report());
  close(master);  // the terminal goes away
  const Outcome outcome = finish(pid);
  ASSERT_TRUE(outcome.exited) << "the launcher died of the hang-up";
  EXPECT_EQ(255, outcome.status) << outcome.error;
  EXPECT_NE(std::string::npos, outcome.error.find(strsignal(SIGHUP))) << outcome.error;
}

// The launcher starts whatever quillmark_<name> is beside it, so nothing but
// backends may carry that name in the build tree: test programs there would run
// on "--arch tests" or "--arch fake".
TEST_F(LauncherTest, NoTestProgramAnswersToAnArchitecture) {
  const std::string backends[] = {base::backend_program_name("x86_64"),
                                  base::backend_program_name("x86_32")};
  for (const auto& entry : fs::directory_iterator(kBinDir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(base::backend_program_name(""), 0) != 0) continue;
    EXPECT_NE(std::end(backends), std::find(std::begin(backends), std::end(backends), name))
        << name << " in " << kBinDir;
  }
  for (const std::string name : {"tests", "fake"}) {
    SCOPED_TRACE(name);
    // Checked first: running a test suite from here would take minutes.
    ASSERT_FALSE(fs::exists(kBinDir / base::backend_program_name(name)));
    const fs::path installed = kBinDir / "quillmark4";
    const Outcome outcome = finish(start(installed, installed.string(), {"--arch", name}, {}));
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(255, outcome.status);
    EXPECT_EQ(expected_message("error_console_arch", name), outcome.error);
  }
}

// The pieces without a process.

TEST(LauncherArgumentsTest, TheValueAfterArchIsTakenWhateverItIs) {
  const char* argv[] = {"quillmark4", "--arch", "--cpu", "--gpu"};
  const launcher::LauncherArguments arguments = launcher::parse_arguments(4, argv);
  EXPECT_TRUE(arguments.has_architecture);
  EXPECT_EQ("--cpu", arguments.architecture);
  EXPECT_EQ(std::vector<std::string>{"--gpu"}, arguments.passed);
  // A final "--arch" drops the earlier value: the native backend.
  const char* last[] = {"quillmark4", "--arch", "x86_32", "--gpu", "--arch"};
  const launcher::LauncherArguments native = launcher::parse_arguments(5, last);
  EXPECT_FALSE(native.has_architecture);
  EXPECT_EQ(std::vector<std::string>{"--gpu"}, native.passed);
}

TEST(WrapTest, WritesWrappedTextWhenDone) {
  std::ostringstream target;
  const std::string text(30, 'a');
  {
    Wrap wrap(target);
    wrap << text << " " << text << " " << text << "\n";
    EXPECT_EQ("", target.str());
  }
  // The blank at the break stays at the end of the first line.
  EXPECT_EQ(text + " " + text + " \n" + text + "\n", target.str());
}

}  // namespace
