// The console launcher. It runs no workload: it resolves the backend program for
// the requested architecture next to its own resolved executable (so a launch
// through a symbolic link still finds the programs installed beside the real
// file), starts it on the caller's terminal with "--argv0" and the launcher's own
// argv[0] in front of the caller's arguments, and hands back the backend's status.
#include "launcher/launcher.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>

#include "base/backend_program.h"
#include "base/gadget/base_system.h"
#include "base/gadget/linux_system.h"
#include "base/logging.h"
#include "base/path_service.h"
#include "base/process.h"
#include "base/string_table.h"
#include "base/string_util.h"
#include "launcher/wrap.h"

namespace launcher {
namespace {

constexpr char kArchSwitch[] = "--arch";
constexpr char kArgv0Switch[] = "--argv0";
constexpr char kArchErrorKey[] = "error_console_arch";
constexpr char kLaunchErrorKey[] = "error_console_launch";
// main's -1, which the shell sees as 255.
constexpr int kFailureStatus = -1;
// What the shell reports for a program ended by Ctrl-C, and what the backend
// exits with when it cancels on one.
constexpr int kInterruptedStatus = 128 + SIGINT;

// The texts used when the archive's language table cannot supply them.
const char* fallback_text(const std::string& key) {
  if (key == kArchErrorKey) return "No benchmark program is installed for the architecture \"$1\".";
  if (key == kLaunchErrorKey) {
    return "Could not start the benchmark program for the architecture \"$1\".";
  }
  return "Could not run the benchmark program for the architecture \"$1\".";
}

// The running backend's id, for the signal handler; 0 while there is none.
volatile sig_atomic_t g_backend = 0;

// While the backend runs, a terminal interrupt (Ctrl-C, Ctrl-\) goes to the
// whole foreground process group: the backend gets it itself, and the launcher
// only has to survive it to pass the backend's status on. A signal sent to the
// launcher alone (kill, a supervisor, a closed session's SIGTERM) must reach the
// backend too, or it would run on, orphaned. So the handler passes on what did
// not come from the keyboard; an interrupt goes with sigqueue, which lets the
// backend count one sent to the whole group (which reaches it both ways) once.
// A hang-up is always passed on: when the launcher leads the terminal's session
// (xterm -e, ssh -t), the kernel sends the closed terminal's SIGHUP to it
// alone. A backend that gets a hang-up, a termination or a quit twice (the
// group's and ours) ends all the same.
//
// The signals are caught rather than set to SIG_IGN: exec resets caught signals
// to their default action, so the backend starts with the usual dispositions,
// whereas an ignored signal would stay ignored in it. Signals the caller already
// ignores (a background job, nohup) stay ignored in both. The previous
// dispositions return when the relay goes.
extern "C" void relay_signal(int signal_number, siginfo_t* info, void*) {
  const pid_t backend = g_backend;
  if (backend <= 0 || info == nullptr) return;
  const bool keyboard = signal_number == SIGINT || signal_number == SIGQUIT;
  if (keyboard && info->si_code == SI_KERNEL) return;  // the backend has its own
  if (signal_number == SIGINT) {
    union sigval value = {};
    sigqueue(backend, SIGINT, value);
  } else {
    kill(backend, signal_number);
  }
}

// Installs the relay with the signals blocked, and keeps them blocked until the
// backend's id is known (relay_to()), so that a stop signal arriving while the
// backend is being started waits for it instead of finding nobody to pass it
// to. The backend starts from the caller's mask (Process::set_child_signal_mask):
// what reached it before its program ran acts on it with the default action.
class SignalRelay {
 public:
  SignalRelay() {
    sigset_t relayed;
    sigemptyset(&relayed);
    for (int signal_number : kSignals) sigaddset(&relayed, signal_number);
    blocked_ = sigprocmask(SIG_BLOCK, &relayed, &caller_mask_) == 0;
    if (!blocked_) sigprocmask(SIG_BLOCK, nullptr, &caller_mask_);
    for (int i = 0; i < kCount; ++i) {
      struct sigaction current = {};
      if (sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
        continue;
      }
      struct sigaction relay = {};
      relay.sa_sigaction = relay_signal;
      sigemptyset(&relay.sa_mask);
      relay.sa_flags = SA_RESTART | SA_SIGINFO;
      installed_[i] = sigaction(kSignals[i], &relay, &previous_[i]) == 0;
    }
  }
  ~SignalRelay() {
    g_backend = 0;
    for (int i = 0; i < kCount; ++i) {
      if (installed_[i]) sigaction(kSignals[i], &previous_[i], nullptr);
    }
    release();
  }
  SignalRelay(const SignalRelay&) = delete;
  SignalRelay& operator=(const SignalRelay&) = delete;

  // The mask the launcher had before; the backend starts with it.
  const sigset_t& caller_mask() const { return caller_mask_; }

  // Starts passing signals on to backend, those that waited included.
  void relay_to(pid_t backend) {
    g_backend = backend;
    release();
  }

 private:
  void release() {
    if (blocked_) sigprocmask(SIG_SETMASK, &caller_mask_, nullptr);
    blocked_ = false;
  }

  static constexpr int kCount = 4;
  static constexpr int kSignals[kCount] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
  struct sigaction previous_[kCount] = {};
  bool installed_[kCount] = {false, false, false, false};
  sigset_t caller_mask_;
  bool blocked_ = false;
};

// The name the user typed the launcher by, for one-line messages.
std::string program_name(const std::string& argv0) {
  const size_t slash = argv0.rfind('/');
  const std::string name = slash == std::string::npos ? argv0 : argv0.substr(slash + 1);
  return name.empty() ? "quillmark4" : name;
}

// Waits for the backend and returns what the launcher exits with: its status,
// or -1 with one line saying which signal ended it.
int wait_for_backend(pid_t pid, const std::string& argv0) {
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid, &status, 0);
  } while (result < 0 && errno == EINTR);
  if (result < 0) {
    Wrap(std::cerr) << program_name(argv0) << ": lost the benchmark program: " << strerror(errno)
                    << "\n";
    return kFailureStatus;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  const int signal_number = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (signal_number == SIGINT) {
    // Ctrl-C before the backend could cancel (at its start, or a second one
    // that ends it at once): the same status as a cancelled run.
    Wrap(std::cerr) << program_name(argv0) << ": the benchmark was interrupted\n";
    return kInterruptedStatus;
  }
  Wrap(std::cerr) << program_name(argv0) << ": the benchmark stopped: "
                  << (signal_number > 0 ? strsignal(signal_number) : "unknown end") << "\n";
  return kFailureStatus;
}

// Why a backend that exists could not be executed, in the user's terms.
std::string exec_failure_reason(int error, const FilePath& program) {
  struct stat info = {};
  // Gone since it was found: the system's own words say so.
  if (stat(program.value().c_str(), &info) != 0) return strerror(error);
  if (S_ISDIR(info.st_mode)) return "it is a directory, not a program";
  switch (error) {
    case ENOEXEC:
      return "it is not a program this system can run (the file is empty, damaged or made "
             "for another system)";
    case ENOENT:
      return "the interpreter or loader it names is missing";
    default:
      return strerror(error);
  }
}

void report(const std::string& key, const std::string& architecture) {
  Wrap(std::cerr) << console_message(key, architecture) << "\n";
}

}  // namespace

LauncherArguments parse_arguments(int argc, const char* const* argv) {
  LauncherArguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument != kArchSwitch) {
      arguments.passed.push_back(argument);
      continue;
    }
    // The value is taken whatever it is; a final "--arch" means the native one.
    if (i + 1 < argc) {
      arguments.has_architecture = true;
      arguments.architecture = argv[++i];
    } else {
      arguments.has_architecture = false;
      arguments.architecture.clear();
    }
  }
  return arguments;
}

std::string backend_architecture(const std::string& value) {
  if (value == "64" || value == "64bit") {
    return gadget::architecture_name(gadget::kArchitectureX86_64);
  }
  if (value == "32" || value == "32bit") {
    return gadget::architecture_name(gadget::kArchitectureX86_32);
  }
  return value;
}

FilePath backend_path(const FilePath& program_directory, const std::string& name) {
  return program_directory.append(base::backend_program_name(name));
}

CommandLine backend_command_line(const FilePath& program, const std::string& argv0,
                                 const std::vector<std::string>& passed) {
  CommandLine command_line(program);
  command_line.append_switch(kArgv0Switch, argv0);
  for (const std::string& argument : passed) command_line.append_argument(argument);
  return command_line;
}

std::string console_message(const std::string& key, const std::string& architecture) {
  std::string problem;
  try {
    const StringTable* table = StringTable::instance();
    std::string text = table->get_string(key, architecture, "", "", "");
    if (!text.empty()) return text;
    problem = "The language table of quillmark.qmar has no text \"" + key + "\".";
  } catch (const std::exception& e) {
    problem = e.what();
  }
  return problem + "\n" + replace(fallback_text(key), "$1", architecture);
}

int run_launcher(int argc, const char* const* argv) {
  try {
    logging::SetMinLogLevel(logging::kError);
    const std::string argv0 = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    const LauncherArguments arguments = parse_arguments(argc, argv);

    const std::string name = arguments.has_architecture
                                 ? backend_architecture(arguments.architecture)
                                 : gadget::architecture_name(gadget::kArchitectureNative);
    const std::string shown = arguments.has_architecture ? arguments.architecture : name;
    // The name becomes part of a file name: refuse anything that could lead out
    // of the launcher's directory as if no such backend were installed.
    if (!base::is_valid_architecture_name(name)) {
      report(kArchErrorKey, shown);
      return kFailureStatus;
    }
    const FilePath program = backend_path(PathService::get(kPathProgramDirectory), name);
    if (!program.exists()) {
      report(kArchErrorKey, shown);
      return kFailureStatus;
    }

    const CommandLine command_line = backend_command_line(program, argv0, arguments.passed);
    SignalRelay relay;
    Process backend;
    // A launcher killed outright takes its backend with it, even at once.
    backend.set_ends_with_parent(true);
    backend.set_child_signal_mask(relay.caller_mask());
    for (const auto& setting : base::backend_environment()) {
      backend.set_environment(setting.first, setting.second);
    }
    if (!backend.launch(command_line, nullptr, nullptr)) {
      report(kLaunchErrorKey, shown);
      return kFailureStatus;
    }
    relay.relay_to(backend.child_id());
    if (backend.exec_error() != 0) {
      // A backend that is there but cannot run is said in one line; the status
      // stays the one a failed exec gives.
      backend.wait();
      Wrap(std::cerr) << program_name(argv0) << ": cannot start " << program.value() << ": "
                      << exec_failure_reason(backend.exec_error(), program) << "\n";
      return Process::kExecFailedStatus;
    }
    return wait_for_backend(backend.child_id(), argv0);
  } catch (const std::exception& e) {
    Wrap(std::cerr) << "Error: " << e.what() << "\n";
  } catch (...) {
    Wrap(std::cerr) << "Error: unknown failure\n";
  }
  return kFailureStatus;
}

}  // namespace launcher
