// The frames form: the desktop application starts the backend with its standard
// input and output on two pipes. Standard output carries frames and nothing else;
// standard input brings a cancel frame, and its end means the application has
// gone, which cancels too.
#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <memory>

#include "backend/backend_main.h"
#include "backend/benchmark_run.h"
#include "base/asset_manager.h"
#include "base/channel.h"
#include "base/gadget/linux_system.h"
#include "base/logging.h"
#include "base/pipe.h"
#include "quillmark/document/document.h"
#include "quillmark/messages.h"
#include "quillmark/startup.h"

namespace backend {

namespace {

// Turns what the application sends into the cancel flag.
class CancelListener : public Channel::Listener {
 public:
  explicit CancelListener(quillmark::CancelFlag* cancel) : cancel_(cancel) {}
  void on_message_received(Message* message) override {
    if (message->message_type() == quillmark::kMessageTypeCancel) cancel_->store(1);
  }
  void on_channel_error() override { cancel_->store(1); }
  void on_channel_closed() override { cancel_->store(1); }

 private:
  quillmark::CancelFlag* cancel_;
};

// Moves the frame stream off descriptor 1 and points descriptor 1 at standard
// error, so that nothing a library prints can corrupt a frame. Returns the
// descriptor that now carries frames.
int take_over_standard_output() {
  int frames = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (frames < 0) return -1;
  if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    close(frames);
    return -1;
  }
  return frames;
}

void send_error(Channel* channel, const std::string& first, const std::string& second) {
  quillmark::ErrorMessage error;
  error.first_text = first;
  error.second_text = second;
  channel->send(error.serialize_message());
}

}  // namespace

int run_probe() {
  // The probe prints nothing: its answer is its status.
  logging::SetMinLogLevel(logging::kFatal + 1);
  try {
    AssetManager::instance();
    gadget::system_instance();
    return kExitSuccess;
  } catch (const std::exception&) {
    return kExitFailure;
  }
}

int run_frames(const BackendCommand& command) {
  quillmark::quillmark_startup();
  int frames_fd = take_over_standard_output();
  if (frames_fd < 0) {
    QM_LOG(kError) << "Cannot set up the frame stream on standard output.";
    return kExitFailure;
  }
  quillmark::CancelFlag cancel{0};
  CancelListener listener(&cancel);
  Channel channel(Pipe(STDIN_FILENO, kInvalidPipeHandle), Pipe(kInvalidPipeHandle, frames_fd),
                  Channel::kModeDefault, &listener);
  channel.connect();

  if (command.kind == RunKind::kBattery) {
    // No battery workload exists in this build: say so, on every machine.
    const char* text = "This build of Quillmark has no battery benchmark.";
    QM_LOG(kError) << text;
    send_error(&channel, "battery", text);
    return kExitFailure;
  }

  try {
    ComputeDevice device{-1, -1, -1};
    std::vector<SectionPlan> plan = plan_run(command, &device);
    BenchmarkRun run(command, device, &cancel, [&](const std::string& name, int progress) {
      quillmark::ProgressMessage message;
      message.text = name;
      message.progress = static_cast<uint32_t>(progress);
      channel.send(message.serialize_message());
    });
    if (!run.run(plan)) return kExitInterrupted;

    quillmark::BenchmarkMessage message;
    message.document = run.make_document()->json();
    if (cancel.load() != 0) return kExitInterrupted;
    if (!channel.send(message.serialize_message())) {
      QM_LOG(kError) << "The result document could not be sent: the application has gone.";
      return kExitFailure;
    }
    channel.shutdown();
    return kExitSuccess;
  } catch (const std::exception& e) {
    QM_LOG(kError) << "The benchmark failed: " << e.what();
    send_error(&channel, "benchmark", e.what());
    return kExitFailure;
  }
}

}  // namespace backend
