// BackendDriver: how the desktop application carries out one benchmark run
// without running a workload in its own process. It finds the backend program
// quillmark_<arch>, builds its command line from DriverOptions, starts it with
// standard input and output on two pipes, and turns the frames the backend writes
// (messages.h, carried by a Channel) into OutputDelegate calls and a result
// document, which it hands back once the backend has exited. It also probes
// whether the backend for an architecture is usable and forwards a cancel.
//
// Nothing here depends on a GUI toolkit. A run blocks its calling thread; the
// delegate is called on the channel's reader thread; cancel() may come from any
// thread while the run blocks. A run never leaves a child behind: a backend that
// has been asked to stop (or whose frame stream has ended) and is still alive
// after the stop grace is killed, and a probe that outlives its time-out too.
#ifndef QUILLMARK_BACKEND_DRIVER_H_
#define QUILLMARK_BACKEND_DRIVER_H_

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/channel.h"
#include "base/command_line.h"
#include "base/process.h"
#include "base/refcount.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/document.h"
#include "quillmark/messages.h"
#include "quillmark/options.h"

namespace quillmark {

class BackendDriver {
 public:
  // Receives what the backend reports during a run.
  class OutputDelegate {
   public:
    virtual ~OutputDelegate();
    // The running workload and the run's progress (0 to 1000).
    virtual void handle_progress(ProgressMessage& message) = 0;
    // Does nothing by default.
    virtual void handle_error(ErrorMessage& message);
    // Does nothing by default.
    virtual void handle_stress_progress(StressProgressMessage& message);
  };

  // Decodes the backend's frames on the reader thread and keeps the documents
  // they carry (each with the one reference it was made with).
  class Listener : public Channel::Listener {
   public:
    explicit Listener(OutputDelegate* delegate);
    ~Listener() override;

    void on_message_received(Message* message) override;
    void on_channel_connected() override;
    void on_channel_error() override;
    void on_channel_closed() override;

    // The received result document; the listener forgets it and the caller
    // holds it. Only after the reader has ended.
    RefPtr<Document> take_document();
    // Blocks until the reader has ended (end of stream or read error) or
    // timeout_ms has passed; true when it has ended.
    bool wait_for_end(int timeout_ms);
    bool ended();

   private:
    void mark_ended();

    RefPtr<Document> document_;         // the received result document
    RefPtr<Document> stress_document_;  // a received stress document, never handed on
    OutputDelegate* delegate_;

    std::mutex mutex_;
    std::condition_variable ended_changed_;
    bool ended_ = false;
  };

  // How long a probe may run before it counts as failed and is killed. A
  // working backend answers in a few hundredths of a second.
  static constexpr double kDefaultProbeTimeout = 5.0;
  // How long a backend may take to exit after it was asked to stop (or its
  // frame stream ended) before it is killed. An iteration of a full-size
  // workload takes a few seconds at most, and the backend stops between
  // iterations.
  static constexpr double kDefaultStopGrace = 15.0;

  // delegate is not owned; null for a driver that only probes.
  explicit BackendDriver(OutputDelegate* delegate);
  ~BackendDriver();

  BackendDriver(const BackendDriver&) = delete;
  BackendDriver& operator=(const BackendDriver&) = delete;

  // The full path of quillmark_<architecture> beside the running executable,
  // else in the resource directory; "" when neither exists.
  static std::string get_backend_path(const std::string& architecture);

  // The command lines of the backend's forms, program path included. A null
  // options pointer gives the form without value switches.
  static CommandLine probe_command_line(const std::string& program);
  static CommandLine cpu_command_line(const std::string& program, const DriverOptions* options);
  static CommandLine compute_command_line(const std::string& program, const DriverOptions* options);
  static CommandLine battery_command_line(const std::string& program, const DriverOptions* options);

  // True when the backend for the architecture starts and its probe exits with
  // status 0 within the probe time-out. The probe shares the caller's streams.
  bool test_backend(const std::string& architecture);

  // Starts the program with the pipes and the channel and blocks until it has
  // exited and its frames have been read. False when the channel or the process
  // could not be started. Throws std::runtime_error "pipe() failed".
  bool launch_backend(const CommandLine& command_line);

  // The runs. Each returns the received document when it is of the run's type
  // (CPU 0, compute 1, battery 5), else null; the caller owns it.
  BenchmarkDocument* run_cpu_benchmark(const std::string& architecture,
                                       const DriverOptions* options);
  BenchmarkDocument* run_compute_benchmark(const DriverOptions* options);
  Document* run_battery_benchmark(const DriverOptions* options);
  // Starts nothing and returns null at once; the delegate is not called.
  Document* run_stress_test(const std::string& architecture);

  // Records the cancel and, while the channel runs, sends one cancel frame.
  void cancel();
  bool is_canceled() const { return canceled_.load(); }

  // Extra arguments appended after the form's own to every command line this
  // driver builds (probe included). The application sets none; tests use them to
  // shorten a real run or to steer a stand-in backend.
  void set_extra_arguments(const std::vector<std::string>& arguments);
  void set_probe_timeout(double seconds) { probe_timeout_ = seconds; }
  void set_stop_grace(double seconds) { stop_grace_ = seconds; }

 private:
  // Appends the extra arguments to command_line.
  CommandLine with_extras(CommandLine command_line) const;
  // Launches and takes the document when it has the expected type.
  RefPtr<Document> run(const CommandLine& command_line, DocumentType expected_type);
  // Waits for the child, killing it once it has outlived the stop grace after a
  // cancel or after the end of its stream.
  void wait_for_backend(Process* process);

  OutputDelegate* delegate_;
  Listener listener_;
  std::vector<std::string> extra_arguments_;
  double probe_timeout_ = kDefaultProbeTimeout;
  double stop_grace_ = kDefaultStopGrace;

  // Guards channel_ against cancel(), which comes from another thread.
  std::mutex mutex_;
  std::unique_ptr<Channel> channel_;
  std::atomic<bool> canceled_{false};
};

}  // namespace quillmark

#endif  // QUILLMARK_BACKEND_DRIVER_H_
