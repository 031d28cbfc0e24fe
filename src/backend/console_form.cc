// The console form: what a terminal user runs through quillmark4. It never writes
// frames. Progress goes to standard error (one line updated in place on a
// terminal, plain lines otherwise), the text report to standard output, and the
// checksummed result file is saved and its path printed. Ctrl-C cancels between
// iterations and during the document step; a second Ctrl-C, or one while the
// report and the result are written, ends the program at once without a result
// (one after the result is saved changes nothing). A failed write to standard
// output or error (a closed pipe, a full disk) stops the progress and makes the
// exit status 1, but the result is still saved; a standard output or error
// closed from the start counts as such a failure.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <future>
#include <iostream>
#include <memory>
#include <thread>

#include "backend/backend_main.h"
#include "backend/benchmark_run.h"
#include "backend/results_directory.h"
#include "base/atomic_file.h"
#include "base/file_path.h"
#include "base/logging.h"
#include "base/path_provider.h"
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
// Interrupts that came straight to us (the terminal, kill) and those the
// launcher passed on, counted apart. The launcher passes on what did not come
// from the terminal, so an interrupt sent to the whole process group arrives
// both ways: the larger count is the number of interrupts the user sent (one
// to the group is one; two to the launcher alone, or two Ctrl-C, are two).
// Atomic increments: the handler blocks SIGINT only on the thread it runs on,
// so a second interrupt may run the handler on another thread meanwhile, and
// a read-then-write count would lose one of the two. Lock-free atomics are
// safe in a handler.
std::atomic<int> g_direct_interrupts{0};
std::atomic<int> g_passed_interrupts{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free count");

// Where the run's end stands, for the SIGINT handler.
enum ResultPhase : sig_atomic_t {
  kMeasuring = 0,  // an interrupt cancels; a second one ends the program at once
  kWriting = 1,    // the report and the result file are being written: an
                   // interrupt ends the program at once, and no result is saved
  kSaved = 2,      // the result is in place: the run is over, interrupts change nothing
};
volatile sig_atomic_t g_phase = kMeasuring;

void on_interrupt(int, siginfo_t* info, void*) {
  if (g_phase == kSaved) return;
  g_interrupted.store(1);
  const bool passed_on = info != nullptr && info->si_code == SI_QUEUE && info->si_pid == getppid();
  if (passed_on) {
    g_passed_interrupts.fetch_add(1);
  } else {
    g_direct_interrupts.fetch_add(1);
  }
  const int interrupts = std::max(g_direct_interrupts.load(), g_passed_interrupts.load());
  if (interrupts < 2 && g_phase != kWriting) return;
  // The second Ctrl-C, or one while the result is written, ends the program the
  // usual way, leaving no half-saved file.
  base::remove_pending_temporaries();
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGINT, &fallback, nullptr);
  raise(SIGINT);
}

// The first failed write to standard output or standard error (errno), 0 while
// every write has worked. A closed pipe, a full disk or a closed descriptor all
// end here instead of in SIGPIPE or a silent exit status 0.
int g_output_error = 0;

void note_output_error(int error) {
  if (g_output_error == 0) g_output_error = error != 0 ? error : EIO;
}

// A standard descriptor that is closed at start is held open on /dev/null, so
// that no file this program opens later (a database, the result) takes its number
// and receives what was meant for the terminal. Writing to it counts as failed,
// as a write to a full disk does.
bool g_stdout_closed = false;
bool g_stderr_closed = false;

// Writes text to a stream and flushes it; false (noted) when that failed.
bool put(FILE* stream, const std::string& text) {
  if ((stream == stdout && g_stdout_closed) || (stream == stderr && g_stderr_closed)) {
    note_output_error(EBADF);
    return false;
  }
  if (fputs(text.c_str(), stream) == EOF || fflush(stream) != 0 || ferror(stream)) {
    note_output_error(errno);
    return false;
  }
  return true;
}

void guard_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) close(opened);
    if (fd == STDOUT_FILENO) g_stdout_closed = true;
    if (fd == STDERR_FILENO) g_stderr_closed = true;
  }
  // A reader that goes away makes writes fail with EPIPE, which put() reports.
  signal(SIGPIPE, SIG_IGN);
}

// The free space a save target must have before the run. A whole CPU result
// with one iteration per workload is 43 KiB and each further iteration of
// every workload adds about 1.3 KiB, so 1 MiB holds a run of up to about 700
// iterations; a replaced file keeps its room until the new one is in place. A
// disk that fills during the run is found by the save itself.
constexpr uint64_t kResultRoom = 1 << 20;

// The program's output on standard output: false when it could not be written.
bool put_report(const std::string& text) { return put(stdout, text); }

// Where results go unless --save names a file: $XDG_DATA_HOME/Quillmark/results
// (~/.local/share when unset), made when missing (results_directory.h). False
// with a message naming the directory when it cannot be made or written.
bool prepare_results_directory(FilePath* directory, std::string* error) {
  if (!make_results_directory(directory, error)) return false;
  std::string reason;
  if (!base::check_save_target(directory->append("result.qk4"), &reason, kResultRoom)) {
    *error = "Cannot write to the results directory " + directory->value() + " (" + reason +
             "). Use --save FILE to save elsewhere.";
    return false;
  }
  return true;
}

// Saves a document under `name` in directory without replacing anything there:
// "<name> (2).qk4" and so on when the name is taken (two runs finishing in the
// same second). The path saved to, or empty with *error set.
FilePath save_new(quillmark::Document* document, const FilePath& directory, const std::string& name,
                  std::string* error) {
  const std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
  for (int n = 1; n <= 1000; ++n) {
    const FilePath path =
        directory.append(n == 1 ? name : stem + " (" + std::to_string(n) + ").qk4");
    switch (document->write_document(path, base::SaveMode::kCreateNew, error)) {
      case base::SaveStatus::kSaved:
        return path;
      case base::SaveStatus::kExists:
        continue;
      case base::SaveStatus::kFailed:
        return FilePath();
    }
  }
  *error = "Cannot save in " + directory.value() + ": every name for the result is taken.";
  return FilePath();
}

class ProgressLine {
 public:
  ProgressLine() : terminal_(isatty(STDERR_FILENO) == 1) { timer_.start(); }

  void update(const std::string& name, int progress) {
    if (broken_) return;
    std::string line = string_format("%-28s %5.1f%%  %s", name.c_str(), progress / 10.0,
                                     timer_.elapsed_string().c_str());
    // Back to the line's start and clear it on a terminal, so the line updates in place.
    broken_ = !put(stderr, terminal_ ? "\r\033[K" + line : line + "\n");
    shown_ = true;
  }
  void finish() {
    if (terminal_ && shown_ && !broken_) put(stderr, "\n");
  }

 private:
  bool terminal_;
  bool shown_ = false;
  bool broken_ = false;  // a write failed: no more progress
  Timer timer_;
};

std::string version_text() {
  const quillmark::Version& v = quillmark::version();
  return "Quillmark " + v.text + " (build " + std::to_string(v.build) + ", " + v.branch + " " +
         v.commit + ")";
}

// The document of a finished run, made on a helper thread so that a Ctrl-C
// during its clock measurement (about three seconds) is answered at once: null
// when interrupted meanwhile. The helper then owns nothing anyone waits for, and
// the program ends without it.
RefPtr<quillmark::Document> make_document_or_cancel(const BenchmarkRun& run) {
  auto result = std::make_shared<std::promise<RefPtr<quillmark::Document>>>();
  std::future<RefPtr<quillmark::Document>> document = result->get_future();
  std::thread([&run, result] {
    try {
      result->set_value(run.make_document());
    } catch (...) {
      result->set_exception(std::current_exception());
    }
  }).detach();
  while (document.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    if (g_interrupted.load()) return nullptr;
  }
  RefPtr<quillmark::Document> made = document.get();
  if (g_interrupted.load()) return nullptr;
  return made;
}

// The launcher's argv[0] as messages show it; its usual name when it is empty.
std::string launcher_name(const std::string& argv0) { return argv0.empty() ? "quillmark4" : argv0; }

const char kInterruptedText[] =
    "Interrupted: the benchmark was cancelled and no result was saved.\n";

}  // namespace

int run_console(const BackendCommand& command, const std::string& program) {
  guard_standard_descriptors();
  base::remove_temporaries_on_termination();
  if (command.help || command.version) {
    if (put_report(command.help ? console_usage(program) : version_text() + "\n")) {
      return kExitSuccess;
    }
    put(stderr, program + ": cannot write to standard output: " + strerror(g_output_error) + "\n");
    return kExitFailure;
  }
  quillmark::quillmark_startup();

  // Where the result goes is settled before the first workload: a run of many
  // minutes must not end in "cannot save".
  FilePath results_directory;
  std::string problem;
  const bool to_default = command.save_path.empty();
  if (to_default ? !prepare_results_directory(&results_directory, &problem)
                 : !base::check_save_target(FilePath(command.save_path), &problem, kResultRoom)) {
    put(stderr, problem + "\n");
    return kExitFailure;
  }

  struct sigaction action = {};
  action.sa_sigaction = on_interrupt;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);

  ProgressLine progress;
  try {
    ComputeDevice device{-1, -1, -1};
    std::vector<SectionPlan> plan = plan_run(command, &device);
    BenchmarkRun run(command, device, &g_interrupted,
                     [&](const std::string& name, int value) { progress.update(name, value); });
    const bool finished = run.run(plan);
    progress.finish();
    if (finished && !run.measured_any()) {
      // A result of failures only is not worth a file; each failure has
      // already been logged with its reason.
      put(stderr, "No workload could be measured, so no result was saved.\n");
      return kExitFailure;
    }
    const RefPtr<quillmark::Document> document =
        finished ? make_document_or_cancel(run) : RefPtr<quillmark::Document>();
    // From here on an interrupt ends the program at once: the run is measured,
    // and a cancel between the report and the save would be missed.
    g_phase = kWriting;
    if (!document || g_interrupted.load()) {
      put(stderr, kInterruptedText);
      // The document step may still be running on its helper thread.
      fflush(nullptr);
      _exit(kExitInterrupted);
    }

    const bool reported = put_report(document->text(false, true));
    FilePath path(command.save_path);
    std::string error;
    if (to_default) {
      path = save_new(document.get(), results_directory, document->suggest_filename(), &error);
    } else if (document->write_document(path, base::SaveMode::kReplace, &error) !=
               base::SaveStatus::kSaved) {
      path = FilePath();
    }
    if (path.empty()) {
      put(stderr, error + "\n");
      return kExitFailure;
    }
    g_phase = kSaved;
    const std::string saved = "Result saved to " + path.value() + "\n";
    if (!put_report("\n" + saved) || !reported) {
      // Whoever reads standard output did not get it all; say where the result is.
      put(stderr, "The report could not be written to standard output (" +
                      std::string(strerror(g_output_error)) + "). " + saved);
      return kExitFailure;
    }
    const std::vector<std::string> failed = run.failures();
    if (!failed.empty()) {
      // The others were measured and saved; the run as a whole still failed.
      std::string text = "Not scored, because they failed:\n";
      for (const std::string& line : failed) text += "  " + line + "\n";
      put(stderr, text);
      return kExitFailure;
    }
    return g_output_error == 0 ? kExitSuccess : kExitFailure;
  } catch (const UsageError& e) {
    // Found once the run's sections are known (a workload no section takes).
    progress.finish();
    put(stderr, program + ": " + e.what() + " (try --help)\n");
    return kExitUsage;
  } catch (const std::exception& e) {
    progress.finish();
    put(stderr, std::string("The benchmark failed: ") + e.what() + "\n");
    return g_interrupted.load() ? kExitInterrupted : kExitFailure;
  }
}

int backend_main(const std::string& argv0, const std::vector<std::string>& args) {
  // Messages start with the name the user typed; a program started with an
  // empty argv[0] still names itself.
  const std::string program = argv0.empty() ? "quillmark_x86_64" : argv0;
  BackendCommand command;
  try {
    command = parse_backend_command(args);
  } catch (const UsageError& e) {
    // A terminal user ran the launcher: name it, not this program's hidden path.
    const bool console = args.size() >= 2 && args[0] == "--argv0";
    std::cerr << (console ? launcher_name(args[1]) : program) << ": " << e.what()
              << " (try --help)\n";
    return kExitUsage;
  }
  const std::string shown = command.launched ? launcher_name(command.argv0) : program;
  const std::string problem = environment_problem();
  if (!problem.empty() && command.console && !command.help && !command.version) {
    std::cerr << shown << ": " << problem << "\n";
    return kExitUsage;
  }
  // The application reads no usage text: its run goes on with the defaults
  // (workers unpinned, GPUs only), and its log says why.
  if (!problem.empty()) QM_LOG(kError) << problem;
  if (command.frames) {
    if (command.kind == RunKind::kProbe) return run_probe();
    return run_frames(command);
  }
  if (!command.launched) return run_console(command, shown);
  // Started by the launcher: end with it, so that a launcher killed outright
  // never leaves a benchmark running (and saving) behind the user's back.
  const pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) return kExitFailure;  // it was gone already
  return run_console(command, shown);
}

}  // namespace backend
