// Tests of the run operations and the runner's queue: the compute run's command
// line, the life cycle around cancel (before the start, while running, with no
// completion for an operation that never ran), the keep-awake token held for
// exactly the run, a CPU run of an unknown architecture, the progress bridge's
// decoding, runs of a backend that crashes or sends garbage, and a queue that
// takes one benchmark at a time.
#include "interface/desktop/run/run_operation.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "driver/fake_backend_location.h"
#include "interface/desktop/backend_children.h"
#include "interface/desktop/run/benchmark_runner_service.h"
#include "quillmark/backend_driver.h"
#include "quillmark/messages.h"

namespace {

using quillmark::BackendDriver;
using quillmark::BenchmarkDocument;

bool noChildProcess() { return test_support::backendChildCount() == 0; }

// Counts completions and keeps the last document.
struct Completion {
  std::atomic<int> calls{0};
  QMBenchmarkDocumentRef document;
  QMBenchmarkOperation::CompletionHandler handler() {
    return [this](QMBenchmarkDocumentRef d) {
      document = std::move(d);
      ++calls;
    };
  }
};

// A CPU run of the driver tests' stand-in backend in the given mode.
class FakeBackendOperation : public QMBenchmarkOperation {
 public:
  explicit FakeBackendOperation(const std::string& mode) {
    setExtraBackendArguments({"--fake", mode});
  }
  QString className() const override { return "FakeBackendOperation"; }

 protected:
  BenchmarkDocument* run(BackendDriver& driver) override {
    driver.set_stop_grace(1.0);
    return driver.run_cpu_benchmark("fake", nullptr);
  }
};

// A run that starts no backend and blocks until the test lets it go; a cancel
// lets it go as well.
class BlockingOperation : public QMBenchmarkOperation {
 public:
  QString className() const override { return "BlockingOperation"; }
  void letGo() { released = true; }
  std::atomic<bool> released{false};
  std::atomic<bool> ran{false};

 protected:
  BenchmarkDocument* run(BackendDriver&) override {
    ran = true;
    while (!released && !isCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return nullptr;
  }
};

template <typename Predicate>
bool waitUntil(Predicate predicate, int timeoutMs = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(RunOperationTest, ComputeRunPassesTheChosenApiAndDeviceWithTheDefaultPlatform) {
  QMComputeBenchmarkOperation operation;
  operation.setAPIID(3);
  operation.setDeviceID(1);
  const quillmark::DriverOptions options = operation.driverOptions();
  const std::vector<std::string> arguments =
      BackendDriver::compute_command_line("/bin/quillmark_x86_64", &options).arguments();
  const std::vector<std::string> expected = {
      "--backend",        "--compute", "--iterations",          "20", "--workers",           "0",
      "--compute-api-id", "3",         "--compute-platform-id", "-1", "--compute-device-id", "1"};
  EXPECT_EQ(arguments, expected);
}

TEST(RunOperationTest, CancelBeforeTheStartMeansNoRunAndNoCompletion) {
  BlockingOperation operation;
  Completion completion;
  operation.setRunCompletionHandler(completion.handler());
  EXPECT_EQ(operation.elapsedString(), QString("-"));
  EXPECT_FALSE(operation.cancel());  // not executing yet
  operation.start();
  EXPECT_FALSE(operation.ran);
  EXPECT_TRUE(operation.isFinished());
  EXPECT_EQ(completion.calls, 0);
  EXPECT_EQ(operation.elapsedString(), QString("-"));
}

TEST(RunOperationTest, KeepAwakeAndTimerLastExactlyForTheRun) {
  BlockingOperation operation;
  Completion completion;
  operation.setRunCompletionHandler(completion.handler());
  QString reason;
  std::weak_ptr<void> token;
  operation.setActivityStarter([&](const QString& why) {
    reason = why;
    auto t = std::make_shared<int>(1);
    token = t;
    return std::shared_ptr<void>(t);
  });
  std::thread queue([&] { operation.start(); });
  ASSERT_TRUE(waitUntil([&] { return operation.ran.load(); }));
  EXPECT_TRUE(operation.isExecuting());
  EXPECT_FALSE(token.expired());
  EXPECT_EQ(operation.elapsedString(), QString("00:00:00"));
  EXPECT_TRUE(operation.cancel());  // caught while executing
  operation.letGo();
  queue.join();
  EXPECT_TRUE(token.expired());
  EXPECT_EQ(reason, QString("Beginning 'BlockingOperation' activity"));
  EXPECT_EQ(completion.calls, 1);
  EXPECT_EQ(completion.document, nullptr);
  EXPECT_FALSE(operation.cancel());  // finished
}

TEST(RunOperationTest, UnknownArchitectureCompletesWithoutDocumentOrBackend) {
  QMCPUBenchmarkOperation operation;
  operation.setArchitecture("Intel (128-bit)");
  operation.setActivityStarter(nullptr);
  Completion completion;
  operation.setRunCompletionHandler(completion.handler());
  operation.start();
  EXPECT_EQ(completion.calls, 1);
  EXPECT_EQ(completion.document, nullptr);
  EXPECT_TRUE(noChildProcess());
}

TEST(RunOperationTest, CancelBetweenStartAndDriverStartsNoBackend) {
  // The stand-in would otherwise hang until killed: the driver, made after
  // the cancel, must not start it.
  const test_support::ScopedFakeBackend fake;
  FakeBackendOperation operation("ignore-cancel");
  operation.setActivityStarter([&](const QString&) {
    operation.cancel();
    return std::shared_ptr<void>();
  });
  Completion completion;
  operation.setRunCompletionHandler(completion.handler());
  const auto start = std::chrono::steady_clock::now();
  operation.start();
  // A started stand-in never ends by itself; the bound only has to tell "did
  // not wait for it" from "hung", with room for a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(completion.calls, 1);
  EXPECT_EQ(completion.document, nullptr);
  EXPECT_TRUE(noChildProcess());
}

// A run whose driver cannot make its pipes.
class ThrowingOperation : public QMBenchmarkOperation {
 public:
  QString className() const override { return "ThrowingOperation"; }

 protected:
  BenchmarkDocument* run(BackendDriver&) override { throw std::runtime_error("pipe() failed"); }
};

TEST(RunOperationTest, ARunThatThrowsStillCompletesWithoutDocument) {
  ThrowingOperation operation;
  operation.setActivityStarter(nullptr);
  Completion completion;
  operation.setRunCompletionHandler(completion.handler());
  operation.start();
  EXPECT_EQ(completion.calls, 1);
  EXPECT_EQ(completion.document, nullptr);
  EXPECT_EQ(operation.backendErrorText(), QString("pipe() failed"));
  EXPECT_TRUE(operation.isFinished());
  EXPECT_EQ(operation.elapsedString(), QString("00:00:00"));  // the timer stopped
}

TEST(RunOperationTest, BridgeDecodesNamesAndToleratesAMissingHandler) {
  std::vector<std::pair<unsigned long, QString>> calls;
  QMBenchmarkProgressBridge bridge(
      [&](unsigned long progress, const QString& name) { calls.emplace_back(progress, name); });
  quillmark::ProgressMessage message;
  message.text = "AES-XTS \xc3\xa9";
  message.progress = 1000;
  bridge.handle_progress(message);
  message.text = "bad \xff\xfe name";
  message.progress = 7;
  bridge.handle_progress(message);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, 1000u);
  EXPECT_EQ(calls[0].second, QString::fromUtf8("AES-XTS \xc3\xa9"));
  EXPECT_EQ(calls[1].first, 7u);
  EXPECT_TRUE(calls[1].second.isNull());

  QMBenchmarkProgressBridge silent{QMBenchmarkOperation::ProgressHandler()};
  silent.handle_progress(message);  // nothing to call, nothing happens
  quillmark::ErrorMessage error;
  error.second_text = "ignored";
  silent.handle_error(error);
}

TEST(RunOperationTest, FailingBackendsEndTheRunWithoutDocument) {
  struct Case {
    const char* mode;
    QString reported;  // what the run's error text should be
  } cases[] = {
      {"crash", ""},
      {"malformed-json", ""},
      {"truncated-frame", ""},
      {"exit-early", ""},
      {"echo-args", "[--backend]\n[--cpu]\n[--fake]\n[echo-args]\n"},
  };
  const test_support::ScopedFakeBackend fake;
  for (const Case& c : cases) {
    FakeBackendOperation operation(c.mode);
    operation.setActivityStarter(nullptr);
    std::vector<unsigned long> progress;
    operation.setProgressHandler([&](unsigned long p, const QString&) { progress.push_back(p); });
    Completion completion;
    operation.setRunCompletionHandler(completion.handler());
    operation.start();
    EXPECT_EQ(completion.calls, 1) << c.mode;
    EXPECT_EQ(completion.document, nullptr) << c.mode;
    EXPECT_FALSE(operation.isCancelled()) << c.mode;
    EXPECT_EQ(operation.backendErrorText(), c.reported) << c.mode;
    ASSERT_FALSE(progress.empty()) << c.mode;
    EXPECT_EQ(progress.front(), 0u) << c.mode;  // the driver's reset
  }
  EXPECT_TRUE(noChildProcess());
}

TEST(BenchmarkRunnerServiceTest, RunsOneBenchmarkAtATime) {
  QMBenchmarkRunnerService runner;
  EXPECT_EQ(runner.operationQueue()->objectName(), QString("Main Benchmarking Queue"));
  EXPECT_EQ(runner.operationQueue()->maxThreadCount(), 1);
  EXPECT_FALSE(runner.runBenchmarkOperation(nullptr));

  auto first = std::make_shared<BlockingOperation>();
  auto second = std::make_shared<BlockingOperation>();
  ASSERT_TRUE(runner.runBenchmarkOperation(first));
  EXPECT_FALSE(runner.runBenchmarkOperation(second));  // refused while first is queued
  ASSERT_TRUE(waitUntil([&] { return first->ran.load(); }));
  EXPECT_FALSE(runner.runBenchmarkOperation(second));  // and while it runs
  EXPECT_EQ(runner.operationCount(), 1);
  first->letGo();
  ASSERT_TRUE(runner.waitForDone(10000));
  EXPECT_EQ(runner.operationCount(), 0);
  EXPECT_FALSE(second->ran);

  ASSERT_TRUE(runner.runBenchmarkOperation(second));
  second->letGo();
  ASSERT_TRUE(runner.waitForDone(10000));
  EXPECT_TRUE(second->ran);
}

TEST(BenchmarkRunnerServiceTest, AnOperationCancelledBeforeItsStartNoLongerCounts) {
  QMBenchmarkRunnerService runner;
  auto blocker = std::make_shared<BlockingOperation>();
  auto cancelled = std::make_shared<BlockingOperation>();
  Completion completion;
  cancelled->setRunCompletionHandler(completion.handler());
  ASSERT_TRUE(runner.runBenchmarkOperation(blocker));
  ASSERT_TRUE(waitUntil([&] { return blocker->ran.load(); }));
  blocker->letGo();
  ASSERT_TRUE(runner.waitForDone(10000));

  // Queued behind nothing but cancelled at once: the next one may come.
  ASSERT_TRUE(runner.runBenchmarkOperation(cancelled));
  cancelled->cancel();
  auto next = std::make_shared<BlockingOperation>();
  EXPECT_TRUE(runner.runBenchmarkOperation(next));
  next->letGo();
  ASSERT_TRUE(runner.waitForDone(10000));
  EXPECT_TRUE(next->ran);
  EXPECT_EQ(completion.calls, cancelled->ran ? 1 : 0);
}

}  // namespace
