// The console launcher. It runs no workload: it resolves the backend program for
// the requested architecture next to its own resolved executable (so a launch
// through a symbolic link still finds the programs installed beside the real
// file), starts it on the caller's terminal with "--argv0" and the launcher's own
// argv[0] in front of the caller's arguments, and hands back the backend's status.
#include "launcher/launcher.h"

#include <signal.h>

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

// The texts used when the archive's language table cannot supply them.
const char* fallback_text(const std::string& key) {
  if (key == kArchErrorKey) return "No benchmark program is installed for the architecture \"$1\".";
  if (key == kLaunchErrorKey) {
    return "Could not start the benchmark program for the architecture \"$1\".";
  }
  return "Could not run the benchmark program for the architecture \"$1\".";
}

// While the backend runs, a terminal interrupt (Ctrl-C, Ctrl-\) goes to the whole
// foreground process group. The backend answers it by cancelling cleanly and
// exiting with its own status; the launcher must survive it to pass that status
// on. The signals are caught by a handler that does nothing rather than set to
// SIG_IGN: exec resets caught signals to their default action, so the backend
// starts with the usual dispositions, whereas an ignored signal would stay
// ignored in it. Signals the caller already ignores (a background job) stay
// ignored in both. The previous dispositions return when the shield goes.
extern "C" void swallow_signal(int) {}

class InterruptShield {
 public:
  InterruptShield() {
    for (int i = 0; i < kCount; ++i) {
      struct sigaction current = {};
      if (sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
        continue;
      }
      struct sigaction shield = {};
      shield.sa_handler = swallow_signal;
      sigemptyset(&shield.sa_mask);
      shield.sa_flags = SA_RESTART;
      installed_[i] = sigaction(kSignals[i], &shield, &previous_[i]) == 0;
    }
  }
  ~InterruptShield() {
    for (int i = 0; i < kCount; ++i) {
      if (installed_[i]) sigaction(kSignals[i], &previous_[i], nullptr);
    }
  }
  InterruptShield(const InterruptShield&) = delete;
  InterruptShield& operator=(const InterruptShield&) = delete;

 private:
  static constexpr int kCount = 2;
  static constexpr int kSignals[kCount] = {SIGINT, SIGQUIT};
  struct sigaction previous_[kCount] = {};
  bool installed_[kCount] = {false, false};
};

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
    InterruptShield shield;
    Process backend;
    if (!backend.launch(command_line, nullptr, nullptr)) {
      report(kLaunchErrorKey, shown);
      return kFailureStatus;
    }
    return backend.wait();
  } catch (const std::exception& e) {
    Wrap(std::cerr) << "Error: " << e.what() << "\n";
  } catch (...) {
    Wrap(std::cerr) << "Error: unknown failure\n";
  }
  return kFailureStatus;
}

}  // namespace launcher
