// The real backend program as the application and a terminal user start it: the
// frame protocol on two pipes (progress, one document, cancel, the application
// going away), the probe, usage errors, and the console form's saved result.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/channel.h"
#include "base/command_line.h"
#include "base/file_path.h"
#include "base/pipe.h"
#include "base/process.h"
#include "quillmark/document/document.h"
#include "quillmark/messages.h"

namespace {

const std::string kBackend = std::string(QM_BIN_DIR) + "/quillmark_x86_64";

// Two quick CPU workloads (JPEG and SGEMM), one iteration, no gap.
std::vector<std::string> quick_cpu_run() {
  return {"--backend",  "--cpu", "--iterations",   "1", "--workload", "202",
          "--workload", "301",   "--workload-gap", "0"};
}

struct Outcome {
  std::vector<std::pair<std::string, int>> progress;
  std::vector<std::string> documents;
  int errors = 0;
  std::vector<std::string> error_texts;  // second text of every error frame
  int status = 0;
};

// Collects what the backend sends; `on_progress` may act on the channel after
// each progress frame (the number of frames so far is passed).
class Collector : public Channel::Listener {
 public:
  explicit Collector(Outcome* outcome) : outcome_(outcome) {}
  std::function<void(int)> on_progress;

  void on_message_received(Message* message) override {
    switch (message->message_type()) {
      case quillmark::kMessageTypeProgress: {
        quillmark::ProgressMessage p;
        p.deserialize_message(message);
        outcome_->progress.emplace_back(p.text, static_cast<int>(p.progress));
        if (on_progress) on_progress(static_cast<int>(outcome_->progress.size()));
        break;
      }
      case quillmark::kMessageTypeBenchmark: {
        quillmark::BenchmarkMessage b;
        b.deserialize_message(message);
        outcome_->documents.push_back(b.document);
        break;
      }
      case quillmark::kMessageTypeError: {
        quillmark::ErrorMessage e;
        e.deserialize_message(message);
        outcome_->error_texts.push_back(e.second_text);
        ++outcome_->errors;
        break;
      }
      default:
        ADD_FAILURE() << "unexpected message type " << message->message_type();
    }
  }
  void on_channel_closed() override { finish(); }
  void on_channel_error() override {
    ADD_FAILURE() << "channel error";
    finish();
  }
  void wait_closed() {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait(lock, [this] { return closed_; });
  }

 private:
  void finish() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    cv_.notify_all();
  }
  Outcome* outcome_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool closed_ = false;
};

// Starts the backend on two pipes and reads until it closes its output.
Outcome run_backend(const std::vector<std::string>& args,
                    std::function<void(Channel*, int)> on_progress = nullptr) {
  Outcome outcome;
  CommandLine command{FilePath(kBackend)};
  for (const auto& a : args) command.append_argument(a);
  Pipe from_backend;
  Pipe to_backend;
  Process process;
  EXPECT_TRUE(process.launch(command, &from_backend, &to_backend));
  Collector collector(&outcome);
  Channel channel(from_backend, to_backend, Channel::kModeDefault, &collector);
  if (on_progress) collector.on_progress = [&](int n) { on_progress(&channel, n); };
  channel.connect();
  collector.wait_closed();
  outcome.status = process.wait();
  return outcome;
}

int run_plain(const std::vector<std::string>& args, const std::string& out_file = "/dev/null",
              const std::string& environment = "") {
  std::string line = environment + " '" + kBackend + "'";
  for (const auto& a : args) line += " '" + a + "'";
  line += " >" + out_file + " 2>&1 </dev/null";
  int status = system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BackendProtocol, CpuRunSendsProgressThenOneGenuineDocument) {
  Outcome outcome = run_backend(quick_cpu_run());
  EXPECT_EQ(outcome.status, 0);
  ASSERT_FALSE(outcome.progress.empty());
  for (size_t i = 1; i < outcome.progress.size(); ++i) {
    EXPECT_LE(outcome.progress[i - 1].second, outcome.progress[i].second);
  }
  EXPECT_EQ(outcome.progress.front().second, 0);
  EXPECT_EQ(outcome.progress.back().second, 1000);
  EXPECT_EQ(outcome.progress.front().first, "JPEG");
  ASSERT_EQ(outcome.documents.size(), 1u);

  const RefPtr<quillmark::Document> document =
      adopt_ref(quillmark::Document::create(outcome.documents[0]));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->document_type(), quillmark::kDocumentTypeCPUBenchmark);
  EXPECT_TRUE(document->genuine());
  EXPECT_GT(document->score(), 0);
  EXPECT_GT(document->multicore_score(), 0);
}

TEST(BackendProtocol, CancelFrameStopsWithoutADocument) {
  std::vector<std::string> args = quick_cpu_run();
  args[3] = "3";  // three iterations each, so the cancel lands mid-run
  Outcome outcome = run_backend(args, [](Channel* channel, int n) {
    if (n == 1) {
      quillmark::CancelMessage cancel;
      channel->send(cancel.serialize_message());
    }
  });
  EXPECT_TRUE(outcome.documents.empty());
  ASSERT_FALSE(outcome.progress.empty());
  EXPECT_LT(outcome.progress.back().second, 1000);
  EXPECT_NE(outcome.status, 0);
}

TEST(BackendProtocol, ApplicationGoingAwayCancels) {
  Outcome outcome = run_backend(quick_cpu_run(), [](Channel* channel, int n) {
    if (n == 1) channel->shutdown();  // end of the backend's standard input
  });
  EXPECT_TRUE(outcome.documents.empty());
  EXPECT_NE(outcome.status, 0);
}

// No battery workload exists in this build, so a battery run fails on every
// machine with the same text, whatever the machine reports about batteries.
TEST(BackendProtocol, BatteryRunSaysThisBuildHasNone) {
  Outcome outcome = run_backend({"--backend", "--battery"});
  EXPECT_TRUE(outcome.documents.empty());
  ASSERT_EQ(outcome.errors, 1);
  EXPECT_EQ(outcome.error_texts[0], "This build of Quillmark has no battery benchmark.");
  EXPECT_EQ(outcome.status, 1);
}

TEST(BackendProgram, ProbeAndUsageErrors) {
  EXPECT_EQ(run_plain({"--backend", "--test"}), 0);
  EXPECT_EQ(run_plain({"--backend", "--cpu", "--bogus"}), 2);
  EXPECT_EQ(run_plain({"--frobnicate"}), 2);
  EXPECT_EQ(run_plain({"--help"}), 0);
  EXPECT_EQ(run_plain({"--version"}), 0);
}

TEST(BackendProgram, ConsoleRunSavesAGenuineResult) {
  char dir_template[] = "/tmp/qm_backendXXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  std::string dir = dir_template;
  std::string result = dir + "/result.qk4";
  std::string output = dir + "/output.txt";
  ASSERT_EQ(run_plain({"--argv0", "/usr/local/bin/quillmark4", "--workload", "202", "--section",
                       "1", "--iterations", "1", "--workload-gap", "0", "--save", result},
                      output),
            0);
  std::FILE* f = std::fopen(output.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string text(1 << 16, '\0');
  text.resize(std::fread(&text[0], 1, text.size(), f));
  std::fclose(f);
  EXPECT_NE(text.find("Result saved to " + result), std::string::npos) << text;

  const RefPtr<quillmark::Document> document =
      adopt_ref(quillmark::Document::create_by_type(quillmark::kDocumentTypeWorkload));
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->load_document(FilePath(result)));
  EXPECT_TRUE(document->genuine());
  std::filesystem::remove_all(dir);
}

// Without --save the result goes below $XDG_DATA_HOME, made when missing, and
// is named after the machine (its processor here: this VM has no model name).
TEST(BackendProgram, ConsoleRunSavesBelowTheDataDirectory) {
  char dir_template[] = "/tmp/qm_backendXXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  std::string dir = dir_template;
  ASSERT_EQ(
      run_plain({"--workload", "202", "--section", "1", "--iterations", "1", "--workload-gap", "0"},
                "/dev/null", "XDG_DATA_HOME='" + dir + "/data'"),
      0);
  std::vector<std::filesystem::path> saved;
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/data/Quillmark/results")) {
    saved.push_back(entry.path());
  }
  ASSERT_EQ(saved.size(), 1u);
  std::string name = saved[0].filename().string();
  EXPECT_NE(name[0], ' ') << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".qk4");
  std::filesystem::remove_all(dir);
}

}  // namespace
