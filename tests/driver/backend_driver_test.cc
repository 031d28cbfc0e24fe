// Tests of the backend driver: the command lines of every run form, the probe
// (real backend, missing backend, failing and hanging stand-ins), one short run
// of the real backend with progress and a genuine CPU document, cancels that
// leave no child process behind, and a stand-in backend (quillmark_fake, built
// from fake_backend.cc in a directory of its own, fake_backend_location.h) that
// cuts, merges and corrupts its frames, sends the wrong document or exits early.
#include "quillmark/backend_driver.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/command_line.h"
#include "base/file_path.h"
#include "base/gadget/linux_system.h"
#include "base/path_service.h"
#include "driver/fake_backend_location.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/document.h"
#include "quillmark/options.h"

namespace quillmark {
namespace {

using Steps = std::vector<std::pair<std::string, uint32_t>>;

// Records every callback; on_progress (when set) runs inside handle_progress.
class RecordingDelegate : public BackendDriver::OutputDelegate {
 public:
  // The text and value are recorded and the hook is copied under the lock, but the hook runs after
  // the lock is released. A hook that calls into the driver, and through it back into this
  // delegate, then never waits on a mutex its own thread holds.
  void handle_progress(ProgressMessage& message) override {
    std::function<void(const ProgressMessage&)> hook;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      progress_.emplace_back(message.text, message.progress);
      hook = on_progress;
    }
    if (hook) hook(message);
  }
  void handle_error(ErrorMessage& message) override {
    std::lock_guard<std::mutex> lock(mutex_);
    errors_.emplace_back(message.first_text, message.second_text);
  }
  void handle_stress_progress(StressProgressMessage& message) override {
    std::lock_guard<std::mutex> lock(mutex_);
    // A stress message with zero iterations and a zero score counts as a reset; the real run
    // expects exactly one stress call, and that one a reset.
    stress_resets_ += message.iterations == 0 && message.latest_score == 0 ? 1 : 0;
    ++stress_calls_;
  }

  // The accessors return copies made under the lock, so a test never compares a vector that a
  // driver callback is still appending to.
  Steps progress() {
    std::lock_guard<std::mutex> lock(mutex_);
    return progress_;
  }
  std::vector<std::pair<std::string, std::string>> errors() {
    std::lock_guard<std::mutex> lock(mutex_);
    return errors_;
  }
  int stress_calls() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stress_calls_;
  }
  int stress_resets() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stress_resets_;
  }

  // The tests set this before the run starts; handle_progress reads it only under the lock.
  std::function<void(const ProgressMessage&)> on_progress;

 private:
  std::mutex mutex_;
  Steps progress_;
  std::vector<std::pair<std::string, std::string>> errors_;
  int stress_calls_ = 0;
  int stress_resets_ = 0;
};

// True when this process has no child at all, running or unreaped.
bool no_child_process() {
  int status = 0;
  // errno is cleared first so that a stale ECHILD from an earlier call cannot count. waitpid
  // returns 0 for a child that is still running and reaps an unreaped one, returning its pid, so
  // both of those give false.
  errno = 0;
  return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

// Wall time on the steady clock, used only for the upper and lower bounds on how long runs and
// kills take.
double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The reset every launch begins with, then the three steps most fake modes send.
const Steps kResetAndSteps = {{"", 0}, {"alpha", 100}, {"beta", 500}, {"gamma", 900}};

// The argument list after the program path.
std::vector<std::string> arguments_of(const CommandLine& command_line) {
  return command_line.arguments();
}

// --- Command lines -------------------------------------------------------------

TEST(BackendDriverCommandLineTest, EveryFormAsTheBackendReadsIt) {
  // Each builder writes only its own switches. CPU runs get iterations, workers and memory
  // workers; compute runs get iterations, workers, api, platform and device; battery runs get the
  // discharge kind, the screen state and the save path.
  DriverOptions cpu;
  cpu.iterations = 3;
  cpu.workers = 8;
  cpu.memory_workers = 2;
  DriverOptions compute;  // API 3, device 0, the default platform
  compute.iterations = 20;
  compute.workers = 0;
  compute.compute_api_id = 3;
  compute.compute_device_id = 0;
  DriverOptions negative;  // written as they are, whatever their value
  negative.iterations = -5;
  negative.workers = -1;
  negative.memory_workers = 0;
  // Fresh options: counts 0, no compute device (-1); battery_full shows their
  // full discharge, dim screen off and empty save path.
  const DriverOptions defaults;
  DriverOptions battery_full;
  DriverOptions battery_partial;
  battery_partial.battery_benchmark_type = kBatteryPartialDischarge;
  battery_partial.dim_screen = true;
  battery_partial.save_path = "/tmp/a b/result.qk4";

  using Builder = CommandLine (*)(const std::string&, const DriverOptions*);
  struct Case {
    const char* name;
    Builder build;
    const DriverOptions* options;
    std::vector<std::string> expected;
  } cases[] = {
      {"cpu, no options", &BackendDriver::cpu_command_line, nullptr, {"--backend", "--cpu"}},
      {"cpu with options",
       &BackendDriver::cpu_command_line,
       &cpu,
       {"--backend", "--cpu", "--iterations", "3", "--workers", "8", "--memory-workers", "2"}},
      {"cpu with fresh options",
       &BackendDriver::cpu_command_line,
       &defaults,
       {"--backend", "--cpu", "--iterations", "0", "--workers", "0", "--memory-workers", "0"}},
      {"cpu with negative values",
       &BackendDriver::cpu_command_line,
       &negative,
       {"--backend", "--cpu", "--iterations", "-5", "--workers", "-1", "--memory-workers", "0"}},
      {"compute, no options",
       &BackendDriver::compute_command_line,
       nullptr,
       {"--backend", "--compute"}},
      {"compute with options",
       &BackendDriver::compute_command_line,
       &compute,
       {"--backend", "--compute", "--iterations", "20", "--workers", "0", "--compute-api-id", "3",
        "--compute-platform-id", "-1", "--compute-device-id", "0"}},
      {"compute with fresh options",
       &BackendDriver::compute_command_line,
       &defaults,
       {"--backend", "--compute", "--iterations", "0", "--workers", "0", "--compute-api-id", "-1",
        "--compute-platform-id", "-1", "--compute-device-id", "-1"}},
      {"battery, no options",
       &BackendDriver::battery_command_line,
       nullptr,
       {"--backend", "--battery"}},
      {"battery, full discharge",
       &BackendDriver::battery_command_line,
       &battery_full,
       {"--backend", "--battery", "--dim-screen", "off", "--save", ""}},
      {"battery, partial discharge",
       &BackendDriver::battery_command_line,
       &battery_partial,
       {"--backend", "--battery", "partial", "--dim-screen", "on", "--save",
        "/tmp/a b/result.qk4"}},
  };
  for (const Case& c : cases) {
    // Every form keeps the program path as given and puts its switches after it. A save path
    // containing a space stays one argument.
    const CommandLine command_line = c.build("/opt/q/quillmark_x86_64", c.options);
    EXPECT_EQ(command_line.program(), "/opt/q/quillmark_x86_64") << c.name;
    EXPECT_EQ(arguments_of(command_line), c.expected) << c.name;
  }
  // The probe takes no options: only the backend and test switches.
  EXPECT_EQ(arguments_of(BackendDriver::probe_command_line("/x/quillmark_x86_64")),
            (std::vector<std::string>{"--backend", "--test"}));
}

TEST(BackendDriverCommandLineTest, BackendPathIsBesideTheProgram) {
  // The real backend is found as "quillmark_" plus the architecture inside QM_BIN_DIR.
  const std::string real = BackendDriver::get_backend_path("x86_64");
  EXPECT_EQ(real, std::string(QM_BIN_DIR) + "/quillmark_x86_64");
  // The stand-in is nowhere the programs look unless a test points there.
  EXPECT_EQ(BackendDriver::get_backend_path("fake"), "");
  {
    test_support::ScopedFakeBackend fake;
    EXPECT_EQ(BackendDriver::get_backend_path("fake"), test_support::fake_backend_path());
  }
  for (const char* name :
       {"", "x86_128", "x86_64/../quillmark_x86_64", "../bin/quillmark_fake", "fake ", "x86-64"}) {
    EXPECT_EQ(BackendDriver::get_backend_path(name), "") << name;
  }
}

// --- Probe -----------------------------------------------------------------------

TEST(BackendDriverProbeTest, AnswersPerBackend) {
  struct Case {
    const char* name;
    std::string architecture;
    std::vector<std::string> extras;
    bool expected;
  } cases[] = {
      {"real backend", "x86_64", {}, true},
      {"stand-in that answers", "fake", {}, true},
      {"stand-in that exits with 1", "fake", {"--fake", "fail"}, false},
      {"missing backend", "x86_16", {}, false},
      {"refused name", "../bin/quillmark_fake", {}, false},
  };
  test_support::ScopedFakeBackend fake;
  for (const Case& c : cases) {
    // A probe needs no delegate, so nullptr is accepted here.
    BackendDriver driver(nullptr);
    driver.set_extra_arguments(c.extras);
    EXPECT_EQ(driver.test_backend(c.architecture), c.expected) << c.name;
  }
  // Checked after all the probes, the failing ones included, so every probe has reaped its child.
  EXPECT_TRUE(no_child_process());
}

TEST(BackendDriverProbeTest, HangingProbeTimesOutAndIsKilled) {
  test_support::ScopedFakeBackend fake;
  BackendDriver driver(nullptr);
  driver.set_extra_arguments({"--fake", "hang"});
  // The hang mode never answers. With a 0.3 s timeout the probe must give up well inside the 3 s
  // bound, and must kill and reap the child.
  driver.set_probe_timeout(0.3);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(driver.test_backend("fake"));
  EXPECT_LT(seconds_since(start), 3.0);
  EXPECT_TRUE(no_child_process());
}

// --- The real backend --------------------------------------------------------------

// One workload, one iteration, no pause between workloads.
std::vector<std::string> short_real_run() { return {"--workload", "202", "--workload-gap", "0"}; }

TEST(BackendDriverRealBackendTest, ShortCpuRunGivesGenuineCpuDocument) {
  RecordingDelegate delegate;
  BackendDriver driver(&delegate);
  driver.set_extra_arguments(short_real_run());
  DriverOptions options;
  options.iterations = 1;
  const RefPtr<BenchmarkDocument> document =
      adopt_ref(driver.run_cpu_benchmark("x86_64", &options));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->document_type(), kDocumentTypeCPUBenchmark);
  EXPECT_NE(dynamic_cast<CPUBenchmarkDocument*>(document.get()), nullptr);
  EXPECT_TRUE(document->genuine());
  EXPECT_GT(document->metric_count(), 0u);

  const Steps progress = delegate.progress();
  // The first entry is the reset. Every later step carries text, and its value never exceeds 1000
  // and never goes back.
  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(progress.front(), (std::pair<std::string, uint32_t>("", 0)));  // the reset
  uint32_t last = 0;
  for (size_t i = 1; i < progress.size(); ++i) {
    EXPECT_FALSE(progress[i].first.empty()) << i;
    EXPECT_LE(progress[i].second, 1000u) << i;
    EXPECT_GE(progress[i].second, last) << i;
    last = progress[i].second;
  }
  // Exactly one stress callback arrives in a normal run, and it is the reset.
  EXPECT_EQ(delegate.stress_calls(), 1);
  EXPECT_EQ(delegate.stress_resets(), 1);
  EXPECT_FALSE(driver.is_canceled());
  EXPECT_TRUE(no_child_process());
}

TEST(BackendDriverRealBackendTest, CancelDuringRunGivesNoDocumentAndNoChild) {
  RecordingDelegate delegate;
  BackendDriver driver(&delegate);
  driver.set_extra_arguments(short_real_run());
  // A generous grace: the backend itself has to stop, not the driver's kill.
  driver.set_stop_grace(30);
  // The first progress step with text cancels the run; the empty reset does not.
  delegate.on_progress = [&driver](const ProgressMessage& message) {
    if (!message.text.empty()) driver.cancel();
  };
  DriverOptions options;
  options.iterations = 1;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(driver.run_cpu_benchmark("x86_64", &options), nullptr);
  EXPECT_LT(seconds_since(start), 25.0);
  EXPECT_TRUE(driver.is_canceled());
  // At least the reset and the step that triggered the cancel arrived before the run ended.
  EXPECT_GE(delegate.progress().size(), 2u);
  EXPECT_TRUE(no_child_process());
}

// --- The stand-in backend -----------------------------------------------------------

class FakeBackendTest : public ::testing::Test {
 protected:
  // Each document is freshly constructed, written once as JSON, and shared by every test of this
  // suite and of NativeFakeTest.
  static void SetUpTestSuite() {
    cpu_document_path_ = write_document(adopt_ref(new CPUBenchmarkDocument()), "driver_cpu.qk4");
    compute_document_path_ =
        write_document(adopt_ref(new ComputeBenchmarkDocument()), "driver_compute.qk4");
  }

  static void TearDownTestSuite() {
    std::remove(cpu_document_path_.c_str());
    std::remove(compute_document_path_.c_str());
  }

  // Test programs run side by side: every path carries this process's id.
  static std::string private_path(const std::string& name) {
    // For example, "driver_cpu.qk4.4242" under gtest's temporary directory for process 4242.
    return ::testing::TempDir() + name + "." + std::to_string(getpid());
  }

  static std::string write_document(const RefPtr<Document>& document, const std::string& name) {
    const std::string path = private_path(name);
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // returned.
    std::ofstream(path) << document->json();
    return path;
  }

  // A CPU run of the stand-in in the given mode.
  BenchmarkDocument* run_fake(const std::string& mode, const std::string& document_path = "") {
    // The document switch is always passed, even with an empty path. The 1 s grace caps how long a
    // backend that ignores the cancel may run on.
    driver_.set_extra_arguments({"--fake", mode, "--document", document_path});
    driver_.set_stop_grace(1.0);
    return driver_.run_cpu_benchmark("fake", nullptr);
  }

  static std::string cpu_document_path_;
  static std::string compute_document_path_;
  test_support::ScopedFakeBackend fake_;
  RecordingDelegate delegate_;
  BackendDriver driver_{&delegate_};
};

std::string FakeBackendTest::cpu_document_path_;
std::string FakeBackendTest::compute_document_path_;

TEST_F(FakeBackendTest, DocumentArrivesWholeHoweverTheFramesAreCut) {
  // One document sent whole, then cut across reads, then mixed with frame kinds the driver skips.
  // Each case must give the same document and steps and no error.
  for (const char* mode : {"document", "split", "ignored-kinds"}) {
    // A fresh delegate and driver for each mode keep one mode's records out of the next mode's
    // comparison.
    RecordingDelegate delegate;
    BackendDriver driver(&delegate);
    driver.set_extra_arguments({"--fake", mode, "--document", cpu_document_path_});
    const RefPtr<BenchmarkDocument> document = adopt_ref(driver.run_cpu_benchmark("fake", nullptr));
    ASSERT_NE(document, nullptr) << mode;
    EXPECT_EQ(document->document_type(), kDocumentTypeCPUBenchmark) << mode;
    EXPECT_TRUE(document->genuine()) << mode;
    EXPECT_EQ(delegate.progress(), kResetAndSteps) << mode;
    EXPECT_TRUE(delegate.errors().empty()) << mode;
  }
  EXPECT_TRUE(no_child_process());
}

TEST_F(FakeBackendTest, MergedFramesAreDeliveredOneByOneInOrder) {
  const RefPtr<BenchmarkDocument> document = adopt_ref(run_fake("merged", cpu_document_path_));
  ASSERT_NE(document, nullptr);
  Steps expected = {{"", 0}};
  // The reset is followed by forty steps, step0 to step39, with values 0, 25 and so on up to 975.
  // Each must arrive as a separate callback, in order.
  for (uint32_t i = 0; i < 40; ++i) expected.emplace_back("step" + std::to_string(i), 25 * i);
  EXPECT_EQ(delegate_.progress(), expected);
}

TEST_F(FakeBackendTest, BrokenStreamsGiveNoDocumentAndNoCrash) {
  struct Case {
    const char* mode;
    std::string document;
    Steps progress;
  } cases[] = {
      {"progress-only", "", kResetAndSteps},
      {"malformed-json", "", kResetAndSteps},
      {"truncated-frame", "", kResetAndSteps},
      // A progress whose text claims more bytes than its frame keeps its defaults.
      {"short-payloads", "", {{"", 0}, {"", 0}, {"alpha", 100}, {"beta", 500}, {"gamma", 900}}},
      {"oversized-frame", "", kResetAndSteps},
      {"crash", "", kResetAndSteps},
      {"exit-early", "", {{"", 0}}},
      // A compute document does not answer a CPU run.
      {"document", compute_document_path_, kResetAndSteps},
  };
  for (const Case& c : cases) {
    RecordingDelegate delegate;
    BackendDriver driver(&delegate);
    driver.set_extra_arguments({"--fake", c.mode, "--document", c.document});
    driver.set_stop_grace(0.5);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(driver.run_cpu_benchmark("fake", nullptr), nullptr) << c.mode;
    EXPECT_LT(seconds_since(start), 10.0) << c.mode;
    EXPECT_EQ(delegate.progress(), c.progress) << c.mode;
    EXPECT_TRUE(no_child_process()) << c.mode;
  }
}

// The compute and battery runs start the native backend: a program directory
// of its own, where the native name leads to the stand-in, lets them run it.
class NativeFakeTest : public FakeBackendTest {
 protected:
  void SetUp() override {
    saved_ = PathService::get(kPathProgramDirectory);
    directory_ = private_path("driver_native");
    // Any directory left by an earlier process with the same id is removed first, so the symlinks
    // can be created.
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    // The link is named after the native architecture, which is the backend that compute and
    // battery runs launch.
    const std::string native = gadget::architecture_name(gadget::kArchitectureNative);
    std::filesystem::create_symlink(test_support::fake_backend_path(),
                                    directory_ + "/quillmark_" + native);
    // The archive beside it, as an installation has: reading the documents
    // the runs hand back needs the machine description, which comes from it.
    std::filesystem::create_symlink(saved_.value() + "/quillmark.qmar",
                                    directory_ + "/quillmark.qmar");
    PathService::override(kPathProgramDirectory, FilePath(directory_));
    PathService::override(kPathResourceDirectory, FilePath(directory_));
  }
  // The saved directory is put back for both paths, then the private directory is removed.
  void TearDown() override {
    PathService::override(kPathProgramDirectory, saved_);
    PathService::override(kPathResourceDirectory, saved_);
    std::filesystem::remove_all(directory_);
  }

  FilePath saved_;
  std::string directory_;
};

TEST_F(NativeFakeTest, EachRunKeepsOnlyItsOwnDocumentType) {
  struct Case {
    const char* name;
    std::function<Document*(BackendDriver*)> run;
    std::string document;
    bool kept;
  } cases[] = {
      {"compute run, compute document",
       [](BackendDriver* d) { return d->run_compute_benchmark(nullptr); }, compute_document_path_,
       true},
      {"compute run, CPU document",
       [](BackendDriver* d) { return d->run_compute_benchmark(nullptr); }, cpu_document_path_,
       false},
      {"battery run, CPU document",
       [](BackendDriver* d) { return d->run_battery_benchmark(nullptr); }, cpu_document_path_,
       false},
      {"CPU run, compute document",
       [](BackendDriver* d) { return d->run_cpu_benchmark("x86_64", nullptr); },
       compute_document_path_, false},
  };
  for (const Case& c : cases) {
    RecordingDelegate delegate;
    BackendDriver driver(&delegate);
    driver.set_extra_arguments({"--fake", "document", "--document", c.document});
    const RefPtr<Document> document = adopt_ref(c.run(&driver));
    EXPECT_EQ(document != nullptr, c.kept) << c.name;
    if (document != nullptr) {
      EXPECT_EQ(document->document_type(), kDocumentTypeComputeBenchmark) << c.name;
      EXPECT_TRUE(document->genuine()) << c.name;
    }
    // The steps arrive whether or not the document is kept, so a wrong type is only dropped after
    // the whole stream has been read.
    EXPECT_EQ(delegate.progress(), kResetAndSteps) << c.name;
  }
}

TEST_F(NativeFakeTest, BatteryArgumentsReachTheBackendSeparately) {
  DriverOptions options;  // battery kind 0, dim screen off, empty save path
  // The echo mode reports each argument it received in brackets, one per line, as an error whose
  // first text is "args".
  driver_.set_extra_arguments({"--fake", "echo-args"});
  // Null because the echo mode sends no document.
  EXPECT_EQ(driver_.run_battery_benchmark(&options), nullptr);
  const auto errors = delegate_.errors();
  ASSERT_EQ(errors.size(), 1u);
  // The "[]" shows that the empty save path is passed as an argument of its own, and the extra
  // switches come after the run's own.
  EXPECT_EQ(errors[0].first, "args");
  EXPECT_EQ(errors[0].second,
            "[--backend]\n[--battery]\n[--dim-screen]\n[off]\n[--save]\n[]\n[--fake]\n"
            "[echo-args]\n");
}

TEST_F(FakeBackendTest, LaunchRunsTheCommandLineAsGiven) {
  DriverOptions options;
  options.iterations = 2;
  CommandLine command_line =
      BackendDriver::cpu_command_line(BackendDriver::get_backend_path("fake"), &options);
  command_line.append_switch("--fake", "echo-args");
  EXPECT_TRUE(driver_.launch_backend(command_line));
  const auto errors = delegate_.errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].second,
            "[--backend]\n[--cpu]\n[--iterations]\n[2]\n[--workers]\n[0]\n"
            "[--memory-workers]\n[0]\n[--fake]\n[echo-args]\n");
  // A program that cannot start still counts as launched: its exec fails in the
  // child and nothing arrives.
  RecordingDelegate delegate;
  BackendDriver driver(&delegate);
  // An empty program path still returns true; only the reset is recorded.
  EXPECT_TRUE(driver.launch_backend(BackendDriver::probe_command_line("")));
  EXPECT_EQ(delegate.progress(), (Steps{{"", 0}}));
}

TEST_F(FakeBackendTest, CancelSendsOneEightByteFrame) {
  delegate_.on_progress = [this](const ProgressMessage& message) {
    if (message.text == "waiting") driver_.cancel();
  };
  EXPECT_EQ(run_fake("stdin-bytes"), nullptr);
  const auto errors = delegate_.errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].first, "stdin");
  EXPECT_EQ(errors[0].second, "0000000000000001");
  EXPECT_TRUE(driver_.is_canceled());
}

TEST_F(FakeBackendTest, BackendIgnoringCancelIsKilledAfterTheGrace) {
  delegate_.on_progress = [this](const ProgressMessage& message) {
    // The "stubborn" mode ignores the cancel, so the run ends only when the driver kills it after
    // run_fake's 1 s grace. That is why the elapsed time must be at least 1.0 and less than 10.
    if (message.text == "stubborn") driver_.cancel();
  };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(run_fake("ignore-cancel"), nullptr);
  const double elapsed = seconds_since(start);
  EXPECT_GE(elapsed, 1.0);
  EXPECT_LT(elapsed, 10.0);
  EXPECT_TRUE(no_child_process());
}

TEST_F(FakeBackendTest, CancelAfterTheBackendClosedItsInputDoesNotRaiseSigpipe) {
  // With the default disposition a SIGPIPE would end this test program.
  struct sigaction default_action = {};
  default_action.sa_handler = SIG_DFL;
  struct sigaction old_action = {};
  // SIGPIPE is put back to its default action for the run, so that a write to the closed pipe
  // would end the test program; the old action is restored afterwards.
  sigaction(SIGPIPE, &default_action, &old_action);
  int cancels = 0;
  delegate_.on_progress = [this, &cancels](const ProgressMessage& message) {
    if (message.text == "closed") {
      driver_.cancel();
      driver_.cancel();
      cancels += 2;
    }
  };
  EXPECT_EQ(run_fake("close-stdin"), nullptr);
  EXPECT_EQ(cancels, 2);
  sigaction(SIGPIPE, &old_action, nullptr);
  EXPECT_TRUE(no_child_process());
}

TEST_F(FakeBackendTest, CancelBeforeTheRunStartsNoBackend) {
  EXPECT_FALSE(driver_.is_canceled());
  driver_.cancel();  // no channel yet: only recorded
  EXPECT_TRUE(driver_.is_canceled());
  // A run that was canceled before it started returns null without launching anything: the echo
  // mode would otherwise have reported its arguments.
  EXPECT_EQ(run_fake("echo-args"), nullptr);
  // Only the reset: the stand-in would have sent its arguments.
  EXPECT_EQ(delegate_.progress(), (Steps{{"", 0}}));
  EXPECT_TRUE(delegate_.errors().empty());
}

TEST_F(FakeBackendTest, MissingBackendGivesNoDocument) {
  // An architecture with no backend file gives only the reset and starts no child.
  EXPECT_EQ(driver_.run_cpu_benchmark("x86_16", nullptr), nullptr);
  EXPECT_EQ(delegate_.progress(), (Steps{{"", 0}}));
  EXPECT_TRUE(no_child_process());
}

TEST_F(FakeBackendTest, StressTestStartsNothing) {
  EXPECT_EQ(driver_.run_stress_test("fake"), nullptr);
  EXPECT_TRUE(delegate_.progress().empty());
  EXPECT_EQ(delegate_.stress_calls(), 0);
}

}  // namespace
}  // namespace quillmark
