// Process: starts a CommandLine as a child with fork and exec, optionally with its
// standard output and/or standard input on pipes, and waits for its exit status.
// The backend driver starts the backend program with both streams on pipes (they
// then carry the Channel); the console launcher starts it with none, so it shares
// the terminal. The destructor neither waits for nor stops the child; a caller
// that must not leave one behind bounds its wait with wait_for() and kill()s.
#ifndef BASE_PROCESS_H_
#define BASE_PROCESS_H_

#include <signal.h>

#include <string>
#include <utility>
#include <vector>

#include "base/command_line.h"
#include "base/pipe.h"

class Process {
 public:
  // Exit status of a child whose program could not be started.
  static constexpr int kExecFailedStatus = 127;
  // What wait() answers for a child ended by a signal.
  static constexpr int kKilledBySignal = -1;

  Process();
  // Wraps an existing child of this process.
  explicit Process(int pid);
  ~Process();

  // Starts the child. stdout_pipe receives the child's standard output (the
  // parent reads its read end), stdin_pipe feeds its standard input (the parent
  // writes its write end); a null pipe leaves that stream inherited, and standard
  // error is always inherited. On success the child's ends are closed in the
  // caller's pipes and marked kInvalidPipeHandle. True as soon as the fork
  // succeeded: a program that cannot run shows up as status 127 from wait(),
  // and its reason in exec_error(). Returns once the child has run the program
  // or given up, so it waits only as long as the exec takes.
  // Fork failure logs "fork" at ERROR and returns false, pipes untouched.
  bool launch(const CommandLine& command_line, Pipe* stdout_pipe, Pipe* stdin_pipe);

  // When set before launch(), the child ends with this process: it gets SIGTERM
  // when the thread that launched it ends (the parent-death signal, which survives
  // exec), and a child whose parent was already gone when it was set up exits
  // with kExecFailedStatus without running the program. Set in the child between
  // fork and exec, so no moment is left in which the parent can die unnoticed.
  // Only for a launch from a thread that lives as long as the child should.
  void set_ends_with_parent(bool ends_with_parent) { ends_with_parent_ = ends_with_parent; }

  // When set before launch(), the child puts every signal this process catches
  // back to its default action and then takes this signal mask, just before it
  // runs the program. It is for a caller that blocks signals around launch() so
  // that none arriving before it knows the child's id is lost: it passes the mask
  // it had before. A signal that reached the child meanwhile then acts on the
  // child as it would on the program, instead of running this process's
  // handlers in a copy of it.
  void set_child_signal_mask(const sigset_t& mask) {
    child_mask_ = mask;
    has_child_mask_ = true;
  }

  // Why the last launch() could not start its program: the errno of the failed
  // exec (ENOEXEC for an empty or damaged file, EACCES, ENOENT for a missing
  // interpreter, ...), or 0 when the program started or the child ended before
  // trying. Known when launch() returns; the child's status is still
  // kExecFailedStatus.
  int exec_error() const { return exec_error_; }
  // When called before launch(), the child starts with `name` set to `value` in
  // its environment (replacing what this process has), the rest of this
  // process's environment unchanged. The environment is built before the fork,
  // so nothing is allocated in the child.
  void set_environment(const std::string& name, const std::string& value);

  // Blocks until the child ends (retrying interrupted waits) and returns its exit
  // status 0-255, or -1 when a signal ended it or when there is no child to wait
  // for. The value is also kept as exit_code(); once the child has been reaped,
  // later calls answer it again.
  int wait();

  // Like wait(), but gives up after timeout_ms milliseconds (0: only a look).
  // True when the child has ended and been reaped (its status then in
  // exit_code()); false while it still runs, or when there is no child.
  bool wait_for(int timeout_ms);

  // Sends SIGKILL to the child unless it has already been reaped (its id could
  // belong to another process by then). The caller still reaps it with wait().
  // True when the signal was sent.
  bool kill();

  // The child's process id while it has not been reaped, else 0.
  int child_id() const { return reaped_ ? 0 : pid_; }

  int exit_code() const { return exit_code_; }
  // Kept for interface compatibility; nothing calls them: pid() answers 0 and
  // terminate() does nothing. child_id() and kill() are the working forms.
  int pid() const { return 0; }
  void terminate(int) {}

 private:
  // Stores the status waitpid reported for the child and marks it reaped.
  void set_reaped(int status);

  int pid_ = 0;
  int exit_code_ = 0;
  bool reaped_ = false;
  bool ends_with_parent_ = false;
  bool has_child_mask_ = false;
  sigset_t child_mask_;
  int exec_error_ = 0;
  std::vector<std::pair<std::string, std::string>> environment_;  // set_environment's settings
};

#endif  // BASE_PROCESS_H_
