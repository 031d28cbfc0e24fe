// The console launcher. It runs no workload: it resolves the backend program for
// the requested architecture next to its own resolved executable (so a launch
// through a symbolic link still finds the programs installed beside the real
// file), starts it on the caller's terminal with "--argv0" and the launcher's own
// argv[0] in front of the caller's arguments, and hands back the backend's status.
#include "launcher/launcher.h"

#include <signal.h>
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
constexpr int kUsageStatus = 2;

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

// While the backend runs, a terminal interrupt (Ctrl-C, Ctrl-\) or hang-up goes
// to the whole foreground process group: the backend gets it itself, and the
// launcher only has to survive it to pass the backend's status on. A signal sent
// to the launcher alone (kill, a supervisor, a closed session's SIGTERM) must
// reach the backend too, or it would run on, orphaned. So the handler passes on
// what did not come from the terminal; an interrupt goes with sigqueue, which
// lets the backend tell it from a second Ctrl-C of its own.
//
// The signals are caught rather than set to SIG_IGN: exec resets caught signals
// to their default action, so the backend starts with the usual dispositions,
// whereas an ignored signal would stay ignored in it. Signals the caller already
// ignores (a background job, nohup) stay ignored in both. The previous
// dispositions return when the relay goes.
extern "C" void relay_signal(int signal_number, siginfo_t* info, void*) {
  const pid_t backend = g_backend;
  if (backend <= 0 || info == nullptr || info->si_code == SI_KERNEL) return;
  if (signal_number == SIGQUIT) return;  // only ever meant for the whole group
  if (signal_number == SIGINT) {
    union sigval value = {};
    sigqueue(backend, SIGINT, value);
  } else {
    kill(backend, signal_number);
  }
}

class SignalRelay {
 public:
  SignalRelay() {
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
  }
  SignalRelay(const SignalRelay&) = delete;
  SignalRelay& operator=(const SignalRelay&) = delete;

 private:
  static constexpr int kCount = 4;
  static constexpr int kSignals[kCount] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
  struct sigaction previous_[kCount] = {};
  bool installed_[kCount] = {false, false, false, false};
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
  Wrap(std::cerr) << program_name(argv0) << ": the benchmark stopped: "
                  << (signal_number > 0 ? strsignal(signal_number) : "unknown end") << "\n";
  return kFailureStatus;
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
    if (i + 1 < argc && argv[i + 1][0] != '-') {
      arguments.has_architecture = true;
      arguments.architecture = argv[++i];
    } else {
      arguments.architecture_missing = true;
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
    if (arguments.architecture_missing) {
      Wrap(std::cerr) << program_name(argv0)
                      << ": --arch needs a value: 64, 32 or an architecture name (try --help)\n";
      return kUsageStatus;
    }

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

    // A backend that is there but cannot run is said in one line; the status
    // stays the one a failed exec gives.
    if (access(program.value().c_str(), X_OK) != 0) {
      Wrap(std::cerr) << program_name(argv0) << ": cannot start " << program.value() << ": "
                      << strerror(errno) << "\n";
      return Process::kExecFailedStatus;
    }

    const CommandLine command_line = backend_command_line(program, argv0, arguments.passed);
    SignalRelay relay;
    Process backend;
    // A launcher killed outright takes its backend with it, even at once.
    backend.set_ends_with_parent(true);
    for (const auto& setting : base::backend_environment()) {
      backend.set_environment(setting.first, setting.second);
    }
    if (!backend.launch(command_line, nullptr, nullptr)) {
      report(kLaunchErrorKey, shown);
      return kFailureStatus;
    }
    g_backend = backend.child_id();
    return wait_for_backend(backend.child_id(), argv0);
  } catch (const std::exception& e) {
    Wrap(std::cerr) << "Error: " << e.what() << "\n";
  } catch (...) {
    Wrap(std::cerr) << "Error: unknown failure\n";
  }
  return kFailureStatus;
}

}  // namespace launcher
