// The console form: what a terminal user runs through quillmark4. It never writes
// frames. Progress goes to standard error (one line updated in place on a
// terminal, plain lines otherwise), the text report to standard output, and the
// checksummed result file is saved and its path printed. Ctrl-C cancels between
// iterations; a second Ctrl-C ends the program at once.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "backend/backend_main.h"
#include "backend/benchmark_run.h"
#include "base/file_path.h"
#include "base/logging.h"
#include "base/path_service.h"
#include "base/string_util.h"
#include "base/timer.h"
#include "quillmark/document/document.h"
#include "quillmark/startup.h"
#include "quillmark/version.h"

namespace backend {

namespace {

// Set by the SIGINT handler; a lock-free atomic byte, so storing it is
// async-signal-safe.
quillmark::CancelFlag g_interrupted{0};

void on_interrupt(int) {
  g_interrupted.store(1);
  // The next Ctrl-C ends the program the usual way.
  signal(SIGINT, SIG_DFL);
}

// Where results go unless --save names a file: $XDG_DATA_HOME/Quillmark/results
// (~/.local/share when unset).
FilePath default_results_directory() {
  return PathService::get(kPathApplicationSupportDirectory).append("Quillmark").append("results");
}

class ProgressLine {
 public:
  ProgressLine() : terminal_(isatty(STDERR_FILENO) == 1) { timer_.start(); }

  void update(const std::string& name, int progress) {
    std::string line = string_format("%-28s %5.1f%%  %s", name.c_str(), progress / 10.0,
                                     timer_.elapsed_string().c_str());
    if (terminal_) {
      // Back to the line's start and clear it, so the line updates in place.
      fprintf(stderr, "\r\033[K%s", line.c_str());
    } else {
      fprintf(stderr, "%s\n", line.c_str());
    }
    fflush(stderr);
    shown_ = true;
  }
  void finish() {
    if (terminal_ && shown_) fputc('\n', stderr);
    fflush(stderr);
  }

 private:
  bool terminal_;
  bool shown_ = false;
  Timer timer_;
};

std::string version_text() {
  const quillmark::Version& v = quillmark::version();
  return "Quillmark " + v.text + " (build " + std::to_string(v.build) + ", " + v.branch + " " +
         v.commit + ")";
}

}  // namespace

int run_console(const BackendCommand& command, const std::string& program) {
  if (command.help) {
    std::cout << console_usage(program);
    return kExitSuccess;
  }
  if (command.version) {
    std::cout << version_text() << "\n";
    return kExitSuccess;
  }
  quillmark::quillmark_startup();

  struct sigaction action = {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);

  ProgressLine progress;
  try {
    ComputeDevice device{-1, -1, -1};
    std::vector<SectionPlan> plan = plan_run(command, &device);
    BenchmarkRun run(command, device, &g_interrupted,
                     [&](const std::string& name, int value) { progress.update(name, value); });
    bool finished = run.run(plan);
    progress.finish();
    if (!finished) {
      std::cerr << "Interrupted: the benchmark was cancelled and no result was saved.\n";
      return kExitInterrupted;
    }

    const RefPtr<quillmark::Document> document = run.make_document();
    std::cout << document->text(false, true) << std::flush;

    FilePath path(command.save_path);
    if (command.save_path.empty()) {
      FilePath dir = default_results_directory();
      if (!create_directories(dir, 0755)) {
        std::cerr << "Cannot create the results directory " << dir.value() << ".\n";
        return kExitFailure;
      }
      path = dir.append(document->suggest_filename());
    }
    if (!document->save_document(path)) {
      std::cerr << "The result could not be saved to " << path.value() << ".\n";
      return kExitFailure;
    }
    std::cout << "\nResult saved to " << path.value() << "\n";
    return kExitSuccess;
  } catch (const std::exception& e) {
    progress.finish();
    std::cerr << "The benchmark failed: " << e.what() << "\n";
    return g_interrupted.load() ? kExitInterrupted : kExitFailure;
  }
}

int backend_main(const std::string& program, const std::vector<std::string>& args) {
  BackendCommand command;
  try {
    command = parse_backend_command(args);
  } catch (const UsageError& e) {
    std::cerr << program << ": " << e.what() << " (try --help)\n";
    return kExitUsage;
  }
  if (command.frames) {
    if (command.kind == RunKind::kProbe) return run_probe();
    return run_frames(command);
  }
  return run_console(command, command.argv0.empty() ? program : command.argv0);
}

}  // namespace backend
