// The console launcher's logic: reading its own command line (the "--arch" pairs
// choose the architecture, everything else passes through to the backend), naming
// the backend program quillmark_<architecture> beside the launcher's resolved
// executable, starting it in the caller's terminal and returning its exit status.
// main.cc only calls run_launcher; the pieces are separate so tests can check the
// argument rules without starting a process.
#ifndef LAUNCHER_LAUNCHER_H_
#define LAUNCHER_LAUNCHER_H_

#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/file_path.h"

namespace launcher {

// What the launcher's own command line asks for.
struct LauncherArguments {
  // Whether an architecture was given: false without "--arch", and when the
  // last "--arch" is the final argument (the native backend then runs).
  bool has_architecture = false;
  // The value after the last "--arch", as typed.
  std::string architecture;
  // Every other argument, unchanged and in order.
  std::vector<std::string> passed;
};

// Scans argv[1..argc-1]. "--arch" (exact match) takes the next argument as the
// architecture whatever it is (even "--version"), replacing any earlier value;
// both are dropped from the passed arguments. An "--arch" that is the final
// argument clears the value, so the native backend runs.
LauncherArguments parse_arguments(int argc, const char* const* argv);

// The backend's architecture name for an "--arch" value: "64" and "64bit" give
// "x86_64", "32" and "32bit" give "x86_32", anything else is returned unchanged.
std::string backend_architecture(const std::string& value);

// The backend program for an architecture name: program_directory joined with
// "quillmark_" + name.
FilePath backend_path(const FilePath& program_directory, const std::string& name);

// The backend's command line: the program, then "--argv0" and argv0, then the
// passed arguments.
CommandLine backend_command_line(const FilePath& program, const std::string& argv0,
                                 const std::vector<std::string>& passed);

// The localised text of key ("error_console_arch", "error_console_launch") with
// the architecture as its first argument. When the language table cannot be
// loaded or lacks the key, the reason followed by a line feed and a built-in
// English text instead, so the user is always told what went wrong.
std::string console_message(const std::string& key, const std::string& architecture);

// The whole program: returns the exit status: the backend's own; 130 when an
// interrupt (SIGINT) ended the backend, as when it cancels; -1 (that is 255)
// when no backend could be started or another signal ended it; 127 with a line
// saying why when the backend exists but cannot be executed. SIGINT, SIGQUIT
// and SIGTERM sent to the launcher alone, and SIGHUP however it comes (the
// kernel sends a closed terminal's hang-up to the session leader only), are
// passed on to the backend, also when they arrive while it is being started.
// Never throws.
int run_launcher(int argc, const char* const* argv);

}  // namespace launcher

#endif  // LAUNCHER_LAUNCHER_H_
