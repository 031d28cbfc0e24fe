// The backend program's three ways of running: the probe, the frames form the
// desktop application talks to, and the console form a terminal user runs.
#ifndef BACKEND_BACKEND_MAIN_H_
#define BACKEND_BACKEND_MAIN_H_

#include <string>
#include <vector>

#include "backend/backend_command.h"

namespace backend {

// Exit statuses.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInterrupted = 130;

// "--backend --test": 0 when a run can work here (the archive and the model
// database load, the system object builds). Prints nothing.
int run_probe();

// "--backend --cpu|--compute|--battery": frames on standard input and output.
int run_frames(const BackendCommand& command);

// The console form: progress on standard error, the report on standard output,
// the result file saved.
int run_console(const BackendCommand& command, const std::string& program);

// The whole program: parses `args` (argv without argv[0]) and runs the form.
// argv0 names the program in messages (its usual name when empty).
int backend_main(const std::string& argv0, const std::vector<std::string>& args);

}  // namespace backend

#endif  // BACKEND_BACKEND_MAIN_H_
