// Tests of the older main window: the machine description and architectures
// from the service, the stress test's limits (cap, time limit, the near-zero
// duration, both given), the options sheet's cancel, a stress run ending at
// once with "Close", a short real CPU run handing its document on, and a
// cancel mid-run keeping the sheet until the run has stopped.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "interface/desktop/app/quillmark_service.h"
#include "interface/desktop/app/string_bridge.h"
#include "interface/desktop/backend_children.h"
#include "interface/desktop/look/block_timer.h"
#include "interface/desktop/main_window/main_window_controller.h"
#include "interface/desktop/older_ui/benchmark_controller.h"
#include "interface/desktop/older_ui/main_window_controller_old_ui.h"
#include "interface/desktop/older_ui/stress_test_operation.h"
#include "interface/desktop/older_ui/stress_test_panels.h"
#include "interface/desktop/run/progress_indicator.h"

namespace {

using namespace gadget;

// Starts from the default engine and swaps in fixed machine strings so the labels can be compared
// exactly, with every integer metric read as 0; the probe is replaced only when realProbe is
// false.
QMQuillmarkService::Engine fakeEngine(bool realProbe) {
  QMQuillmarkService::Engine engine = QMQuillmarkService::defaultEngine();
  engine.metricText = [](SystemMetricType type) -> std::string {
    switch (type) {
      case kSystemMetricProcessor:
        return "Example CPU";
      case kSystemMetricModel:
        return "Example Model";
      case kSystemMetricOS:
        return "Example OS 1.0";
      case kSystemMetricMemory:
        return "16.0 GB";
      case kSystemMetricMemoryType:
        return "DDR4";
      // Any metric type not listed reads as an empty string.
      default:
        return std::string();
    }
  };
  engine.metricInteger = [](SystemMetricType) { return int64_t{0}; };
  // This probe accepts only "x86_64", so exactly one architecture is offered, which is the one
  // entry make() waits for.
  if (!realProbe) engine.probeBackend = [](const std::string& a) { return a == "x86_64"; };
  return engine;
}

// One workload, one iteration, no pause between workloads.
const std::vector<std::string> kShortRun = {"--workload", "202",          "--workload-gap",
                                            "0",          "--iterations", "1"};

// Each test gets a fresh service and window; the runs in the two real-probe tests use whatever
// backend the default probe finds.
class OldMainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { make(false); }
  void make(bool realProbe) {
    // The window is given service_.get() as a plain pointer, so the old window is dropped before
    // the old service is replaced and destroyed.
    window_.reset();
    service_ = std::make_unique<QMQuillmarkService>(fakeEngine(realProbe));
    window_ = std::make_unique<QMMainWindowController_OldUI>(service_.get());
    // Every document the window hands on is collected, so tests can check whether a run produced
    // one.
    QObject::connect(window_.get(), &QMMainWindowController_OldUI::benchmarkDocumentReady,
                     [this](QMBenchmarkDocumentRef document) { documents_.push_back(document); });
    window_->show();
    // Polls, processing events for up to 10000 ms, until the probed architecture is listed, so
    // every test starts with an architecture to run on.
    QTRY_COMPARE_WITH_TIMEOUT(window_->benchmarkArchitectureOptions()->count(), 1, 10000);
  }
  void TearDown() override {
    window_.reset();
    // Once the window is gone, the count from test_support::backendChildCount must be back to 0.
    EXPECT_EQ(test_support::backendChildCount(), 0);
  }

  std::unique_ptr<QMQuillmarkService> service_;
  std::unique_ptr<QMMainWindowController_OldUI> window_;
  std::vector<QMBenchmarkDocumentRef> documents_;
};

TEST_F(OldMainWindowTest, ShowsTheMachineAndTheArchitectures) {
  EXPECT_EQ(window_->windowTitle(), QMMainWindowController::windowTitle());
  QTRY_COMPARE(window_->systemProcessorLabel()->text(), QString("Example CPU"));
  EXPECT_EQ(window_->systemModelLabel()->text(), QString("Example Model"));
  EXPECT_EQ(window_->systemOSLabel()->text(), QString("Example OS 1.0"));
  // The memory label joins the two metrics with a space: "16.0 GB" and "DDR4" give "16.0 GB DDR4".
  EXPECT_EQ(window_->systemMemory()->text(), QString("16.0 GB DDR4"));
  // The machine's names are shown as they are, never read as markup.
  for (QLabel* label : {window_->systemProcessorLabel(), window_->systemModelLabel(),
                        window_->systemOSLabel(), window_->systemMemory()}) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
  }
  // The probed name "x86_64" is offered under the display name "x86 (64-bit)".
  EXPECT_EQ(window_->benchmarkArchitectureOptions()->currentText(), QString("x86 (64-bit)"));
  EXPECT_TRUE(window_->runBenchmarksButton()->isEnabled());
  EXPECT_TRUE(window_->runStressTestsButton()->isEnabled());
  // The benchmark queue runs one operation at a time.
  EXPECT_EQ(window_->benchmarkOperationQueue()->max_concurrent(), 1);
  EXPECT_EQ(window_->benchmarkOperationQueue()->name(), "Main Benchmarking Queue");
}

// Duration is in seconds and the timer in milliseconds: 5400.0 s becomes 5400000 ms; 0.00000005 s
// would be 0.00005 ms and, like 0, gives no timer.
TEST_F(OldMainWindowTest, StressLimitsBecomeACapOrATimeLimit) {
  const struct {
    long long iterations;
    double duration;
    long cap;
    int timerMs;  // -1: no time-limit timer
  } cases[] = {
      {0, 0.0, 0, -1},         {0, 0.00000005, 0, -1}, {3, 0.00000005, 3, -1}, {10, 0.0, 10, -1},
      {0, 5400.0, 0, 5400000}, {4, 60.0, 4, -1},  // both given: the cap stays, the time limit goes
  };
  // All cases share one window, so each case must close its sheet before the next run starts.
  for (const auto& c : cases) {
    window_->runStressTestsWithIterations(c.iterations, c.duration);
    ASSERT_NE(window_->stressOperation(), nullptr);
    EXPECT_EQ(window_->stressOperation()->iterationCap(), c.cap) << c.iterations;
    // The run takes the architecture selected in the window.
    EXPECT_EQ(window_->stressOperation()->architecture(), QString("x86 (64-bit)"));
    if (c.timerMs < 0) {
      EXPECT_EQ(window_->timeLimitTimer(), nullptr) << c.duration;
    } else {
      ASSERT_NE(window_->timeLimitTimer(), nullptr);
      EXPECT_EQ(window_->timeLimitTimer()->interval(), c.timerMs);
      EXPECT_TRUE(window_->timeLimitTimer()->isSingleShot());
    }
    // The run ends at once: the button turns to "Close", which closes the sheet.
    QMStressTestPanel* sheet = window_->stressTestSheet();
    QTRY_COMPARE(sheet->stopButton()->text(), QMStringBridge::stringForKey("close"));
    EXPECT_FALSE(sheet->progressIndicator()->isIndeterminate());
    EXPECT_EQ(sheet->iterationsLabel()->text(), QString("0"));
    EXPECT_EQ(sheet->errorCountLabel()->text(), QString("0"));
    EXPECT_TRUE(sheet->isVisible());
    QTest::mouseClick(sheet->stopButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    // Closing the sheet also drops the time-limit timer, so the next case starts without one.
    EXPECT_EQ(window_->timeLimitTimer(), nullptr);
  }
}

// The fake probe's run ends at once, yet the timer still marks the operation cancelled when it
// fires.
TEST_F(OldMainWindowTest, TheTimeLimitCancelsTheRun) {
  window_->runStressTestsWithIterations(0, 5400.0);
  QMBlockTimer* limit = window_->timeLimitTimer();
  ASSERT_NE(limit, nullptr);
  std::shared_ptr<QMStressTestOperation> operation = window_->stressOperation();
  // Waiting for the run to finish first means the cancel seen below can only come from the tick.
  QTRY_VERIFY(operation->isFinished());
  EXPECT_FALSE(operation->isCancelled());
  limit->tick();  // as when the 5400 seconds have passed
  EXPECT_TRUE(operation->isCancelled());
}

TEST_F(OldMainWindowTest, OptionsSheetCancelStartsNothingAndDoneStartsTheRun) {
  // Opens the options sheet instead of starting a run directly.
  window_->handleRunStressTests();
  QMStressTestOptionsPanel* options = window_->stressTestOptionsSheet();
  ASSERT_TRUE(options->isVisible());
  QTest::mouseClick(options->cancelButton(), Qt::LeftButton);
  EXPECT_FALSE(options->isVisible());
  // The short wait lets queued events run, so a run started by Cancel would show up here.
  QTest::qWait(20);
  EXPECT_EQ(window_->stressOperation(), nullptr);
  EXPECT_FALSE(window_->stressTestSheet()->isVisible());

  window_->handleRunStressTests();
  // Limit, by iterations, with 7 in the field: Done must start a run capped at 7.
  options->limitTestsButton()->setChecked(true);
  options->limitTestsByIterationsButton()->setChecked(true);
  options->iterationsTextField()->setText("7");
  QTest::mouseClick(options->doneButton(), Qt::LeftButton);
  // The operation may appear only after events are processed, so this polls.
  QTRY_VERIFY(window_->stressOperation() != nullptr);
  EXPECT_EQ(window_->stressOperation()->iterationCap(), 7);
  EXPECT_TRUE(window_->stressTestSheet()->isVisible());
}

// The window is rebuilt by hand because make() would wait for an architecture that never comes.
TEST_F(OldMainWindowTest, WithoutABackendNothingCanBeStarted) {
  window_.reset();
  QMQuillmarkService::Engine engine = fakeEngine(false);
  engine.probeBackend = [](const std::string&) { return false; };
  service_ = std::make_unique<QMQuillmarkService>(engine);
  window_ = std::make_unique<QMMainWindowController_OldUI>(service_.get());
  // 200 ms lets any probing finish before checking that the list stayed empty.
  QTest::qWait(200);
  EXPECT_EQ(window_->benchmarkArchitectureOptions()->count(), 0);
  EXPECT_FALSE(window_->runBenchmarksButton()->isEnabled());
  // Both starts are refused, since no architecture can be chosen.
  window_->handleRunBenchmarks();
  window_->runStressTestsWithIterations(0, 0.0);
  EXPECT_EQ(window_->benchmarkOperation(), nullptr);
  EXPECT_EQ(window_->stressOperation(), nullptr);
}

TEST_F(OldMainWindowTest, AShortCpuRunHandsItsDocumentOn) {
  // Uses the default probe, so a real backend runs the benchmark.
  make(true);
  // The preparation runs on each run operation; dynamic_cast to a reference throws std::bad_cast
  // if the operation is not a benchmark operation.
  window_->setRunPreparation([](QMBaseRunOperation& op) {
    dynamic_cast<QMBenchmarkOperation&>(op).setExtraBackendArguments(kShortRun);
  });
  QTest::mouseClick(window_->runBenchmarksButton(), Qt::LeftButton);
  QMBenchmarkPanel* sheet = window_->benchmarkSheet();
  EXPECT_TRUE(sheet->isVisible());
  // The real run is given up to 120000 ms to finish and hand on its document.
  QTRY_VERIFY_WITH_TIMEOUT(!documents_.empty(), 120000);
  ASSERT_NE(documents_[0], nullptr);
  EXPECT_EQ(documents_[0]->document_type(), quillmark::kDocumentTypeCPUBenchmark);
  EXPECT_TRUE(documents_[0]->genuine());
  EXPECT_FALSE(sheet->isVisible());
  // After the run, the sheet is hidden and its progress indicator is back at 0.
  EXPECT_EQ(sheet->progressIndicator()->doubleValue(), 0.0);
}

// With five iterations instead of one, the run lasts long enough to be cancelled partway.
TEST_F(OldMainWindowTest, CancelMidRunKeepsTheSheetUntilTheRunHasStopped) {
  make(true);
  std::vector<std::string> longer = kShortRun;
  // The last argument of kShortRun is the iteration count, so "1" becomes "5".
  longer.back() = "5";
  window_->setRunPreparation([longer](QMBaseRunOperation& op) {
    dynamic_cast<QMBenchmarkOperation&>(op).setExtraBackendArguments(longer);
  });
  window_->handleRunBenchmarks();
  QMBenchmarkPanel* sheet = window_->benchmarkSheet();
  // The workload label leaves "-" once a workload has begun, so the cancel lands during the run.
  QTRY_VERIFY_WITH_TIMEOUT(sheet->currentWorkloadLabel()->text() != "-", 60000);
  QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
  EXPECT_TRUE(sheet->isVisible());
  // While the run winds down, the sheet stays up with an animated, indeterminate indicator.
  EXPECT_TRUE(sheet->progressIndicator()->isIndeterminate());
  EXPECT_TRUE(sheet->progressIndicator()->isAnimating());
  QTRY_VERIFY_WITH_TIMEOUT(!sheet->isVisible(), 30000);
  // A cancelled run hands on no document.
  EXPECT_TRUE(documents_.empty());
  EXPECT_FALSE(sheet->progressIndicator()->isIndeterminate());
  // Once the run has finished, Cancel closes at once.
  window_->benchmarkOperationQueue()->wait_until_all_operations_are_finished();
}

}  // namespace
