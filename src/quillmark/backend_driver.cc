// The backend driver: finding the backend program, its command lines, the probe,
// one run over two pipes and a channel, the decoding of the backend's frames and
// the cancel. See backend_driver.h for the threads involved.
//
// SIGPIPE: the only writes the driver makes are cancel frames through
// Channel::send, which writes with write_without_sigpipe (base/pipe.h): a cancel
// written after the backend has gone fails with EPIPE instead of raising the
// signal, so the application's own SIGPIPE disposition is never consulted.
#include "quillmark/backend_driver.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

#include "base/backend_program.h"
#include "base/file_path.h"
#include "base/gadget/linux_system.h"
#include "base/logging.h"
#include "base/path_service.h"
#include "base/pipe.h"

namespace quillmark {

namespace {

// How often a waiting run looks at the cancel flag and the stream's end.
constexpr int kWaitSliceMs = 100;
// How long the reader may still take after the backend has exited. The pipe
// holds at most one buffer of unread frames then; only a stray process that
// inherited the backend's standard output could keep the stream open.
constexpr int kDrainTimeoutMs = 30 * 1000;

int to_milliseconds(double seconds) {
  if (!(seconds > 0)) return 0;
  if (seconds > 86400) return 86400 * 1000;
  return static_cast<int>(seconds * 1000);
}

// The native architecture's name, worked out once per process.
const std::string& native_architecture() {
  static const std::string name = [] {
    try {
      return gadget::architecture_name(gadget::kArchitectureNative);
    } catch (const std::exception& e) {
      QM_LOG(kError) << "Cannot tell the native architecture: " << e.what();
      return std::string();
    }
  }();
  return name;
}

// Kills and reaps a child that is still running when its scope ends, so that no
// exit path of a run leaves one behind.
class ChildGuard {
 public:
  explicit ChildGuard(Process* process) : process_(process) {}
  ~ChildGuard() {
    if (process_->child_id() != 0) {
      process_->kill();
      process_->wait();
    }
  }

 private:
  Process* process_;
};

// Keeps the machine awake while the backend runs.
class AwakeGuard {
 public:
  explicit AwakeGuard(gadget::LinuxSystem* system) : system_(system) {
    if (system_ != nullptr) system_->keep_system_awake(true);
  }
  ~AwakeGuard() {
    if (system_ != nullptr) system_->keep_system_awake(false);
  }

 private:
  gadget::LinuxSystem* system_;
};

// Gives a backend about to start the environment it needs from its first
// instruction on (see base::backend_environment).
void start_as_backend(Process* process) {
  for (const auto& setting : base::backend_environment()) {
    process->set_environment(setting.first, setting.second);
  }
}

}  // namespace

// --- OutputDelegate ----------------------------------------------------------

BackendDriver::OutputDelegate::~OutputDelegate() = default;
void BackendDriver::OutputDelegate::handle_error(ErrorMessage&) {}
void BackendDriver::OutputDelegate::handle_stress_progress(StressProgressMessage&) {}

// --- Listener ----------------------------------------------------------------

BackendDriver::Listener::Listener(OutputDelegate* delegate) : delegate_(delegate) {}

// Whatever no run took goes with the listener: a document replaced by a second
// benchmark message is let go on arrival, a stress document is never handed on.
BackendDriver::Listener::~Listener() = default;

void BackendDriver::Listener::on_message_received(Message* message) {
  // Everything here runs on the reader thread: nothing may escape it, or the
  // application would end. Bad frames cost the run its document, never more.
  try {
    switch (message->message_type()) {
      case kMessageTypeError: {
        ErrorMessage error;
        error.deserialize_message(message);
        if (delegate_ != nullptr) delegate_->handle_error(error);
        break;
      }
      case kMessageTypeProgress: {
        ProgressMessage progress;
        progress.deserialize_message(message);
        if (delegate_ != nullptr) delegate_->handle_progress(progress);
        break;
      }
      case kMessageTypeStressProgress: {
        StressProgressMessage progress;
        progress.deserialize_message(message);
        if (delegate_ != nullptr) delegate_->handle_stress_progress(progress);
        break;
      }
      case kMessageTypeBenchmark: {
        BenchmarkMessage benchmark;
        benchmark.deserialize_message(message);
        document_.reset();
        RefPtr<Document> document = adopt_ref(Document::create(benchmark.document));
        if (!document) break;
        // A half-refreshed document would claim to be genuine with a stale
        // digest: should the refresh throw, the document goes with `document`.
        document->update_sysinfo();
        document_ = std::move(document);
        break;
      }
      case kMessageTypeStress: {
        StressMessage stress;
        stress.deserialize_message(message);
        RefPtr<Document> document = adopt_ref(Document::create_by_type(kDocumentTypeStress));
        if (!document) {
          QM_LOG(kWarning) << "A stress document arrived, but this build reads none.";
          break;
        }
        stress_document_ = document;
        document->parse_document(stress.document);
        document->update_sysinfo();
        break;
      }
      default:
        // Battery preconditions, cancel frames and unknown kinds.
        break;
    }
  } catch (const std::exception& e) {
    QM_LOG(kError) << "Could not handle message " << message->message_type()
                   << " from the backend: " << e.what();
  }
}

void BackendDriver::Listener::on_channel_connected() {}

void BackendDriver::Listener::on_channel_error() { mark_ended(); }

void BackendDriver::Listener::on_channel_closed() { mark_ended(); }

void BackendDriver::Listener::mark_ended() {
  std::lock_guard<std::mutex> lock(mutex_);
  ended_ = true;
  ended_changed_.notify_all();
}

bool BackendDriver::Listener::wait_for_end(int timeout_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  return ended_changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                 [this] { return ended_; });
}

bool BackendDriver::Listener::ended() {
  std::lock_guard<std::mutex> lock(mutex_);
  return ended_;
}

RefPtr<Document> BackendDriver::Listener::take_document() { return std::move(document_); }

// --- BackendDriver -----------------------------------------------------------

BackendDriver::BackendDriver(OutputDelegate* delegate) : delegate_(delegate), listener_(delegate) {}

BackendDriver::~BackendDriver() {
  std::unique_ptr<Channel> channel;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    channel = std::move(channel_);
  }
  if (channel) channel->close();
  // Deleting the channel joins its reader thread.
}

std::string BackendDriver::get_backend_path(const std::string& architecture) {
  if (!base::is_valid_architecture_name(architecture)) {
    QM_LOG(kError) << "Refusing architecture name \"" << architecture
                   << "\": only letters, digits and underscores form a backend name.";
    return "";
  }
  const std::string file_name = base::backend_program_name(architecture);
  FilePath path = PathService::get(kPathProgramDirectory).append(file_name);
  if (!path.exists()) {
    QM_LOG(kInfo) << "Could not find backend at " << path.value();
    path = PathService::get(kPathResourceDirectory).append(file_name);
    if (!path.exists()) {
      QM_LOG(kInfo) << "Could not find backend at " << path.value();
      return "";
    }
  }
  QM_LOG(kInfo) << "Found backend at " << path.value();
  return path.value();
}

CommandLine BackendDriver::probe_command_line(const std::string& program) {
  CommandLine command_line{FilePath(program)};
  command_line.append_switch("--backend");
  command_line.append_switch("--test");
  return command_line;
}

CommandLine BackendDriver::cpu_command_line(const std::string& program,
                                            const DriverOptions* options) {
  CommandLine command_line{FilePath(program)};
  command_line.append_switch("--backend");
  command_line.append_switch("--cpu");
  if (options != nullptr) {
    command_line.append_switch("--iterations", std::to_string(options->iterations));
    command_line.append_switch("--workers", std::to_string(options->workers));
    command_line.append_switch("--memory-workers", std::to_string(options->memory_workers));
  }
  return command_line;
}

CommandLine BackendDriver::compute_command_line(const std::string& program,
                                                const DriverOptions* options) {
  CommandLine command_line{FilePath(program)};
  command_line.append_switch("--backend");
  command_line.append_switch("--compute");
  if (options != nullptr) {
    command_line.append_switch("--iterations", std::to_string(options->iterations));
    command_line.append_switch("--workers", std::to_string(options->workers));
    command_line.append_switch("--compute-api-id", std::to_string(options->compute_api_id));
    command_line.append_switch("--compute-platform-id",
                               std::to_string(options->compute_platform_id));
    command_line.append_switch("--compute-device-id", std::to_string(options->compute_device_id));
  }
  return command_line;
}

CommandLine BackendDriver::battery_command_line(const std::string& program,
                                                const DriverOptions* options) {
  CommandLine command_line{FilePath(program)};
  command_line.append_switch("--backend");
  command_line.append_switch("--battery");
  if (options != nullptr) {
    if (options->battery_benchmark_type == kBatteryPartialDischarge) {
      command_line.append_argument("partial");
    }
    command_line.append_switch("--dim-screen", options->dim_screen ? "on" : "off");
    // Passed even when empty: the backend reads an empty argument.
    command_line.append_switch("--save", options->save_path);
  }
  return command_line;
}

void BackendDriver::set_extra_arguments(const std::vector<std::string>& arguments) {
  extra_arguments_ = arguments;
}

CommandLine BackendDriver::with_extras(CommandLine command_line) const {
  for (const std::string& argument : extra_arguments_) command_line.append_argument(argument);
  return command_line;
}

bool BackendDriver::test_backend(const std::string& architecture) {
  const std::string path = get_backend_path(architecture);
  // A missing backend still goes through a start: its exec fails in the child
  // (status 127), which answers false like any other failed probe.
  const CommandLine command_line = with_extras(probe_command_line(path));
  Process process;
  start_as_backend(&process);
  if (!process.launch(command_line, nullptr, nullptr)) return false;
  if (!process.wait_for(to_milliseconds(probe_timeout_))) {
    QM_LOG(kError) << "The backend probe of " << path << " did not answer within " << probe_timeout_
                   << " s; stopping it.";
    process.kill();
    process.wait();
    return false;
  }
  return process.exit_code() == 0;
}

bool BackendDriver::launch_backend(const CommandLine& command_line) {
  // Clear what a previous run left on the delegate's display.
  if (delegate_ != nullptr) {
    ProgressMessage progress;
    delegate_->handle_progress(progress);
    StressProgressMessage stress_progress;
    delegate_->handle_stress_progress(stress_progress);
  }

  // The system object is built on its first use without a lock; build it here,
  // before the reader thread may need it for a document's metrics.
  gadget::LinuxSystem* system = nullptr;
  try {
    system = gadget::system_instance();
  } catch (const std::exception& e) {
    QM_LOG(kError) << "No system description: " << e.what();
  }

  Pipe output;  // the backend's standard output, read by the channel
  Pipe input(kInvalidPipeHandle, kInvalidPipeHandle);
  try {
    input = Pipe();  // the backend's standard input, written by cancel()
  } catch (...) {
    output.close();
    throw;
  }

  bool canceled_before_start = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    try {
      channel_.reset(new Channel(output, input, Channel::kModeDefault, &listener_));
      if (!channel_->connect()) throw std::runtime_error("the channel was already connected");
    } catch (const std::exception& e) {
      QM_LOG(kError) << "Cannot start the backend channel: " << e.what();
      channel_.reset();
      output.close();
      input.close();
      return false;
    }
    // A cancel from here on finds the channel running and queues its frame in
    // the input pipe, where the backend reads it first thing.
    canceled_before_start = canceled_.load();
  }

  Process process;
  start_as_backend(&process);
  if (canceled_before_start || !process.launch(command_line, &output, &input)) {
    // Without a child the channel's stream ends once these two ends are gone.
    output.close_write_end();
    input.close_read_end();
    listener_.wait_for_end(kDrainTimeoutMs);
    return false;
  }

  {
    ChildGuard child(&process);
    AwakeGuard awake(system);
    wait_for_backend(&process);
  }

  if (!listener_.wait_for_end(kDrainTimeoutMs)) {
    QM_LOG(kError) << "The backend's output stream stayed open after it exited; closing it.";
    std::unique_ptr<Channel> channel;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      channel = std::move(channel_);
    }
    channel->close();
    // Deleting the channel joins the reader, so no callback outlives the run.
  }
  return true;
}

void BackendDriver::wait_for_backend(Process* process) {
  using Clock = std::chrono::steady_clock;
  bool stopping = false;
  Clock::time_point stop_since;
  while (!process->wait_for(kWaitSliceMs)) {
    if (!stopping && (canceled_.load() || listener_.ended())) {
      stopping = true;
      stop_since = Clock::now();
    }
    if (stopping &&
        Clock::now() - stop_since >= std::chrono::milliseconds(to_milliseconds(stop_grace_))) {
      QM_LOG(kError) << "The backend did not stop within " << stop_grace_ << " s; killing it.";
      process->kill();
      process->wait();
      return;
    }
  }
}

RefPtr<Document> BackendDriver::run(const CommandLine& command_line, DocumentType expected_type) {
  launch_backend(command_line);
  RefPtr<Document> document = listener_.take_document();
  if (document && document->document_type() != expected_type) {
    QM_LOG(kError) << "The backend sent a document of type " << document->document_type()
                   << " to a run expecting type " << expected_type << "; dropping it.";
    return nullptr;
  }
  return document;
}

namespace {

// The benchmark document a run's interface hands out (with the run's
// reference), or null when the document is not one: every class registered
// for types 0 and 1 is, a test's own class may not be.
BenchmarkDocument* hand_out_benchmark(RefPtr<Document> document) {
  if (dynamic_cast<BenchmarkDocument*>(document.get()) == nullptr) return nullptr;
  return static_cast<BenchmarkDocument*>(document.detach());
}

}  // namespace

BenchmarkDocument* BackendDriver::run_cpu_benchmark(const std::string& architecture,
                                                    const DriverOptions* options) {
  const std::string path = get_backend_path(architecture);
  return hand_out_benchmark(
      run(with_extras(cpu_command_line(path, options)), kDocumentTypeCPUBenchmark));
}

BenchmarkDocument* BackendDriver::run_compute_benchmark(const DriverOptions* options) {
  const std::string path = get_backend_path(native_architecture());
  return hand_out_benchmark(
      run(with_extras(compute_command_line(path, options)), kDocumentTypeComputeBenchmark));
}

Document* BackendDriver::run_battery_benchmark(const DriverOptions* options) {
  const std::string path = get_backend_path(native_architecture());
  return run(with_extras(battery_command_line(path, options)), kDocumentTypeBattery).detach();
}

Document* BackendDriver::run_stress_test(const std::string&) { return nullptr; }

void BackendDriver::cancel() {
  canceled_ = true;
  std::lock_guard<std::mutex> lock(mutex_);
  if (channel_ && channel_->is_running()) {
    CancelMessage message;
    // A backend that has already gone makes this fail quietly (no SIGPIPE).
    channel_->send(message.serialize_message());
  }
}

}  // namespace quillmark
