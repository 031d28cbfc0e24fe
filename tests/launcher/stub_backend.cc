// A stand-in for the backend program in the launcher tests. The tests install it
// as quillmark_<arch> beside a copy of the launcher; it records what it received
// and ends as the test asks, through its environment:
//   QM_STUB_OUTPUT  file to write: "argv:<argument>" per argument (argv[0] first),
//                   then "sigint:" and "sigquit:" with the disposition it started
//                   with (default, ignore or handler). Written to a temporary name
//                   and renamed, so the file is complete once it exists.
//   QM_STUB_STATUS  exit status (default 0).
//   QM_STUB_SIGNAL  a signal number to end by (with its default action).
//   QM_STUB_WAIT    "catch": wait for SIGINT, then exit with QM_STUB_STATUS;
//                   "default": wait with SIGINT's inherited disposition.
//                   A wait that sees no SIGINT ends with status 121.
//   QM_STUB_WAIT_SECONDS  how long that wait lasts (default 60).
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

volatile sig_atomic_t interrupted = 0;

extern "C" void on_interrupt(int) { interrupted = 1; }

const char* disposition(int signal_number) {
  struct sigaction current = {};
  if (sigaction(signal_number, nullptr, &current) != 0) return "unknown";
  if (current.sa_handler == SIG_DFL) return "default";
  if (current.sa_handler == SIG_IGN) return "ignore";
  return "handler";
}

int env_int(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

bool write_report(const char* path, int argc, char** argv) {
  const std::string temporary = std::string(path) + ".part";
  FILE* file = std::fopen(temporary.c_str(), "w");
  if (file == nullptr) return false;
  for (int i = 0; i < argc; ++i) std::fprintf(file, "argv:%s\n", argv[i]);
  std::fprintf(file, "sigint:%s\nsigquit:%s\n", disposition(SIGINT), disposition(SIGQUIT));
  const bool ok = std::fclose(file) == 0;
  return ok && std::rename(temporary.c_str(), path) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A signal test must not leave core files behind.
  struct rlimit no_core = {0, 0};
  setrlimit(RLIMIT_CORE, &no_core);

  const char* wait_mode = std::getenv("QM_STUB_WAIT");
  if (wait_mode != nullptr && std::strcmp(wait_mode, "catch") == 0) {
    // Before reporting, so the test cannot interrupt too early.
    signal(SIGINT, on_interrupt);
  }
  const char* output = std::getenv("QM_STUB_OUTPUT");
  if (output != nullptr && !write_report(output, argc, argv)) return 120;

  if (wait_mode != nullptr && *wait_mode != '\0') {
    // Bounded (a minute unless the test says otherwise, room for a loaded
    // machine), so a lost signal fails the test instead of hanging it.
    const int ticks = env_int("QM_STUB_WAIT_SECONDS", 60) * 100;
    for (int i = 0; i < ticks && !interrupted; ++i) usleep(10000);
    if (!interrupted) return 121;
  }
  const int signal_number = env_int("QM_STUB_SIGNAL", 0);
  if (signal_number > 0) {
    signal(signal_number, SIG_DFL);
    raise(signal_number);
  }
  return env_int("QM_STUB_STATUS", 0);
}
